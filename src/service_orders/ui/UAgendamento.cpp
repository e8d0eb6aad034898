/*
 * The service scheduling window has three tabs: a calendar that lists the chosen day's
 * appointments, a listing searched by plate or customer name and optionally a period, and a
 * details tab for one appointment. The grid's model qryServicos is filled either by the calendar
 * or by the search. m_ultimaBusca records which of the two filled it last, so reexecutaLista
 * repeats that query. m_atual holds the appointment on display and m_edicao the draft being
 * edited, and modo enables buttons and fields from them. Saves and status changes write to the
 * database and then reload the list; rescheduling goes through the floating Panel6.
 */
#include "UAgendamento.h"

#include "AgendaRapida.h"
#include "Campos.h"
#include "Clientes.h"
#include "Componentes.h"
#include "ConversionError.h"
#include "DataBr.h"
#include "Database.h"
#include "LeParametros.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each row of the agenda painted by its state; the current row also in bold.
class DelegateAgenda : public DelegateLinhaSelecionada {
public:
    // The colours compare against the date taken when the window opened, not the live clock.
    DelegateAgenda(QDate hoje, QObject *parent) : DelegateLinhaSelecionada(parent), m_hoje(hoje) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegateLinhaSelecionada::initStyleOption(option, index);
        const auto *m = static_cast<const ModeloLista *>(index.model());
        const CorAgenda cor = corDaAgenda(m->valor(index.row(), QStringLiteral("status")).toString(),
                                          m->valor(index.row(), QStringLiteral("dtagendamento")).toDate(), m_hoje);
        // The base class styles the current row first; the state's colours and strike-out are
        // applied after it.
        pintaCelula(option, cor.fundo, cor.texto);
        option->font.setStrikeOut(cor.riscado);
    }

private:
    QDate m_hoje;
};

// A read-only text of the customer's.
QLineEdit *campoAgendaLeitura(QWidget *pai, const QString &nome)
{
    auto *e = campoNomeado(pai, nome);
    e->setReadOnly(true);
    return e;
}

// The hour as typed ("hh:mm"); nothing typed is no hour.
QTime horaDaAgenda(const QString &texto)
{
    // Text with no digit, such as the mask's bare colon, counts as no hour and gives an invalid
    // QTime.
    if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); }))
        return QTime();
    // For example, "08:30" gives 8:30, while "25:00" fails hh:mm and raises ConversionError.
    const QTime hora = QTime::fromString(texto.trimmed(), QStringLiteral("hh:mm"));
    if (!hora.isValid())
        throw ConversionError(QStringLiteral("'%1' não é uma hora válida (hh:mm).").arg(texto.trimmed()));
    return hora;
}

} // namespace

