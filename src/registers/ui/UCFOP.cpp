/*
 * Builds the tax operation code window on `TfrmCadastroSimples`. The constructor lays out the
 * detail page and binds each widget to a column, and the base drives listing, loading and saving
 * through `leLista`, `leRegistro` and `grava`. Because the typed code is the key, leaving the code
 * field while inserting or editing runs `edtCFOPExit`, which refuses a code another record already
 * holds. `m_verificando` keeps that check from running again while its own dialogs take focus.
 */
#include "UCFOP.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmCFOP::TfrmCFOP(QWidget *parent)
    : TfrmCadastroSimples(parent,
                          {{"cfop", "CFOP"}, {"descricao", "Descrição"}, {"tipo", "Tipo"}, {"abreviatura", "Abreviatura"}},
                          QStringLiteral("Detalhes"), botoesCadastroPadrao(), QStringLiteral("cfop"))
{
    setObjectName(QStringLiteral("frmCFOP"));
    setWindowTitle(QStringLiteral("Cadastro de CFOP"));
    resize(620, 400);
    // The delete button is hidden, so codes cannot be removed from this window.
    btnExcluir->hide();
    edtCFOP = new CampoNumero(TabSheet1);
    edtCFOP->setObjectName(QStringLiteral("edtCFOP"));
    // The filter sees the field losing focus; `eventFilter` turns that into the code check.
    edtCFOP->installEventFilter(this);
    edtDescricao = campoNomeado(TabSheet1, QStringLiteral("edtDescricao"));
    edtAbreviatura = campoNomeado(TabSheet1, QStringLiteral("edtAbreviatura"));
    for (QLineEdit *e : {edtDescricao, edtAbreviatura}) {
        FixaMaiusculas(e);
        DestacaFoco(e);
    }
    // `tipo` stores "E" or "S".
    rgTipo = criaOpcoes(QStringLiteral("Tipo:"), QStringLiteral("rgTipo"), {{"E", "Entrada"}, {"S", "Saída"}}, TabSheet1);
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("CFOP"), TabSheet1), 0, 0);
    g->addWidget(edtCFOP, 1, 0);
    g->addWidget(rgTipo.caixa, 0, 1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição Completa:"), TabSheet1), 2, 0);
    g->addWidget(edtDescricao, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Descrição Abreviada:"), TabSheet1), 4, 0);
    g->addWidget(edtAbreviatura, 5, 0);
    g->setColumnStretch(1, 1);
    g->setRowStretch(6, 1);
    vincula(QStringLiteral("cfop"), edtCFOP);
    vincula(QStringLiteral("descricao"), edtDescricao);
    vincula(QStringLiteral("abreviatura"), edtAbreviatura);
    vincula(QStringLiteral("tipo"), rgTipo.grupo);
    // The detail page is open only while a code is typed.
    setControlesRegistro({TabSheet1});
    // The filter box exists only after this line, which is why `leLista` checks `edt` before
    // reading it.
    edt = criaFiltro(QStringLiteral("Digite a Descrição do CFOP desejado:"), QStringLiteral("edt"));
    abre(false);
}

void TfrmCFOP::edtCFOPExit()
{
    const QString texto = edtCFOP->text().trimmed();
    // If the code is empty, the user is asked whether to type one now. Yes returns focus to the
    // field; no cancels the record through the cancel button.
    if (texto.isEmpty()) {
        if (prompts().question(QStringLiteral("Por favor, digite um valor válido para o campo de CFOP. Deseja fazer agora?"),
                               QStringLiteral("Atenção")))
            edtCFOP->setFocus();
        else
            btnCancelar->click();
        return;
    }
    // While editing, the record's own code is passed so that keeping its number does not count as
    // taken. While inserting, any existing record holds it. Editing 5102 and leaving 5102 passes;
    // inserting 5102 when it exists is refused.
    const std::optional<qint64> proprio = m_estado == EstadoRegistro::Editando ? m_codigo : std::nullopt;
    if (auto recusa = cfopDeOutro(bancoDados(), texto.toLongLong(), proprio)) {
        recusa->mostra();
        edtCFOP->setFocus();
    }
}

Tabela TfrmCFOP::leLista()
{
    // With no filter box yet, the list is read with an empty text.
    return listaCfop(bancoDados(), edt ? edt->text() : QString());
}

std::optional<Row> TfrmCFOP::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadcfop"), QStringLiteral("cfop"), codigo);
}

qint64 TfrmCFOP::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    return salvaCfop(bancoDados(), codigo, valores);
}

bool TfrmCFOP::eventFilter(QObject *objeto, QEvent *evento)
{
    // The check runs only outside browse mode. The flag stops re-entry, since the question or
    // refusal dialog moves focus and raises another exit event on the field.
    if (objeto == edtCFOP && saidaDoCampo(evento) && !m_verificando &&
        m_estado != EstadoRegistro::Navegando) {
        m_verificando = true;
        edtCFOPExit();
        m_verificando = false;
    }
    // The event always reaches the base filter as well, so its own handling still happens after
    // the check.
    return TfrmCadastroSimples::eventFilter(objeto, evento);
}

#include "moc_UCFOP.cpp"
