/*
 * Builds the order search dialog: three radio filters (Nome, CPF, CNPJ), one entry field and a
 * grid of orders with their customer and net value. Choosing a filter changes the prompt, the
 * field's input mask and its width, then clears the field and searches again. Every change to the
 * text also searches again, so the grid follows the typing. pesquisa does the searching: it hands
 * the checked filter id and the typed text to buscaOSCliente and puts the returned table into
 * qryBuscaOS.
 */
#include "UBuscaOS.h"

#include "Cadastro.h"
#include "Campos.h"
#include "EstatisticasOS.h"
#include "Sessao.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmBuscaOS::TfrmBuscaOS(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmBuscaOS"));
    setWindowTitle(QStringLiteral("Busca \"OS\""));
    resize(820, 520);
    Label1 = new QLabel(QStringLiteral("Selecione um dos filtros ao lado"), Panel1);
    edt = campoNomeado(Panel1, QStringLiteral("edt"));
    // The field stays disabled until a filter is chosen, because pesquisa has nothing to search by
    // before then.
    edt->setEnabled(false);
    FixaMaiusculas(edt);
    DestacaFoco(edt);
    auto *caixa = new QGroupBox(QStringLiteral("Filtros"), Panel1);
    Filtros = new QButtonGroup(caixa);
    auto *lf = new QHBoxLayout(caixa);
    const QStringList nomes = {QStringLiteral("Nome"), QStringLiteral("CPF"), QStringLiteral("CNPJ")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto *b = new QRadioButton(nomes.at(i), caixa);
        // The ids 0, 1 and 2 given here are what idClicked passes to the handler and what
        // checkedId returns in pesquisa. They also index the prompts array, so the order of nomes
        // must match it.
        Filtros->addButton(b, i);
        lf->addWidget(b);
    }
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Label1);
    esquerda->addWidget(edt);
    auto *topo = new QHBoxLayout(Panel1);
    topo->setContentsMargins(6, 4, 6, 4);
    topo->addLayout(esquerda);
    topo->addWidget(caixa);
    topo->addStretch();
    topo->addWidget(btnSair);

    qryBuscaOS = new ModeloLista({{"numped", "\"OS\"", 70},
                                  {"codcli", "Código", 70},
                                  {"dtpedido", "Dt. \"OS\"", 90},
                                  {"cliente", "Cliente", 360},
                                  {"vlliquido", "Valor", 90}},
                                 this);
    DBGrid1 = gradeDaLista(Panel2, qryBuscaOS, QStringLiteral("DBGrid1"));
    // Column 4 is vlliquido, the fifth column given to qryBuscaOS.
    DBGrid1->setItemDelegateForColumn(4, new DelegateValor(true, DBGrid1));
    (new QVBoxLayout(Panel2))->addWidget(DBGrid1);

    connect(Filtros, &QButtonGroup::idClicked, this, [this](int id) {
        static const char *prompts[] = {"Digite o Nome do Cliente:", "Digite o CPF do Cliente:", "Digite o CNPJ do Cliente:"};
        Label1->setText(QString::fromUtf8(prompts[id]));
        edt->setEnabled(true);
        // An empty mask leaves the name field free. CPF and CNPJ get digit masks with '_' as the
        // blank, so an empty CPF field displays as ___.___.___-__.
        edt->setInputMask(id == 0 ? QString() : id == 1 ? QStringLiteral("999.999.999-99;_") : QStringLiteral("99.999.999/9999-99;_"));
        edt->setFixedWidth(id == 0 ? 320 : 132);
        // Clearing may already reach pesquisa through textChanged. The explicit call below makes
        // sure the grid follows the new filter either way.
        edt->clear();
        pesquisa();
        edt->setFocus();
    });
    connect(edt, &QLineEdit::textChanged, this, &TfrmBuscaOS::pesquisa);
}

void TfrmBuscaOS::pesquisa()
{
    const int filtro = Filtros->checkedId();
    // With no button checked, checkedId gives -1 and the grid is emptied.
    if (filtro < 0) {
        qryBuscaOS->setTabela(Tabela());
        return;
    }
    // A masked number matches by what was typed of it, punctuation included.
    const QString texto = filtro == 0 ? edt->text() : prefixoMascara(edt->displayText());
    // The button id is cast straight to FiltroBuscaOS, so ids 0, 1 and 2 line up with name, CPF
    // and CNPJ.
    qryBuscaOS->setTabela(buscaOSCliente(bancoDados(), FiltroBuscaOS(filtro), texto));
}

#include "moc_UBuscaOS.cpp"