TfrmAgendamento::TfrmAgendamento(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmAgendamento"));
    setWindowTitle(QStringLiteral("Agendamento de Serviços"));
    resize(1100, 640);
    // Today is the server's date, not this machine's clock. It seeds new appointments, the search
    // period and the row colours.
    m_hoje = hojeNoServidor(bancoDados());
    m_pastaFotos = pastaFotos(bancoDados());

    btnNovo = botaoDaBarra(QStringLiteral("Novo [F1]"), QStringLiteral("btnNovo"), Panel1);
    btnAlterar = botaoDaBarra(QStringLiteral("Editar [F2]"), QStringLiteral("btnAlterar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar [F5]"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar [F6]"), QStringLiteral("btnCancelar"), Panel1);
    btnCanServico = botaoDaBarra(QStringLiteral("Descartar"), QStringLiteral("btnCanServico"), Panel1);
    btnReabrir = botaoDaBarra(QStringLiteral("Reabrir"), QStringLiteral("btnReabrir"), Panel1);
    btnConfServico = botaoDaBarra(QStringLiteral("Confirmar"), QStringLiteral("btnConfServico"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnAlterar, btnSalvar, btnCancelar, btnCanServico, btnReabrir, btnConfServico, btnSair});
    connect(btnNovo, &QPushButton::clicked, this, &TfrmAgendamento::btnNovoClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmAgendamento::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAgendamento::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgendamento::btnCancelarClick);
    connect(btnCanServico, &QPushButton::clicked, this, &TfrmAgendamento::btnCanServicoClick);
    connect(btnReabrir, &QPushButton::clicked, this, &TfrmAgendamento::btnReabrirClick);
    connect(btnConfServico, &QPushButton::clicked, this, &TfrmAgendamento::btnConfServicoClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->addTab(criaCalendario(), QStringLiteral("Calendário"));
    PageControl1->addTab(criaListagem(), QStringLiteral("Listagem"));
    PageControl1->addTab(criaDetalhes(), QStringLiteral("Detalhes"));
    auto *l = new QVBoxLayout(Panel2);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(PageControl1);

    // d1 and d2 exist only after criaListagem above. The period defaults to today through 30 days
    // ahead.
    d1->setData(m_hoje);
    d2->setData(m_hoje.addDays(30));
    // modo runs only after every tab is built, since it touches fields of the details tab.
    modo(ModoAgenda::Consulta);
    PageControl1->setCurrentWidget(tabCalendario);
    // Connected after the tabs are added, so building the window does not trigger the details-tab
    // loading.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmAgendamento::PageControl1Change);
    MonthCalendar1->setSelectedDate(m_hoje);
    // setSelectedDate emits no click, so the day's list and labels are filled here directly.
    MonthCalendar1Click();
}

QWidget *TfrmAgendamento::criaCalendario()
{
    tabCalendario = new QWidget;
    MonthCalendar1 = new QCalendarWidget(tabCalendario);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A single click reloads the day. A double click or Enter (activated) also switches to the
    // listing.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, &TfrmAgendamento::MonthCalendar1Click);
    connect(MonthCalendar1, &QCalendarWidget::activated, this, &TfrmAgendamento::MonthCalendar1DblClick);
    auto *para = new QLabel(QStringLiteral("Para essa data"), tabCalendario);
    Label16 = rotuloNomeado(tabCalendario, QStringLiteral("Label16"));
    Label16->setStyleSheet(QStringLiteral("color: maroon;"));
    Label18 = rotuloNomeado(tabCalendario, QStringLiteral("Label18"));
    for (QLabel *r : {para, Label16, Label18}) {
        poeNegrito(r, 6);
        r->setAlignment(Qt::AlignCenter);
    }
    auto *direita = new QVBoxLayout;
    direita->addStretch();
    direita->addWidget(para);
    direita->addWidget(Label16);
    direita->addSpacing(12);
    direita->addWidget(Label18);
    direita->addStretch();
    auto *l = new QHBoxLayout(tabCalendario);
    l->addWidget(MonthCalendar1, 1);
    l->addLayout(direita, 1);
    return tabCalendario;
}

QWidget *TfrmAgendamento::criaListagem()
{
    tabListagem = new QWidget;
    auto *topo = new QFrame(tabListagem);
    Edit1 = campoNomeado(topo, QStringLiteral("Edit1"));
    FixaMaiusculas(Edit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Pesquisar por Período"), topo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    criaPeriodo(topo, d1, d2, QStringLiteral("d1"), QStringLiteral("d2"));
    // The dates stay off until the period box is ticked; CheckBox1Click turns them on.
    d1->setEnabled(false);
    d2->setEnabled(false);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), topo);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    auto *lt = new QGridLayout(topo);
    lt->addWidget(new QLabel(QStringLiteral("Digite a Placa ou o Nome do Cliente:"), topo), 0, 0);
    lt->addWidget(CheckBox1, 0, 1, 1, 2);
    lt->addWidget(Edit1, 1, 0);
    lt->addWidget(d1, 1, 1);
    lt->addWidget(d2, 1, 2);
    lt->addWidget(btnPesquisar, 1, 3);
    lt->setColumnStretch(0, 1);
    // textEdited fires only on typing, not on text set from code; each key runs one query.
    connect(Edit1, &QLineEdit::textEdited, this, &TfrmAgendamento::pesquisa);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmAgendamento::pesquisa);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfrmAgendamento::CheckBox1Click);

    qryServicos = new ModeloLista({{"dtagendamento", "Dt. Agendamento", 115},
                                   {"placa", "Placa", 80},
                                   {"codcli", "Cód.Cliente", 80},
                                   {"cliente", "Cliente", 220},
                                   {"tel1", "Telefone1", 100},
                                   {"tel2", "Telefone2", 100},
                                   {"tel3", "Telefone3", 100},
                                   {"cidade", "Cidade", 120},
                                   {"uf", "UF", 30},
                                   {"endereco", "Endereço", 200},
                                   {"bairro", "Bairro", 120}},
                                  this);
    DBGrid1 = gradeDaLista(tabListagem, qryServicos, QStringLiteral("DBGrid1"));
    // The event filter catches Enter on the grid to open the row in place (DBGrid1Enter).
    DBGrid1->setItemDelegate(new DelegateAgenda(m_hoje, DBGrid1));
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmAgendamento::DBGrid1DblClick);
    DBMemo1 = new QPlainTextEdit(tabListagem);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setMaximumHeight(90);
    DBMemo1->setStyleSheet(QStringLiteral("background: #FFFFE1;"));
    // Shows the current row's service text, or clears it when there is no current row. It runs on
    // row moves and on every reload of the model.
    const auto mostraServico = [this] {
        const std::optional<qint64> linha = DBGrid1->currentIndex().isValid() ? std::optional<qint64>(DBGrid1->currentIndex().row())
                                                                              : std::nullopt;
        DBMemo1->setPlainText(linha ? qryServicos->valor(int(*linha), QStringLiteral("servico")).toString() : QString());
    };
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, mostraServico);
    connect(qryServicos, &QAbstractItemModel::modelReset, this, mostraServico);

    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->addAction(QStringLiteral("Confirmar"), this, [this] { mudaDaLista(MudancaAgenda::Confirmar); });
    PopupMenu1->addAction(QStringLiteral("Descartar"), this, [this] { mudaDaLista(MudancaAgenda::Descartar); });
    PopupMenu1->addAction(QStringLiteral("Reabrir"), this, [this] { mudaDaLista(MudancaAgenda::Reabrir); });
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(QStringLiteral("REMARCAR"), this, &TfrmAgendamento::REMARCARClick);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click first makes the row under the cursor current, so the menu acts on that row;
    // outside any row the current row stays.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        const QModelIndex i = DBGrid1->indexAt(p);
        if (i.isValid())
            DBGrid1->setCurrentIndex(i);
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    tabListagem->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the tab outside the grid reruns the last query.
    connect(tabListagem, &QWidget::customContextMenuRequested, this, &TfrmAgendamento::reexecutaLista);

    Panel6 = new QFrame(tabListagem);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::Box);
    Panel6->setAutoFillBackground(true);
    Panel6->setStyleSheet(QStringLiteral("QFrame#Panel6 { background: #F0F0F0; border: 2px solid #404040; }"));
    auto *titulo = rotuloNegrito(QStringLiteral("REAGENDAMENTO"), Panel6, 4);
    lblRemCliente = new QLabel(Panel6);
    lblRemData = new QLabel(Panel6);
    lblRemPlaca = new QLabel(Panel6);
    PlannerCalendar1 = new QCalendarWidget(Panel6);
    PlannerCalendar1->setObjectName(QStringLiteral("PlannerCalendar1"));
    PlannerCalendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    PlannerCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    lblSalvar = new QPushButton(QStringLiteral("SALVAR"), Panel6);
    lblSalvar->setObjectName(QStringLiteral("lblSalvar"));
    lblFechar = new QPushButton(QStringLiteral("FECHAR [X]"), Panel6);
    lblFechar->setObjectName(QStringLiteral("lblFechar"));
    for (QPushButton *b : {lblSalvar, lblFechar}) {
        b->setFlat(true);
        QFont fb = b->font();
        fb.setBold(true);
        b->setFont(fb);
        b->setCursor(Qt::PointingHandCursor);
    }
    connect(lblSalvar, &QPushButton::clicked, this, &TfrmAgendamento::lblSalvarClick);
    connect(lblFechar, &QPushButton::clicked, this, &TfrmAgendamento::lblFecharClick);
    auto *lp = new QGridLayout(Panel6);
    lp->addWidget(titulo, 0, 0);
    lp->addWidget(lblFechar, 0, 1, Qt::AlignRight);
    lp->addWidget(new QLabel(QStringLiteral("CLIENTE:"), Panel6), 1, 0);
    lp->addWidget(lblRemCliente, 1, 1);
    lp->addWidget(new QLabel(QStringLiteral("DT. AGENDAMENTO:"), Panel6), 2, 0);
    lp->addWidget(lblRemData, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("PLACA:"), Panel6), 3, 0);
    lp->addWidget(lblRemPlaca, 3, 1);
    lp->addWidget(PlannerCalendar1, 4, 0, 1, 2);
    lp->addWidget(lblSalvar, 5, 0, 1, 2, Qt::AlignCenter);
    // Starts hidden; REMARCARClick places it over the grid and shows it.
    Panel6->hide();

    auto *l = new QVBoxLayout(tabListagem);
    l->addWidget(topo);
    l->addWidget(DBGrid1, 1);
    l->addWidget(DBMemo1);
    return tabListagem;
}

