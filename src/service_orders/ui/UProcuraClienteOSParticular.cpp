/*
 * Two customer pickers on TfrmEscolha. TfrmProcuraClienteOSParticular searches by one of four
 * fields and a sale type. It reloads on Enter or a combo change rather than at each letter,
 * relabels the prompt to fit the field, and shows the row count after each list.
 * TfrmBuscaClienteChassi searches by one of four fields picked by radio buttons and reloads on
 * each click. It shows either the chassis column or the plate column according to usaChassi, and
 * veiculoEscolhido returns that same column for the chosen row. Both build their query in
 * leituraEmFundo as a lambda holding copies of the current choices.
 */
#include "UProcuraClienteOSParticular.h"

#include "Campos.h"
#include "ClienteOS.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmProcuraClienteOSParticular::TfrmProcuraClienteOSParticular(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE O NOME DO CLIENTE:"), QStringLiteral("Sair [ESC]"),
                  {{"codcli", "CÓDIGO", 70},
                   {"cliente", "CLIENTE", 240},
                   {"apelido", "APELIDO", 120},
                   {"fantasia", "FANTASIA", 160},
                   {"cnpj", "CNPJ", 130},
                   {"cpf", "CPF", 110}},
                  QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmProcuraClienteOSParticular"));
    setWindowTitle(QStringLiteral("Procura Cliente"));
    resize(900, 480);
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("CLIENTE/APELIDO"), QStringLiteral("FANTASIA"), QStringLiteral("CPF"),
                         QStringLiteral("CNPJ")});
    ComboBox2 = new QComboBox(Panel2);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("VENDA DIRETA"), QStringLiteral("REVENDA DE VEÍCULO"), QStringLiteral("TAXISTA"),
                         QStringLiteral("CAMINHONEIRO"), QStringLiteral("MOTO TAXI"), QStringLiteral("TODOS")});
    ComboBox2->setCurrentIndex(5);
    Label2 = rotuloNomeado(Panel2, QStringLiteral("Label2"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(ComboBox1);
    linha->addWidget(ComboBox2);
    linha->addWidget(new QLabel(QStringLiteral("[ENTER PESQUISAR]"), Panel2));
    linha->addStretch();
    linha->addWidget(Label2);
    areaOpcoes()->addLayout(linha);

    // The list is read on Enter, not at every letter.
    disconnect(edtFiltro, &QLineEdit::textChanged, this, &TfrmEscolha::filtroChange);
    connect(edtFiltro, &QLineEdit::returnPressed, this, &TfrmProcuraClienteOSParticular::PesquisaClientes);
    // Relabels the prompt and then searches. Both combos use it, so changing the sale type also
    // sets the label for the current field.
    const auto escolha = [this] {
        static const char *rotulos[] = {"DIGITE O NOME DO CLIENTE:", "DIGITE O NOME FANTASIA:", "DIGITE O CPF:",
                                        "DIGITE O CNPJ:"};
        // The four prompts follow the order of ComboBox1's items; index 2 (CPF) gives "DIGITE O
        // CPF:".
        lblFiltro->setText(QString::fromUtf8(rotulos[ComboBox1->currentIndex()]));
        PesquisaClientes();
    };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, escolha);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, escolha);
    // The first search runs once both combos are filled, because leituraEmFundo reads them.
    PesquisaClientes();
}

void TfrmProcuraClienteOSParticular::PesquisaClientes()
{
    filtroChange();
}

void TfrmProcuraClienteOSParticular::listaMostrada()
{
    // The count is padded to at least two digits: 7 rows show "QUANTIDADE: 07" and 120 show
    // "QUANTIDADE: 120".
    Label2->setText(QStringLiteral("QUANTIDADE: %1").arg(lista->rowCount(), 2, 10, QLatin1Char('0')));
}

std::function<Tabela(Database &)> TfrmProcuraClienteOSParticular::leituraEmFundo(const QString &texto)
{
    // Both combo indexes are cast straight to their enums and copied with the text, so the query
    // runs on a snapshot of the choices.
    return [campo = CampoProcuraCliente(ComboBox1->currentIndex()), tipo = TipoVendaProcura(ComboBox2->currentIndex()),
            texto](Database &db) { return procuraClientesOS(db, campo, tipo, texto); };
}

TfrmBuscaClienteChassi::TfrmBuscaClienteChassi(bool usaChassi, QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("Digite o nome do cliente desejado:"), QStringLiteral("Sair [ESC]"),
                  {{"codcli", "Código", 70},
                   {"cliente", "Cliente", 240},
                   {"fantasia", "Fantasia", 160},
                   {"numchassi", "Chassi", 150},
                   {"placa", "Placa", 80},
                   {"cpf", "CPF", 110},
                   {"cnpj", "CNPJ", 130}},
                  QStringLiteral("codcli")),
      m_usaChassi(usaChassi)
{
    setObjectName(QStringLiteral("frmBuscaClienteChassi"));
    setWindowTitle(QString());
    resize(900, 480);
    auto *caixa = new QGroupBox(QStringLiteral("Filtro:"), Panel2);
    RadioGroup1 = new QButtonGroup(caixa);
    auto *g = new QGridLayout(caixa);
    const QStringList textos = {QStringLiteral("Cliente"), QStringLiteral("Fantasia"), QStringLiteral("CPF"),
                                QStringLiteral("CNPJ")};
    for (int i = 0; i < textos.size(); ++i) {
        auto *b = new QRadioButton(textos.at(i), caixa);
        RadioGroup1->addButton(b, i);
        g->addWidget(b, i / 2, i % 2);
    }
    // "Cliente" is the default field, id 0.
    RadioGroup1->button(0)->setChecked(true);
    areaOpcoes()->addWidget(caixa);
    // Each radio click reloads the list through the base filter path.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TfrmEscolha::filtroChange);
    const auto colunas = [this] {
        // Column 3 is numchassi and column 4 is placa, so exactly one of the two is visible, the
        // one the shop uses.
        DBGrid1->setColumnHidden(3, !m_usaChassi);
        DBGrid1->setColumnHidden(4, m_usaChassi);
    };
    // The visibility is applied again on every model reset, so each reload keeps the same column
    // hidden.
    connect(lista, &QAbstractItemModel::modelReset, this, colunas);
    filtroChange();
    // The visibility is also applied at once, without waiting for a reset.
    colunas();
}

QString TfrmBuscaClienteChassi::veiculoEscolhido() const
{
    // With no chosen line the result is an empty string.
    if (!linhaEscolhida())
        return QString();
    // The column read here is the same one left visible in the grid, chassis or plate.
    return lista->valor(*linhaEscolhida(), m_usaChassi ? QStringLiteral("numchassi") : QStringLiteral("placa")).toString();
}

std::function<Tabela(Database &)> TfrmBuscaClienteChassi::leituraEmFundo(const QString &texto)
{
    // A checkedId of -1 is clamped to 0, which is searched as the "Cliente" field.
    return [campo = CampoBuscaChassi(qMax(0, RadioGroup1->checkedId())), texto](Database &db) {
        return buscaClientesChassi(db, campo, texto);
    };
}

#include "moc_UProcuraClienteOSParticular.cpp"
