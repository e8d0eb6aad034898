/*
 * Holds small dialogs used around service orders. Two technician-search lists come from
 * procuraTecnicosOS and differ only in name and title. A phone editor saves a complete masked
 * number for a client. A quick-appointment form cycles between viewing and editing. In the
 * appointment form, editando toggles buttons and fields, and btnSalvarClick writes through
 * gravaAgendamento and keeps the saved copy for Editar and Cancelar. The form refuses to close
 * while an edit is open.
 */
#include "UDialogosOS.h"

#include "AgendaRapida.h"
#include "Campos.h"
#include "Componentes.h"
#include "Database.h"
#include "ConversionError.h"
#include "DataBr.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TeclasBotoes.h"
#include "TecnicosOS.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmPesquisaTecnicoOS::TfrmPesquisaTecnicoOS(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE NOME DO TÉCNICO"), QStringLiteral("Sair [ESC]"),
                  {{"codfunc", "CÓDIGO", 80}, {"nome", "NOME", 300}}, QStringLiteral("codfunc"))
{
    setObjectName(QStringLiteral("frmPesquisaTecnicoOS"));
    setWindowTitle(QStringLiteral("Procura Técnico"));
    DBGrid1->setItemDelegate(new DelegateLinhaSelecionada(DBGrid1));
    // Runs the search once at construction so the list is filled when the window opens.
    filtroChange();
}

// Called with the filter text and returns the technicians matching it.
Tabela TfrmPesquisaTecnicoOS::leLista(const QString &texto)
{
    return procuraTecnicosOS(bancoDados(), texto);
}

TfrmPesquisaTecnicoOS2::TfrmPesquisaTecnicoOS2(QWidget *parent) : TfrmPesquisaTecnicoOS(parent)
{
    setObjectName(QStringLiteral("frmPesquisaTecnicoOS2"));
    setWindowTitle(QStringLiteral("Alterar Técnico"));
}