QWidget *TfrmAgendamento::criaDetalhes()
{
    tabDetalhes = new QWidget;
    edtCodAgenda = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtCodAgenda"));
    edtDtAgenda = new CampoData(tabDetalhes);
    edtDtAgenda->setObjectName(QStringLiteral("edtDtAgenda"));
    edtDtAgenda->setEnabled(false);
    edtCodCli = new CampoNumero(tabDetalhes);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->installEventFilter(this);
    edtStatus = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtStatus"));
    edtCliente = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtCliente"));
    edtEndereco = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtEndereco"));
    edtNumero = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtNumero"));
    edtBairro = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtBairro"));
    edtCidade = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtCidade"));
    edtTel1 = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtTel1"));
    edtTel2 = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtTel2"));
    edtTel3 = campoAgendaLeitura(tabDetalhes, QStringLiteral("edtTel3"));
    Image1 = rotuloNomeado(tabDetalhes, QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFixedSize(180, 200);
    Image1->setFrameShape(QFrame::Box);
    edtDtServico = new CampoData(tabDetalhes);
    edtDtServico->setObjectName(QStringLiteral("edtDtServico"));
    edtHsServico = campoNomeado(tabDetalhes, QStringLiteral("edtHsServico"));
    edtHsServico->setInputMask(QStringLiteral("99:99;_"));
    edtPlaca = campoNomeado(tabDetalhes, QStringLiteral("edtPlaca"));
    edtPlaca->setMaxLength(8);
    FixaMaiusculas(edtPlaca);
    edtServico = new QPlainTextEdit(tabDetalhes);
    edtServico->setObjectName(QStringLiteral("edtServico"));
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodCli, edtHsServico, edtServico})
        DestacaFoco(w);

    auto *g = new QGridLayout;
    // Each field takes two grid rows, label above and field below, so logical row r uses rows 2r
    // and 2r+1. The service at row 6 sits on rows 12 and 13, and the stretch on 13 gives it the
    // spare height.
    const auto poe = [this, g](const QString &rotulo, QWidget *campo, int linha, int coluna, int largura = 1) {
        g->addWidget(new QLabel(rotulo, tabDetalhes), linha * 2, coluna, 1, largura);
        g->addWidget(campo, linha * 2 + 1, coluna, 1, largura);
    };
    poe(QStringLiteral("Cód. Agendamento"), edtCodAgenda, 0, 0);
    poe(QStringLiteral("Dt. Agenda"), edtDtAgenda, 0, 1);
    poe(QStringLiteral("Cód. Cliente"), edtCodCli, 0, 2);
    poe(QStringLiteral("Status"), edtStatus, 0, 3);
    poe(QStringLiteral("Cliente:"), edtCliente, 1, 0, 3);
    poe(QStringLiteral("Endereço:"), edtEndereco, 2, 0, 3);
    poe(QStringLiteral("Número:"), edtNumero, 2, 3);
    poe(QStringLiteral("Bairro:"), edtBairro, 3, 0, 2);
    poe(QStringLiteral("Cidade"), edtCidade, 3, 2, 2);
    poe(QStringLiteral("Telefone1:"), edtTel1, 4, 0);
    poe(QStringLiteral("Telefone2:"), edtTel2, 4, 1);
    poe(QStringLiteral("Telefone3:"), edtTel3, 4, 2);
    poe(QStringLiteral("Dt. Serviço:"), edtDtServico, 5, 0);
    poe(QStringLiteral("Hora:"), edtHsServico, 5, 1);
    poe(QStringLiteral("Placa"), edtPlaca, 5, 2);
    poe(QStringLiteral("Serviço:"), edtServico, 6, 0, 4);
    g->setRowStretch(13, 1);
    auto *l = new QHBoxLayout(tabDetalhes);
    l->addLayout(g, 1);
    l->addWidget(Image1, 0, Qt::AlignTop);
    tabDetalhes->setContextMenuPolicy(Qt::CustomContextMenu);
    // A right click on the details tab reloads the photo.
    connect(tabDetalhes, &QWidget::customContextMenuRequested, this, &TfrmAgendamento::regraFoto);
    return tabDetalhes;
}

