/*
 * Parameters form. It holds one code field per entry in camposCodigo, each with a label and a
 * looked-up description, plus fields for delivery days, photos and copies, and three checkboxes.
 * mostraLinhas fills everything from carregaParametros, and editando switches the enabled state
 * between viewing and editing. Salvar checks the user's right, gathers the fields into
 * EdicaoParametros and calls salvaParametros. A Recusa keeps the form in edit mode and focuses the
 * field named by its column. Leaving an enabled code field looks up its description and reports a
 * code that is not found.
 */
#include "UParametros.h"

#include "Acoes.h"
#include "Campos.h"
#include "Componentes.h"
#include "Parametros.h"
#include "Prompts.h"
#include "Sessao.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmParametros::TfrmParametros(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmParametros"));
    setWindowTitle(QStringLiteral("Parâmetros"));
    resize(900, 560);

    btnEditar = botaoDaBarra(QStringLiteral("Editar"), QStringLiteral("btnEditar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    // The four toolbar buttons in left-to-right order.
    poeNaBarra({btnEditar, btnSalvar, btnCancelar, btnSair});
    // This window gives ESC no meaning: it leaves only through its exit button.
    connect(btnEditar, &QPushButton::clicked, this, &TfrmParametros::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmParametros::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmParametros::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmParametros::btnSairClick);

    auto *paginas = new QTabWidget(Panel2);
    auto *pagina = new QWidget(paginas);
    paginas->addTab(pagina, QStringLiteral("Parâmetros Gerais"));
    auto *area = new QVBoxLayout(Panel2);
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(paginas);

    auto *grade = new QGridLayout(pagina);
    grade->setHorizontalSpacing(18);
    grade->setVerticalSpacing(2);
    const QList<CampoCodigo> &campos = camposCodigo();
    constexpr int colunas = 3;
    // Each code field takes four grid rows: label, field, description and a spacer. For example,
    // with three columns, field i=4 goes to row (4/3)*4=4, column 1.
    for (int i = 0; i < campos.size(); ++i) {
        auto *codigo = new CampoNumero(pagina);
        codigo->setObjectName(campos.at(i).campo);
        codigo->setMaxLength(9);
        codigo->setFixedWidth(80);
        // The form's eventFilter uses this to run the lookup when focus leaves the field.
        codigo->installEventFilter(this);
        auto *descricao = rotuloNomeado(pagina, QStringLiteral("lblDescricao%1").arg(i + 1));
        descricao->setFrameShape(QFrame::StyledPanel);
        descricao->setFrameShadow(QFrame::Sunken);
        descricao->setMinimumHeight(codigo->sizeHint().height());
        descricao->setStyleSheet(QStringLiteral("color: #0b3d91;"));
        // These lists keep camposCodigo's order. mostraLinhas, btnSalvarClick, campoDaColuna and
        // edtExit all find a field by that same index.
        edtCodigo.append(codigo);
        lblDescricao.append(descricao);
        const int linha = (i / colunas) * 4;
        const int coluna = i % colunas;
        grade->addWidget(rotuloNegrito(campos.at(i).rotulo, pagina), linha, coluna);
        grade->addWidget(codigo, linha + 1, coluna);
        grade->addWidget(descricao, linha + 2, coluna);
        grade->setRowMinimumHeight(linha + 3, 10);
    }
    for (int c = 0; c < colunas; ++c)
        grade->setColumnStretch(c, 1);

    edtEntregaServico = new CampoNumero(pagina);
    edtEntregaServico->setObjectName(QStringLiteral("edtEntregaServico"));
    edtEntregaServico->setMaxLength(5);
    edtEntregaServico->setFixedWidth(80);
    DBEdit1 = campoNomeado(pagina, QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(TamanhoFotos);
    DBEdit2 = new CampoNumero(pagina);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(5);
    DBEdit2->setFixedWidth(80);
    // The first row after the code groups is ceil(size/3)*4. For example, 7 code fields take 3
    // group rows, so the extra fields start at row 12.
    int linha = ((static_cast<int>(campos.size()) + colunas - 1) / colunas) * 4;
    grade->addWidget(rotuloNegrito(QStringLiteral("Qt. Dias Entrega Serviço:"), pagina), linha, 0);
    grade->addWidget(rotuloNegrito(QStringLiteral("Fotos:"), pagina), linha, 1);
    grade->addWidget(rotuloNegrito(QStringLiteral("Qt. Vias OS"), pagina), linha, 2);
    grade->addWidget(edtEntregaServico, linha + 1, 0);
    grade->addWidget(DBEdit1, linha + 1, 1);
    grade->addWidget(DBEdit2, linha + 1, 2);
    grade->setRowMinimumHeight(linha + 2, 14);

    rgChassi = new QCheckBox(QStringLiteral("Usar Chassi na Abertura de OS"), pagina);
    rgChassi->setObjectName(QStringLiteral("rgChassi"));
    cbDesconto = new QCheckBox(QStringLiteral("Usa tabela de Descontos"), pagina);
    cbDesconto->setObjectName(QStringLiteral("cbDesconto"));
    dbVendeMenorPreco = new QCheckBox(QStringLiteral("Permite vender abaixo do menor preço"), pagina);
    dbVendeMenorPreco->setObjectName(QStringLiteral("dbVendeMenorPreco"));
    grade->addWidget(rgChassi, linha + 3, 0);
    grade->addWidget(cbDesconto, linha + 3, 1);
    grade->addWidget(dbVendeMenorPreco, linha + 3, 2);
    // The stretch row below the checkboxes keeps the whole grid at the top of the page.
    grade->setRowStretch(linha + 4, 1);

    FormCreate();
}

void TfrmParametros::FormCreate()
{
    mostraLinhas();
    editando(false);
}

void TfrmParametros::mostraLinhas()
{
    // Loads both parameter rows in one call; parametros holds most values and paramGerais holds
    // the chassis flag.
    const LinhasParametros linhas = carregaParametros(bancoDados());
    const QList<CampoCodigo> &campos = camposCodigo();
    for (int i = 0; i < campos.size(); ++i) {
        // A blank code shows an empty description without a database lookup.
        const QString codigo = linhas.parametros.text(campos.at(i).coluna);
        edtCodigo.at(i)->setText(codigo);
        // At opening a tender is looked up by its code alone, whatever its type.
        lblDescricao.at(i)->setText(codigo.isEmpty() ? QString()
                                                     : descricaoDoCodigo(bancoDados(), campos.at(i), codigo, false).value_or(QString()));
    }
    edtEntregaServico->setText(linhas.parametros.text(QStringLiteral("qtdediasentregaservico")));
    DBEdit1->setText(linhas.parametros.text(QStringLiteral("fotos")));
    DBEdit2->setText(linhas.parametros.text(QStringLiteral("QtCopias")));
    // A box is ticked only when the stored text is exactly "S"; any other value, including empty,
    // leaves it unticked.
    rgChassi->setChecked(linhas.paramGerais.text(QStringLiteral("UsaChassi")) == QStringLiteral("S"));
    cbDesconto->setChecked(linhas.parametros.text(QStringLiteral("UsaTabDesconto")) == QStringLiteral("S"));
    dbVendeMenorPreco->setChecked(linhas.parametros.text(QStringLiteral("permitevenderqqpreco")) == QStringLiteral("S"));
}

void TfrmParametros::editando(bool sim)
{
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    // Exit and Edit are available only while viewing, Save and Cancel only while editing.
    btnSair->setEnabled(!sim);
    btnEditar->setEnabled(!sim);
    for (CampoNumero *codigo : edtCodigo)
        codigo->setEnabled(sim);
    for (QWidget *w : std::initializer_list<QWidget *>{edtEntregaServico, rgChassi, cbDesconto, dbVendeMenorPreco})
        w->setEnabled(sim);
    // "Fotos:" and "Qt. Vias OS" stay open in both states; they are written only by Salvar.
}

void TfrmParametros::btnEditarClick()
{
    editando(true);
    // Editing starts on the first code field.
    edtCodigo.first()->setFocus();
}

void TfrmParametros::btnSalvarClick()
{
    // The right is checked before any field is read or written.
    exigeDireito(sessao().QueryLogin, QStringLiteral("CadParametro"));
    // A blank delivery-days field is saved as "0".
    if (edtEntregaServico->text().trimmed().isEmpty())
        edtEntregaServico->setText(QStringLiteral("0"));
    EdicaoParametros edicao;
    // The codes are keyed by column name, in the same order as the fields.
    for (int i = 0; i < camposCodigo().size(); ++i)
        edicao.codigos.insert(camposCodigo().at(i).coluna, edtCodigo.at(i)->text());
    edicao.entregaServico = edtEntregaServico->text();
    edicao.fotos = DBEdit1->text();
    edicao.qtCopias = DBEdit2->text();
    edicao.usaChassi = rgChassi->isChecked();
    edicao.usaTabDesconto = cbDesconto->isChecked();
    edicao.vendeMenorPreco = dbVendeMenorPreco->isChecked();
    try {
        // Saved for the session's current company.
        salvaParametros(bancoDados(), edicao, sessao().CodEmpresaAtual);
    } catch (const Recusa &recusa) {
        // Still editing: the user mends the field named and saves again.
        recusa.mostra();
        // campoDaColuna returns null for a column it does not map, and focus then stays where it
        // was.
        if (QWidget *campo = campoDaColuna(recusa.campo))
            campo->setFocus();
        return;
    }
    editando(false);
    prompts().info(QStringLiteral("Alterações salvas com sucesso."), QStringLiteral("Informação"));
}

// Maps a column name back to its editor. The code columns come first, then the three named text
// columns; the checkboxes have no entry.
QWidget *TfrmParametros::campoDaColuna(const QString &coluna) const
{
    for (int i = 0; i < camposCodigo().size(); ++i)
        if (camposCodigo().at(i).coluna == coluna)
            return edtCodigo.at(i);
    if (coluna == QLatin1String("qtdediasentregaservico"))
        return edtEntregaServico;
    if (coluna == QLatin1String("fotos"))
        return DBEdit1;
    if (coluna == QLatin1String("QtCopias"))
        return DBEdit2;
    return nullptr;
}

void TfrmParametros::btnCancelarClick()
{
    // Reloads from the database, which discards every unsaved edit before leaving edit mode.
    mostraLinhas();
    editando(false);
}

void TfrmParametros::btnSairClick()
{
    close();
}

void TfrmParametros::edtExit(int i)
{
    const CampoCodigo &campo = camposCodigo().at(i);
    const QString codigo = edtCodigo.at(i)->text().trimmed();
    // Here the lookup passes true, where the opening lookup passes false. A blank code skips the
    // lookup and ends with no description and the not-found message.
    const auto descricao = codigo.isEmpty() ? std::nullopt : descricaoDoCodigo(bancoDados(), campo, codigo, true);
    lblDescricao.at(i)->setText(descricao.value_or(QString()));
    if (!descricao)
        prompts().error(mensagemNaoEncontrado(campo.tipo), QStringLiteral("Atenção!"));
}

bool TfrmParametros::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // The focus-out reason decides below whether this counts as leaving the field.
        const auto reason = static_cast<QFocusEvent *>(evento)->reason();
        // A message box or another window taking the focus is not leaving the field.
        const int i = static_cast<int>(edtCodigo.indexOf(static_cast<CampoNumero *>(objeto)));
        // i is -1 for any watched object that is not a code field. Fields in view mode are
        // disabled and so get no lookup.
        if (i >= 0 && edtCodigo.at(i)->isEnabled() && reason != Qt::ActiveWindowFocusReason
            && reason != Qt::PopupFocusReason)
            edtExit(i);
    }
    // The event always goes on to the base filter, so the field still loses focus normally.
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UParametros.cpp"
