#pragma once

#include "Agendamento.h"
#include "ModeloLista.h"
#include "Row.h"
#include "UModelo.h"

#include <optional>

class CampoData;
class CampoNumero;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The shop's agenda of customer visits: a month calendar with each day's count, the list of
// appointments painted by state, their details with the customer's address and photo, and the
// confirming, discarding, reopening and rescheduling of each one.
class TfrmAgendamento : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmAgendamento(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnCanServico = nullptr;
    QPushButton *btnReabrir = nullptr;
    QPushButton *btnConfServico = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tabCalendario = nullptr;
    QWidget *tabListagem = nullptr;
    QWidget *tabDetalhes = nullptr;

    // "Calendário"
    QCalendarWidget *MonthCalendar1 = nullptr;
    QLabel *Label16 = nullptr;
    QLabel *Label18 = nullptr;

    // "Listagem"
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    CampoData *d1 = nullptr;
    CampoData *d2 = nullptr;
    QPushButton *btnPesquisar = nullptr;
    ModeloLista *qryServicos = nullptr;
    QTableView *DBGrid1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QFrame *Panel6 = nullptr;
    QLabel *lblRemCliente = nullptr;
    QLabel *lblRemData = nullptr;
    QLabel *lblRemPlaca = nullptr;
    QCalendarWidget *PlannerCalendar1 = nullptr;
    QPushButton *lblSalvar = nullptr;
    QPushButton *lblFechar = nullptr;

    // "Detalhes"
    QLineEdit *edtCodAgenda = nullptr;
    CampoData *edtDtAgenda = nullptr;
    CampoNumero *edtCodCli = nullptr;
    QLineEdit *edtStatus = nullptr;
    QLineEdit *edtCliente = nullptr;
    QLineEdit *edtEndereco = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtCidade = nullptr;
    QLineEdit *edtTel1 = nullptr;
    QLineEdit *edtTel2 = nullptr;
    QLineEdit *edtTel3 = nullptr;
    QLabel *Image1 = nullptr;
    CampoData *edtDtServico = nullptr;
    QLineEdit *edtHsServico = nullptr;
    QLineEdit *edtPlaca = nullptr;
    QPlainTextEdit *edtServico = nullptr;

    // The appointment the bar acts on: the one last opened from the list or saved.
    const std::optional<Agendamento> &atual() const { return m_atual; }
    bool editando() const { return m_modo == ModoAgenda::Edicao; }
    // The picture last loaded into Image1.
    const QString &fotoCarregada() const { return m_foto; }

    void MonthCalendar1Click();
    void MonthCalendar1DblClick();
    void pesquisa();
    void CheckBox1Click();
    void DBGrid1DblClick();
    void DBGrid1Enter();
    void PageControl1Change(int pagina);
    void edtCodCliExit();
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnConfServicoClick();
    void btnCanServicoClick();
    void btnReabrirClick();
    // The list's menu: the change for the grid's row.
    void mudaDaLista(MudancaAgenda m);
    void REMARCARClick();
    void lblSalvarClick();
    void lblFecharClick();

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    QWidget *criaCalendario();
    QWidget *criaListagem();
    QWidget *criaDetalhes();
    void modo(ModoAgenda m);
    void mostra(const std::optional<Agendamento> &agenda);
    void mostraCliente(qint64 codcli);
    void regraFoto();
    void reexecutaLista();
    std::optional<qint64> codigoDaLinha() const;
    // While a row is typed the list's rows are not opened: the user is told and true comes back.
    bool recusaSeEditando();
    // The grid's row made the current appointment; false when there is none to open.
    bool posicionaNaLinha();
    void abreDaLista(bool mostraDetalhes);
    void mudaStatus(MudancaAgenda m);

    QDate m_hoje;
    ModoAgenda m_modo = ModoAgenda::Consulta;
    std::optional<Agendamento> m_atual;
    std::optional<Agendamento> m_edicao; // the row being typed: a new one or the current one
    std::optional<qint64> m_remarcando;  // the row the reschedule panel moves
    std::optional<FiltroAgenda> m_ultimaBusca; // none: the list is the calendar day's
    Row m_cliente;
    QString m_pastaFotos;
    QString m_foto;
};