bool TfrmAgendamento::eventFilter(QObject *obj, QEvent *event)
{
    // Leaving the customer code field loads that customer; the event still passes on to the base
    // filter.
    if (obj == edtCodCli && saidaDoCampo(event))
        edtCodCliExit();
    // Enter on the grid is consumed, so it does not also reach the grid's own key handling.
    if (obj == DBGrid1 && teclaEnter(event)) {
        DBGrid1Enter();
        return true;
    }
    return TfrmModelo::eventFilter(obj, event);
}

void TfrmAgendamento::modo(ModoAgenda m)
{
    m_modo = m;
    // The buttons depend on the mode and on whether an appointment is loaded, and the editable
    // fields follow the same result.
    const BotoesAgenda b = botoesAgenda(m, m_atual.has_value());
    btnNovo->setEnabled(b.novo);
    btnAlterar->setEnabled(b.editar);
    btnSalvar->setEnabled(b.salvar);
    btnCancelar->setEnabled(b.cancelar);
    btnSair->setEnabled(b.sair);
    btnCanServico->setEnabled(b.descartar);
    btnConfServico->setEnabled(b.confirmar);
    btnReabrir->setEnabled(b.reabrir);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodCli, edtDtServico, edtHsServico, edtServico})
        w->setEnabled(b.campos);
}