// qual is passed unchanged to alteraTelefoneCliente together with the client code.
TfrmAlteraTelefone::TfrmAlteraTelefone(qint64 codcli, int qual, const QString &telefone, QWidget *parent)
    : TfrmModelo(parent), m_codcli(codcli), m_qual(qual)
{
    setObjectName(QStringLiteral("frmAlteraTelefone"));
    setWindowTitle(QStringLiteral("ATUALIZA TELEFONE"));
    resize(360, 180);
    AdvGlowButton1 = botaoDaBarra(QStringLiteral("SALVAR"), QStringLiteral("AdvGlowButton1"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({AdvGlowButton1, btnSair});
    setBotaoSair(btnSair);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    connect(AdvGlowButton1, &QPushButton::clicked, this, &TfrmAlteraTelefone::AdvGlowButton1Click);
    MaskEdit1 = new CampoMascara(CampoMascara::Tipo::Celular, Panel2);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit1->setValor(telefone);
    // A number that does not fit the mask (a landline) is typed anew, never stored unmasked.
    if (MaskEdit1->inputMask().isEmpty()) {
        MaskEdit1->setValor(QString());
        MaskEdit1->setPlaceholderText(telefone);
    }
    DestacaFoco(MaskEdit1);
    auto *l = new QVBoxLayout(Panel2);
    auto *titulo = rotuloNegrito(QStringLiteral("NOVO TELEFONE"), Panel2);
    l->addWidget(titulo);
    l->addWidget(MaskEdit1);
    l->addStretch();
}

void TfrmAlteraTelefone::AdvGlowButton1Click()
{
    // An incomplete number is refused with a warning, and nothing is written.
    if (!MaskEdit1->completo()) {
        prompts().warning(QStringLiteral("Informe o telefone completo."));
        MaskEdit1->setFocus();
        return;
    }
    alteraTelefoneCliente(bancoDados(), m_codcli, m_qual, MaskEdit1->valor());
    // This is set only after the write. Leaving by Sair keeps it false.
    m_gravado = true;
    close();
}

TfrmAgendaRapida::TfrmAgendaRapida(const Row &cliente, const QString &placa, QWidget *parent)
    : TfrmModelo(parent), m_cliente(cliente), m_placa(placa)
{
    setObjectName(QStringLiteral("frmAgendaRapida"));
    setWindowTitle(QStringLiteral("Agenda Rápida"));
    resize(640, 520);
    btnNovo = botaoDaBarra(QStringLiteral("Novo [F1]"), QStringLiteral("btnNovo"), Panel1);
    btnEditar = botaoDaBarra(QStringLiteral("Editar [F2]"), QStringLiteral("btnEditar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar [F5]"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar [F6]"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnNovo, btnEditar, btnSalvar, btnCancelar, btnSair});
    connect(btnNovo, &QPushButton::clicked, this, &TfrmAgendaRapida::btnNovoClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmAgendaRapida::btnEditarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmAgendaRapida::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmAgendaRapida::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);

    auto *dadosCliente = new QGroupBox(QStringLiteral("Cliente"), Panel2);
    auto *gc = new QGridLayout(dadosCliente);
    const QList<QPair<QString, QString>> campos = {
        {QStringLiteral("Cód. Cliente"), QStringLiteral("codcli")}, {QStringLiteral("Cliente:"), QStringLiteral("cliente")},
        {QStringLiteral("Endereço:"), QStringLiteral("endereco")},  {QStringLiteral("Número:"), QStringLiteral("numero")},
        {QStringLiteral("Bairro:"), QStringLiteral("bairro")},      {QStringLiteral("Cidade"), QStringLiteral("cidade")},
        {QStringLiteral("Telefone1:"), QStringLiteral("tel1")},     {QStringLiteral("Telefone2:"), QStringLiteral("tel2")},
        {QStringLiteral("Telefone3:"), QStringLiteral("tel3")}};
    for (int i = 0; i < campos.size(); ++i) {
        auto *e = new QLineEdit(m_cliente.text(campos.at(i).second), dadosCliente);
        e->setReadOnly(true);
        // Labels go on even rows and fields on the odd row below, three per row. For example, i =
        // 4 (Bairro) puts its label at row 2, column 1 and its field at row 3, column 1.
        gc->addWidget(new QLabel(campos.at(i).first, dadosCliente), (i / 3) * 2, i % 3);
        gc->addWidget(e, (i / 3) * 2 + 1, i % 3);
    }
    auto *dadosAgenda = new QGroupBox(QStringLiteral("Agendamento"), Panel2);
    auto *ga = new QGridLayout(dadosAgenda);
    edtCodAgenda = new QLineEdit(dadosAgenda);
    edtCodAgenda->setReadOnly(true);
    edtDtAgenda = new CampoData(dadosAgenda);
    edtDtAgenda->setObjectName(QStringLiteral("edtDtAgenda"));
    edtPlaca = campoNomeado(dadosAgenda, QStringLiteral("edtPlaca"));
    edtPlaca->setMaxLength(8);
    FixaMaiusculas(edtPlaca);
    memServico = new QPlainTextEdit(dadosAgenda);
    memServico->setObjectName(QStringLiteral("memServico"));
    ga->addWidget(new QLabel(QStringLiteral("Cód. Agendamento"), dadosAgenda), 0, 0);
    ga->addWidget(new QLabel(QStringLiteral("Dt. Agenda"), dadosAgenda), 0, 1);
    ga->addWidget(new QLabel(QStringLiteral("Placa"), dadosAgenda), 0, 2);
    ga->addWidget(edtCodAgenda, 1, 0);
    ga->addWidget(edtDtAgenda, 1, 1);
    ga->addWidget(edtPlaca, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("Serviço:"), dadosAgenda), 2, 0);
    ga->addWidget(memServico, 3, 0, 1, 3);
    for (QWidget *w : std::initializer_list<QWidget *>{edtDtAgenda, edtPlaca, memServico})
        DestacaFoco(w);
    auto *l = new QVBoxLayout(Panel2);
    l->addWidget(dadosCliente);
    l->addWidget(dadosAgenda, 1);
    // The form opens already editing a new appointment.
    btnNovoClick();
}

// While editing, only Salvar and Cancelar work and the appointment fields are editable. Outside
// editing, the reverse holds. closeEvent reads Salvar's state to know an edit is open.
void TfrmAgendaRapida::editando(bool sim)
{
    btnNovo->setEnabled(!sim);
    btnEditar->setEnabled(!sim);
    btnSair->setEnabled(!sim);
    btnSalvar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    for (QWidget *w : std::initializer_list<QWidget *>{edtDtAgenda, edtPlaca, memServico})
        w->setEnabled(sim);
}

void TfrmAgendaRapida::mostra(const Agendamento &a)
{
    // An appointment not yet saved has no code, and the field shows blank.
    edtCodAgenda->setText(a.codagenda ? QString::number(*a.codagenda) : QString());
    edtDtAgenda->setData(a.dtagendamento);
    edtPlaca->setText(a.placa);
    memServico->setPlainText(a.servico);
}

void TfrmAgendaRapida::btnNovoClick()
{
    const QDate hoje = hojeNoServidor(bancoDados());
    // A new appointment has no code, the client's codcli and the given plate. Its date comes from
    // dataProximoServico applied to the server's date, not the local clock, and its service text
    // is empty.
    m_atual = Agendamento{std::nullopt, m_cliente.integer(QStringLiteral("codcli")), m_placa, dataProximoServico(hoje), QString()};
    mostra(m_atual);
    editando(true);
    edtDtAgenda->setFocus();
}

void TfrmAgendaRapida::btnEditarClick()
{
    // Editar does nothing until an appointment has been saved in this window.
    if (!m_gravado)
        return;
    m_atual = *m_gravado;
    mostra(m_atual);
    editando(true);
}

void TfrmAgendaRapida::btnSalvarClick()
{
    // Starting from m_atual keeps the code of the appointment being edited, or none for a new one.
    Agendamento a = m_atual;
    a.placa = edtPlaca->text().trimmed();
    a.servico = memServico->toPlainText();
    try {
        // An unreadable date becomes a Recusa. Nothing is written, and the form stays in editing.
        a.dtagendamento = edtDtAgenda->data();
    } catch (const ConversionError &) {
        throw Recusa(QStringLiteral("Data do agendamento inválida."), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
    }
    // The returned code is kept, so a later Editar works on the saved record.
    a.codagenda = gravaAgendamento(bancoDados(), a);
    m_gravado = a;
    m_atual = a;
    mostra(a);
    editando(false);
}

void TfrmAgendaRapida::btnCancelarClick()
{
    // Cancelar restores the last saved appointment, or a blank form when none was saved.
    if (m_gravado)
        mostra(*m_gravado);
    else
        mostra(Agendamento{});
    editando(false);
}

void TfrmAgendaRapida::keyPressEvent(QKeyEvent *event)
{
    // F6 and F8 both cancel. A key mapped here stops at its button, and other keys go to the base
    // handler.
    if (teclaDoBotao(event, {{Qt::Key_F1, btnNovo},
                             {Qt::Key_F2, btnEditar},
                             {Qt::Key_F5, btnSalvar},
                             {Qt::Key_F6, btnCancelar},
                             {Qt::Key_F8, btnCancelar},
                             {Qt::Key_Escape, btnSair}}))
        return;
    TfrmModelo::keyPressEvent(event);
}

void TfrmAgendaRapida::closeEvent(QCloseEvent *event)
{
    // An appointment being typed is saved or cancelled first.
    if (btnSalvar->isEnabled()) {
        // Ignoring the event keeps the window open, including against the window's own close
        // control.
        event->ignore();
        return;
    }
    TfrmModelo::closeEvent(event);
}

#include "moc_UDialogosOS.cpp"
