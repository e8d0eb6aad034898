/*
 * Builds a pick-list dialog. Typing in edtFiltro, or clicking one of the radio filters, calls
 * filtroChange. filtroChange asks the subclass for either a read to run apart or a list read at
 * once, and fills the grid through mostraLista. Choosing a row stores its key and line and accepts
 * the dialog. Sair rejects it, so escolhido stays empty.
 */
#include "UEscolha.h"

#include "Campos.h"
#include "Componentes.h"
#include "PesquisaEmFundo.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmEscolha::TfrmEscolha(QWidget *parent, const QString &rotulo, const QString &sair, const QList<ColunaLista> &colunas,
                         const QString &chave)
    : TfrmModelo(parent), m_chave(chave)
{
    resize(560, 420);
    btnSair = botaoDaBarra(sair, QStringLiteral("btnSair"), Panel1);
    auto *barra = new QHBoxLayout(Panel1);
    barra->setContentsMargins(6, 4, 6, 4);
    barra->addStretch();
    barra->addWidget(btnSair);
    // Rejects with m_escolhido still empty, so a caller can tell that nothing was chosen.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);

    edtFiltro = campoNomeado(Panel2, QStringLiteral("edtFiltro"));
    FixaMaiusculas(edtFiltro);
    DestacaFoco(edtFiltro);
    // Key presses in the field and in the grid go to eventFilter, which handles Down and Enter.
    edtFiltro->installEventFilter(this);
    connect(edtFiltro, &QLineEdit::textChanged, this, &TfrmEscolha::filtroChange);
    lista = new ModeloLista(colunas, this);
    DBGrid1 = gradeDaLista(Panel2, lista, QStringLiteral("DBGrid1"));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmEscolha::DBGrid1DblClick);
    m_pesquisa = new PesquisaEmFundo(DBGrid1);
    auto *l = new QVBoxLayout(Panel2);
    lblFiltro = new QLabel(rotulo, Panel2);
    l->addWidget(lblFiltro);
    l->addWidget(edtFiltro);
    m_opcoes = new QVBoxLayout;
    l->addLayout(m_opcoes);
    l->addWidget(DBGrid1, 1);
}

QButtonGroup *TfrmEscolha::criaFiltros(const QString &titulo, const QStringList &rotulos)
{
    auto *caixa = new QGroupBox(titulo, Panel2);
    auto *linha = new QHBoxLayout(caixa);
    auto *grupo = new QButtonGroup(this);
    for (const QString &rotulo : rotulos) {
        auto *b = new QRadioButton(rotulo, caixa);
        // The id is the count of buttons before this one is added, so ids run 0, 1, 2 in the order
        // of rotulos.
        grupo->addButton(b, int(grupo->buttons().size()));
        linha->addWidget(b);
    }
    // The first option starts checked, so some option is set before the first read.
    grupo->button(0)->setChecked(true);
    m_opcoes->addWidget(caixa);
    connect(grupo, &QButtonGroup::idClicked, this, &TfrmEscolha::filtroChange);
    return grupo;
}

Tabela TfrmEscolha::leLista(const QString &)
{
    return Tabela();
}

std::function<Tabela(Database &)> TfrmEscolha::leituraEmFundo(const QString &)
{
    return {};
}

void TfrmEscolha::filtroChange()
{
    const QString texto = edtFiltro->text();
    // A non-empty function from leituraEmFundo wins, and leLista is then not called. With both
    // left as the defaults here, the function is empty and leLista returns an empty Tabela, so the
    // grid shows nothing.
    if (std::function<Tabela(Database &)> leitura = leituraEmFundo(texto)) {
        m_pesquisa->pesquisa<Tabela>(std::move(leitura), [this](Tabela &t) { mostraLista(t); }, true);
        return;
    }
    mostraLista(leLista(texto));
}

void TfrmEscolha::mostraLista(const Tabela &tabela)
{
    lista->setTabela(tabela);
    // The first row becomes current, so Down from the field followed by Enter picks it straight
    // away.
    if (lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(lista->index(0, 0));
    listaMostrada();
}

void TfrmEscolha::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return;
    // The key is read from the key column of the list's row.
    m_escolhido = lista->valor(i.row(), m_chave).toLongLong();
    m_linha = i.row();
    accept();
}

bool TfrmEscolha::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        // Enter on the grid chooses the row. Returning true stops the key there, so the
        // Enter-as-Tab handling of TfrmModelo does not also move the focus.
        if (objeto == DBGrid1 && teclaEnter(evento)) {
            DBGrid1DblClick();
            return true;
        }
        // Down in the field moves to the grid, where mostraLista has already made the first row
        // current.
        if (objeto == edtFiltro && tecla == Qt::Key_Down) {
            DBGrid1->setFocus();
            return true;
        }
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UEscolha.cpp"