void TfrmAgendamento::mostra(const std::optional<Agendamento> &agenda)
{
    // With nothing loaded the form is shown empty.
    const Agendamento a = agenda.value_or(Agendamento{std::nullopt, 0, {}, {}, {}, {}, {}, QString()});
    edtCodAgenda->setText(a.codagenda ? QString::number(*a.codagenda) : QString());
    edtDtAgenda->setData(a.dtagendamento);
    // Without a codagenda the code field stays empty rather than showing 0.
    edtCodCli->setText(a.codagenda ? QString::number(a.codcli) : QString());
    edtStatus->setText(a.status);
    edtDtServico->setData(a.dtservico);
    edtHsServico->setText(a.hrservico.isValid() ? a.hrservico.toString(QStringLiteral("hh:mm")) : QString());
    edtPlaca->setText(a.placa);
    edtServico->setPlainText(a.servico);
}

void TfrmAgendamento::mostraCliente(qint64 codcli)
{
    // An unknown code leaves m_cliente empty, which clears every field and the photo's file name.
    m_cliente = clientePorCodigo(bancoDados(), codcli).value_or(Row());
    const QList<QPair<QLineEdit *, const char *>> campos = {{edtCliente, "cliente"}, {edtEndereco, "endereco"}, {edtNumero, "numero"},
                                                            {edtBairro, "bairro"},   {edtCidade, "cidade"},     {edtTel1, "tel1"},
                                                            {edtTel2, "tel2"},       {edtTel3, "tel3"}};
    for (const auto &c : campos)
        c.first->setText(m_cliente.text(QString::fromLatin1(c.second)));
}

