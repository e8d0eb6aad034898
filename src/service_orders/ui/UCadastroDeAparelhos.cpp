/*
 * Holds the device register, built on TfrmCadastroSimples like the other small registers, together
 * with a look-up of warranty suppliers. The edit page has a supplier code field watched by the
 * event filter. While a record is being edited, leaving that field checks the code against the
 * warranty suppliers. If nothing matches, it offers TfrmBuscaFornecGarantiaAparelho so one can be
 * picked. The supplier's trade name is shown beside the code and is read again each time the edit
 * page returns to view. Saving runs through gravaAparelho and deleting through excluiAparelho.
 */
#include "UCadastroDeAparelhos.h"

#include "CadastrosPequenos.h"
#include "Campos.h"
#include "MarcasAparelhos.h"
#include "Prompts.h"
#include "Sessao.h"
#include "TextHelpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TfrmCadastroDeAparelhos::TfrmCadastroDeAparelhos(QWidget *parent)
    : TfrmCadastroSimples(parent, {{"codaparelho", "Código", 80}, {"aparelho", "Aparelho"}},
                          QStringLiteral("Cadastro do Aparelho"), botoesCadastroComExclusao(), QStringLiteral("codaparelho"))
{
    setObjectName(QStringLiteral("frmCadastroDeAparelhos"));
    setWindowTitle(QStringLiteral("Cadastro de Aparelhos"));
    resize(520, 380);
    PageControl1->setTabText(1, QStringLiteral("Listagem dos Aparelhos"));
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadastroDeAparelhos::btnExcluirClick);
    edtCodigo = campoSoLeitura(TabSheet1);
    // The supplier name field only displays; it is not bound to a column and is filled by the
    // supplier look-ups.
    edtFornecedor = campoSoLeitura(TabSheet1, QStringLiteral("edtFornecedor"));
    edtAparelho = campoNomeado(TabSheet1, QStringLiteral("edtAparelho"));
    FixaMaiusculas(edtAparelho);
    edtCodFornec = new CampoNumero(TabSheet1);
    edtCodFornec->setObjectName(QStringLiteral("edtCodFornec"));
    // This event filter is what calls edtCodFornecExit when the field loses focus.
    edtCodFornec->installEventFilter(this);
    edtGarantia = campoNomeado(TabSheet1, QStringLiteral("edtGarantia"));
    for (QLineEdit *e : {edtAparelho, edtCodFornec, edtGarantia})
        DestacaFoco(e);
    auto *g = new QGridLayout(TabSheet1);
    g->addWidget(new QLabel(QStringLiteral("Código:"), TabSheet1), 0, 0);
    g->addWidget(edtCodigo, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Aparelho:"), TabSheet1), 2, 0, 1, 2);
    g->addWidget(edtAparelho, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Código Fornecedor:"), TabSheet1), 4, 0);
    g->addWidget(new QLabel(QStringLiteral("Fornecedor:"), TabSheet1), 4, 1);
    g->addWidget(edtCodFornec, 5, 0);
    g->addWidget(edtFornecedor, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Dias de Garantia:"), TabSheet1), 6, 0);
    g->addWidget(edtGarantia, 7, 0);
    g->setColumnStretch(1, 1);
    g->setRowStretch(8, 1);
    vincula(QStringLiteral("codaparelho"), edtCodigo);
    vincula(QStringLiteral("aparelho"), edtAparelho);
    vincula(QStringLiteral("codfornec"), edtCodFornec);
    vincula(QStringLiteral("diasdegarantia"), edtGarantia);
    // edtFornecedor is left out of the record controls because it only shows the name found by
    // code.
    setControlesRegistro({edtAparelho, edtCodFornec, edtGarantia});
    Edit1 = criaFiltro(QStringLiteral("Digite o nome da marca:"), QStringLiteral("Edit1"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
        // Page 0 is the edit page. Coming back to it reloads the supplier name, because the record
        // carries only codfornec.
        if (pagina == 0)
            mostraFornecedor();
    });
    abre(false);
}

void TfrmCadastroDeAparelhos::mostraFornecedor()
{
    const QString codigo = edtCodFornec->text().trimmed();
    // SoNumeros keeps only the digits before converting. An empty code skips the query and blanks
    // the name. This path uses fornecedor, not the warranty-only lookup.
    const std::optional<Row> f = codigo.isEmpty() ? std::nullopt : fornecedor(bancoDados(), SoNumeros(codigo).toLongLong());
    edtFornecedor->setText(f ? f->text(QStringLiteral("fantasia")) : QString());
}

void TfrmCadastroDeAparelhos::edtCodFornecExit()
{
    // An empty code becomes 0 so the lookup still has a number. A blank field therefore queries
    // fornecedorGarantia with 0.
    if (edtCodFornec->text().trimmed().isEmpty())
        edtCodFornec->setText(QStringLiteral("0"));
    // A match shows its trade name and stops here, without offering the list.
    if (const std::optional<Row> f = fornecedorGarantia(bancoDados(), SoNumeros(edtCodFornec->text()).toLongLong())) {
        edtFornecedor->setText(f->text(QStringLiteral("fantasia")));
        return;
    }
    if (!prompts().question(QStringLiteral("Não foi encontrado esse fornecedor de garantia nos registros atuais, deseja procurar "
                                           "em uma lista agora?")))
        return;
    // The look-up dialog is modal; its choice is read back after exec returns and is empty if
    // nothing was chosen.
    TfrmBuscaFornecGarantiaAparelho busca(this);
    busca.exec();
    if (busca.escolhido()) {
        edtCodFornec->setText(QString::number(*busca.escolhido()));
        // The chosen code goes through this same check again, which fills in the trade name.
        edtCodFornecExit();
    }
}

Tabela TfrmCadastroDeAparelhos::leLista()
{
    // As with brands, the device list stays empty until filter text is typed.
    if (!Edit1 || Edit1->text().isEmpty())
        return Tabela();
    return listaAparelhos(bancoDados(), Edit1->text());
}

std::optional<Row> TfrmCadastroDeAparelhos::leRegistro(qint64 codigo)
{
    return linhaCadastro(bancoDados(), QStringLiteral("cadaparelho"), QStringLiteral("codaparelho"), codigo);
}

qint64 TfrmCadastroDeAparelhos::grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores)
{
    return gravaAparelho(bancoDados(), codigo, valores);
}

QWidget *TfrmCadastroDeAparelhos::campoInicial()
{
    return edtAparelho;
}

void TfrmCadastroDeAparelhos::btnExcluirClick()
{
    excluiRegistro([](qint64 codigo) { excluiAparelho(bancoDados(), codigo); });
}

bool TfrmCadastroDeAparelhos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The supplier check runs only when the state is not Navegando, so browsing records never
    // prompts. The base filter still sees every event.
    if (objeto == edtCodFornec && saidaDoCampo(evento) && m_estado != EstadoRegistro::Navegando)
        edtCodFornecExit();
    return TfrmCadastroSimples::eventFilter(objeto, evento);
}

TfrmBuscaFornecGarantiaAparelho::TfrmBuscaFornecGarantiaAparelho(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do Fornecedor:"), QStringLiteral("Sair"),
                  {{"codfornec", "Código", 80}, {"fornecedor", "Fornecedor"}}, QStringLiteral("codfornec"))
{
    setObjectName(QStringLiteral("frmBuscaFornecGarantiaAparelho"));
    setWindowTitle(QStringLiteral("Procura Fornecedor de Garantia"));
}

Tabela TfrmBuscaFornecGarantiaAparelho::leLista(const QString &texto)
{
    // An empty search text gives an empty list instead of every supplier.
    if (texto.isEmpty())
        return Tabela();
    return buscaFornecedoresGarantia(bancoDados(), texto);
}

#include "moc_UCadastroDeAparelhos.cpp"
