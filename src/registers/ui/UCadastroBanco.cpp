/*
 * Manages banks and cash accounts on `TfrmCadastroSimples`. The button table has no "Editar" row
 * and opens with only Novo and Sair on, so this window creates banks but does not offer editing or
 * deleting them. Saving goes straight to `gravaCadastro` with `camposBanco`, with no further
 * checks here. The constructor builds the fields, binds them to columns, opens the list and shows
 * the first bank.
 */
#include "UCadastroBanco.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "Sessao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

//                                novo   editar salvar cancelar excluir sair  controles
const TabelaBotoes botoesBanco = {
    {Momento::Abertura, {true, false, false, false, false, true, false}},
    {Momento::Novo, {false, false, true, true, false, false, true}},
    {Momento::Salvou, {true, false, false, false, false, true, false}},
    {Momento::Cancelou, {true, false, false, false, false, true, false}},
};

} // namespace

TfrmCadastroBanco::TfrmCadastroBanco(QWidget *parent)
    : TfrmCadastroSimples(parent,
                          {{"codbanco", "Código"},
                           {"banco", "Banco / Caixa"},
                           {"agencia", "Agencia"},
                           {"contacorrente", "Num. Conta"},
                           {"numbanco", "Num. Banco"}},
                          QStringLiteral("Detalhes"), botoesBanco, QStringLiteral("codbanco"))
{
    setObjectName(QStringLiteral("frmCadastroBanco"));
    setWindowTitle(QStringLiteral("Cadastro de Banco"));
    resize(560, 360);
    // Each field is a named text box with focus highlighting.
    auto linha = [this](const char *nome) {
        QLineEdit *e = campoTexto(TabSheet1, QString::fromLatin1(nome));
        DestacaFoco(e);
        return e;
    };
    edtCodigo = campoSoLeitura(TabSheet1);
    edtBanco = linha("edtBanco");
    edtAgencia = linha("edtAgencia");
    edtConta = linha("edtConta");
    edtNumBanco = linha("edtNumBanco");
    auto *g = new QGridLayout(TabSheet1);
    // The array order sets the order of rows on the page.
    const std::pair<const char *, QLineEdit *> campos[] = {{"Código:", edtCodigo},
                                                           {"Banco ou Caixa:", edtBanco},
                                                           {"Agencia:", edtAgencia},
                                                           {"Número da Conta:", edtConta},
                                                           {"Número do Banco", edtNumBanco}};
    int r = 0;
    for (const auto &[rotulo, campo] : campos) {
        // `r` moves on twice per pair, so labels sit on even rows and fields on odd rows. After
        // five pairs `r` is 10, and stretching row 10 pushes the fields to the top.
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), TabSheet1), r++, 0);
        g->addWidget(campo, r++, 0);
    }
    g->setRowStretch(r, 1);
    vincula(QStringLiteral("codbanco"), edtCodigo);
    vincula(QStringLiteral("banco"), edtBanco);
    vincula(QStringLiteral("agencia"), edtAgencia);
    vincula(QStringLiteral("contacorrente"), edtConta);
    vincula(QStringLiteral("numbanco"), edtNumBanco);
    // The code field is left out, so it stays read-only even when a new bank is being typed.
    setControlesRegistro({edtBanco, edtAgencia, edtConta, edtNumBanco});
    abre(true);
    // The detail page opens on the first bank, read-only.
    if (lista->rowCount() > 0)
        mostraRegistro(lista->valor(0, QStringLiteral("codbanco")).toLongLong());
}

Tabela TfrmCadastroBanco::leLista()
{
    return listaBancos(bancoDados());
}

std::optional<Row> TfrmCadastroBanco::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadbanco"), QStringLiteral("codbanco"), codigo);
}

qint64 TfrmCadastroBanco::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    // The only checks are the ones `gravaCadastro` makes with `camposBanco`.
    return gravaCadastro(bancoDados(), QStringLiteral("cadbanco"), QStringLiteral("codbanco"), codigo, camposBanco(),
                         valores);
}

QWidget *TfrmCadastroBanco::campoInicial()
{
    return edtBanco;
}

#include "moc_UCadastroBanco.cpp"