void TfrmAgendamento::regraFoto()
{
    // The file name comes from the customer row that mostraCliente loads, so each caller runs
    // mostraCliente first.
    const QString arquivo = fotoDoCliente(m_pastaFotos, m_cliente.text(QStringLiteral("foto")));
    QImageReader leitor(arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        // Another customer's picture is never left in the frame.
        Image1->clear();
        m_foto.clear();
        // The pictures are decoration: a folder without them (a new installation) is no fault.
        if (!QFileInfo::exists(arquivo))
            return;
        // Only an existing file that fails to read is reported, with the reader's reason.
        prompts().error(QStringLiteral("Não foi possível abrir a imagem \"%1\": %2").arg(arquivo, leitor.errorString()),
                        QStringLiteral("Erro"));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(imagem));
    // m_foto keeps the path of the photo shown and is cleared whenever the frame is.
    m_foto = arquivo;
}

void TfrmAgendamento::MonthCalendar1Click()
{
    const QDate dia = MonthCalendar1->selectedDate();
    qryServicos->setTabela(agendaDoDia(bancoDados(), dia));
    // The grid now holds the day's list, so reexecutaLista reloads the day and not the last
    // search.
    m_ultimaBusca.reset();
    Label16->setText(diaPorExtenso(dia));
    // The count is the number of rows loaded for the day.
    Label18->setText(textoCompromissos(qryServicos->rowCount()));
}

void TfrmAgendamento::MonthCalendar1DblClick()
{
    MonthCalendar1Click();
    PageControl1->setCurrentWidget(tabListagem);
}

void TfrmAgendamento::pesquisa()
{
    // The text and the calendar day always go into the filter; the period goes in only when
    // ticked.
    FiltroAgenda f{Edit1->text(), MonthCalendar1->selectedDate(), std::nullopt};
    if (CheckBox1->isChecked()) {
        QDate de, ate;
        // An unreadable period stops here and leaves the grid and the remembered search as they
        // were.
        if (!lePeriodo(d1, d2, de, ate))
            return;
        f.periodo = std::make_pair(de, ate);
    }
    qryServicos->setTabela(pesquisaAgenda(bancoDados(), f));
    // Remembered only after the query ran, so reexecutaLista repeats this search.
    m_ultimaBusca = f;
}

void TfrmAgendamento::CheckBox1Click()
{
    d1->setEnabled(CheckBox1->isChecked());
    d2->setEnabled(CheckBox1->isChecked());
    // Ticking or unticking reruns the search at once under the new period rule.
    pesquisa();
}

void TfrmAgendamento::reexecutaLista()
{
    if (m_ultimaBusca)
        qryServicos->setTabela(pesquisaAgenda(bancoDados(), *m_ultimaBusca));
    else
        qryServicos->setTabela(agendaDoDia(bancoDados(), MonthCalendar1->selectedDate()));
}

std::optional<qint64> TfrmAgendamento::codigoDaLinha() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    // The key is read from the model row under the cursor, not from m_atual.
    return qryServicos->valor(i.row(), QStringLiteral("codagenda")).toLongLong();
}

bool TfrmAgendamento::recusaSeEditando()
{
    // Opening another appointment is refused only while editing, so the unsaved draft is not
    // replaced.
    if (!editando())
        return false;
    prompts().warning(QStringLiteral("Salve ou cancele o agendamento em edição antes de abrir outro."));
    return true;
}

bool TfrmAgendamento::posicionaNaLinha()
{
    const std::optional<qint64> codigo = codigoDaLinha();
    if (!codigo || recusaSeEditando())
        return false;
    // Reread from the database, so the form shows what is stored now. An appointment deleted
    // meanwhile gives no value and returns false.
    m_atual = leAgendamento(bancoDados(), *codigo);
    mostra(m_atual);
    // modo runs after m_atual is set because the buttons depend on it.
    modo(ModoAgenda::Consulta);
    return m_atual.has_value();
}

void TfrmAgendamento::abreDaLista(bool mostraDetalhes)
{
    if (!posicionaNaLinha())
        return;
    // Editar is turned on after modo, whatever botoesAgenda chose for this mode.
    btnAlterar->setEnabled(true);
    // Switching to the details tab loads the customer and photo through PageControl1Change.
    // Without a switch, the customer is loaded here instead, without the photo.
    if (mostraDetalhes && PageControl1->currentWidget() != tabDetalhes)
        PageControl1->setCurrentWidget(tabDetalhes);
    else
        mostraCliente(m_atual->codcli);
}

void TfrmAgendamento::DBGrid1DblClick()
{
    abreDaLista(true);
}

void TfrmAgendamento::DBGrid1Enter()
{
    abreDaLista(false);
}

void TfrmAgendamento::PageControl1Change(int pagina)
{
    if (PageControl1->widget(pagina) != tabDetalhes)
        return;
    // Reads the code field that mostra filled, so the customer matches the appointment shown.
    mostraCliente(edtCodCli->text().toLongLong());
    regraFoto();
}

void TfrmAgendamento::edtCodCliExit()
{
    // An empty code is written as 0, and code 0 is then looked up.
    if (edtCodCli->text().isEmpty())
        edtCodCli->setText(QStringLiteral("0"));
    mostraCliente(edtCodCli->text().toLongLong());
    regraFoto();
}

void TfrmAgendamento::btnNovoClick()
{
    Agendamento novo;
    novo.dtagendamento = m_hoje;
    m_edicao = novo;
    modo(ModoAgenda::Edicao);
    mostra(m_edicao);
    PageControl1->setCurrentWidget(tabDetalhes);
    edtCodCli->setFocus();
}

void TfrmAgendamento::btnAlterarClick()
{
    if (!m_atual || !m_atual->codagenda)
        return;
    // What another workstation saved meanwhile is what gets edited.
    m_edicao = leAgendamento(bancoDados(), *m_atual->codagenda);
    // If it was deleted elsewhere, nothing changes and the window stays in its current mode.
    if (!m_edicao)
        return;
    m_atual = m_edicao;
    modo(ModoAgenda::Edicao);
    mostra(m_edicao);
    PageControl1->setCurrentWidget(tabDetalhes);
    edtCodCli->setFocus();
}

void TfrmAgendamento::btnSalvarClick()
{
    // Works only in edit mode with a draft. The draft keeps its code and agenda date, and the form
    // supplies the rest.
    if (!editando() || !m_edicao)
        return;
    Agendamento a = *m_edicao;
    // A non-numeric code turns into 0, since toLongLong returns 0 when it fails.
    a.codcli = edtCodCli->text().toLongLong();
    a.placa = edtPlaca->text().trimmed();
    a.servico = edtServico->toPlainText();
    // Each conversion error focuses its own field and returns before anything is written.
    try {
        a.dtservico = edtDtServico->data();
    } catch (const ConversionError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
        edtDtServico->setFocus();
        return;
    }
    try {
        a.hrservico = horaDaAgenda(edtHsServico->text());
    } catch (const ConversionError &e) {
        prompts().error(e.message(), QStringLiteral("Erro"));
        edtHsServico->setFocus();
        return;
    }
    try {
        // The returned code is kept, so a new appointment becomes the stored one on display.
        a.codagenda = gravaAgendamento(bancoDados(), a);
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // The state changes only after the write succeeds. A Recusa leaves edit mode on, with the form
    // as typed.
    m_atual = a;
    m_edicao.reset();
    modo(ModoAgenda::Consulta);
    mostra(m_atual);
    // The list reloads so the saved row shows its new data.
    reexecutaLista();
}

void TfrmAgendamento::btnCancelarClick()
{
    m_edicao.reset();
    modo(ModoAgenda::Consulta);
    mostra(m_atual);
    // Goes back to the displayed appointment's customer, or to code 0 when none is loaded.
    mostraCliente(m_atual ? m_atual->codcli : 0);
}

void TfrmAgendamento::mudaStatus(MudancaAgenda m)
{
    if (!m_atual || !m_atual->codagenda)
        return;
    // Asks first; declining leaves everything untouched.
    if (!prompts().question(perguntaDaMudanca(m), QStringLiteral("Pergunta.")))
        return;
    mudaStatusAgenda(bancoDados(), *m_atual->codagenda, m);
    // The shown status is taken from statusDaMudanca rather than reread, then the list reloads for
    // its colours.
    m_atual->status = statusDaMudanca(m);
    mostra(m_atual);
    reexecutaLista();
}

void TfrmAgendamento::btnConfServicoClick()
{
    mudaStatus(MudancaAgenda::Confirmar);
}

void TfrmAgendamento::btnCanServicoClick()
{
    mudaStatus(MudancaAgenda::Descartar);
}

void TfrmAgendamento::btnReabrirClick()
{
    mudaStatus(MudancaAgenda::Reabrir);
}

void TfrmAgendamento::mudaDaLista(MudancaAgenda m)
{
    // Loads the clicked row's appointment first, so the change hits that row rather than the one
    // on display. It is refused while editing.
    if (!posicionaNaLinha())
        return;
    mostraCliente(m_atual->codcli);
    mudaStatus(m);
}

void TfrmAgendamento::REMARCARClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || recusaSeEditando())
        return;
    const QDate dia = qryServicos->valor(i.row(), QStringLiteral("dtagendamento")).toDate();
    lblRemCliente->setText(qryServicos->valor(i.row(), QStringLiteral("cliente")).toString());
    lblRemData->setText(DataBr::format(dia));
    lblRemPlaca->setText(qryServicos->valor(i.row(), QStringLiteral("placa")).toString());
    // A missing or invalid date starts the calendar on today.
    PlannerCalendar1->setSelectedDate(dia.isValid() ? dia : m_hoje);
    m_remarcando = qryServicos->valor(i.row(), QStringLiteral("codagenda")).toLongLong();
    // The code stays held until SALVAR or FECHAR, and the disabled grid keeps the current row from
    // changing meanwhile.
    DBGrid1->setEnabled(false);
    Panel6->adjustSize();
    const QRect g = DBGrid1->geometry();
    // Centred over the grid, but never placed left of or above its corner when the panel is
    // larger.
    Panel6->move(g.x() + std::max(0, (g.width() - Panel6->width()) / 2), g.y() + std::max(0, (g.height() - Panel6->height()) / 2));
    Panel6->show();
    Panel6->raise();
}

void TfrmAgendamento::lblSalvarClick()
{
    if (!m_remarcando)
        return;
    const qint64 codigo = *m_remarcando;
    remarcaAgendamento(bancoDados(), codigo, PlannerCalendar1->selectedDate());
    // The appointment on display is reread only when it is the one that was moved.
    if (m_atual && m_atual->codagenda == codigo)
        m_atual = leAgendamento(bancoDados(), codigo);
    mostra(m_atual);
    reexecutaLista();
    // After the reload, the moved row is made current again if it is still listed; with its new
    // date it may have left the day's list.
    for (int l = 0; l < qryServicos->rowCount(); ++l)
        if (qryServicos->valor(l, QStringLiteral("codagenda")).toLongLong() == codigo)
            DBGrid1->setCurrentIndex(qryServicos->index(l, 0));
    // Clears the held code, re-enables the grid and hides the panel.
    lblFecharClick();
}

void TfrmAgendamento::lblFecharClick()
{
    m_remarcando.reset();
    DBGrid1->setEnabled(true);
    Panel6->hide();
}

#include "moc_UAgendamento.cpp"
