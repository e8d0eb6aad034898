#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <utility>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class QTimer;
class Conexao;
class GraficoMetas;
struct Sessao;

// The main window: button bar, menus, status bar and the actions that open every feature,
// each enabled by the logged-in user's profile.
class TfrmPincipal : public QMainWindow {
    Q_OBJECT
public:
    TfrmPincipal(Conexao &conexao, Sessao &sessao, QWidget *parent = nullptr);

    // Creation steps that need the database; false when the run must end (the message was shown).
    bool FormCreate();
    // The login at start-up or after a logoff; false when the run must end.
    bool mostraLogin();

    QAction *action(const QString &nome) const { return m_acoes.value(nome); }
    // Re-evaluates every action against the logged-in user's row.
    void atualizaAcoes();
    // Runs an action as its menu item or button would.
    void executaAcao(const QString &nome);

    QLabel *lblVersao = nullptr;
    QLabel *lblBemVindo = nullptr;
    QToolButton *btnLogoff = nullptr;
    QToolButton *btnSair = nullptr;
    QToolButton *btnReposicao = nullptr;
    QToolButton *btnCarrossel = nullptr;
    QToolButton *btnClienteXPlaca = nullptr;
    QToolButton *AdvGlowButton9 = nullptr;
    QAction *Logoff1 = nullptr;
    QAction *Sair1 = nullptr;
    QLabel *painel(int i) const { return m_painel[i]; }

    // The salesperson goals panel. Whether it is meant to be shown is recorded in the left
    // position of btnExibirMetas: PosicaoMetasExibidas, PosicaoMetasOcultas, or its design
    // position before the first login.
    static constexpr int PosicaoMetasExibidas = 769;
    static constexpr int PosicaoMetasOcultas = 1;
    static constexpr int PosicaoMetasInicial = 874;
    QToolButton *btnExibirMetas = nullptr;  // "Ocultar Painel"
    QToolButton *btnExibirMetas1 = nullptr; // "Exibir Painel"
    // The panel itself (frames, labels, picture and chart) is made the first time it is shown:
    // until then these are null.
    QToolButton *AdvOfficeImage1 = nullptr; // the picture on pnlPedidos; a click refreshes
    QFrame *pnlPedidos = nullptr;
    QFrame *pnlVendaDia = nullptr;
    QFrame *pnlMetaDia = nullptr;
    QFrame *pnlMetaDiaAtingido = nullptr;
    QFrame *pnlMetaSemana = nullptr;
    QFrame *pnlMetaSemanaAtingido = nullptr;
    QFrame *pnlMetaMensal = nullptr;
    QFrame *pnlMetaMesAtingida = nullptr;
    QFrame *pnlPendentes = nullptr;
    QFrame *pnlTitulo = nullptr;
    GraficoMetas *CharMetas = nullptr;
    QLabel *lblQtPedidos = nullptr;
    QLabel *lblVendasDoDia = nullptr;
    QLabel *lblMetaDia = nullptr;
    QLabel *lblMetadiaAtingido = nullptr;
    QLabel *lblMetaSemana = nullptr;
    QLabel *lblMetaSemanaAtingido = nullptr;
    QLabel *lblMetaMensal = nullptr;
    QLabel *lblMetaDoMesAtingido = nullptr;
    QLabel *lblPedidoPendente = nullptr;
    // Every 5 s, for a user whose employee earns commission: the next unread message.
    QTimer *tmMensagem = nullptr;

    // Shows or hides the goals panel; when shown, refills it for the employee.
    void AtualizaPainelMetas(bool exibir, const QString &codFuncionario);
    // The menus, the buttons' pictures and the style sheets are made at the window's first show,
    // as nothing shows them before; true once they are.
    bool completa() const { return m_completa; }
    void setVisible(bool visible) override;
    // Pops up the employee's first unread message, if any.
    void VerificaMensagens();

public slots:
    void btnSairClick();
    void Logoff1Click();
    void btnReposicaoClick();
    void btnExibirMetas1Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void criaAcoes();
    void criaMenus();
    QWidget *criaBarraBotoes();
    QWidget *criaPainelEsquerdo();
    QWidget *criaFundo();
    void criaBotoesMetas(QWidget *fundo);
    void criaPainelMetas();
    void completaJanela();
    void tmMensagemTimer();
    // False when the run must end.
    bool aplicaLogin();
    void FormActivate();
    QMenu *menuComAcoes(QMenu *pai, const QString &titulo, const QStringList &nomes, bool oculto = false);

    Conexao &m_conexao;
    Sessao &m_sessao;
    QHash<QString, QAction *> m_acoes;
    // The bar's and the panel buttons' pictures, put on at the first show (QStyle::StandardPixmap).
    QList<std::pair<QToolButton *, int>> m_icones;
    // The window's style sheets, also put on at the first show: the login window comes first and
    // shows sooner without them.
    QList<std::pair<QWidget *, QString>> m_estilos;
    QWidget *m_fundo = nullptr;
    bool m_completa = false;
    QLabel *m_painel[4] = {};
    bool m_verificandoMensagens = false; // a look for messages, its pop-up or its error is open
    QTimer *Timer1 = nullptr;
    QString m_dataHoraPrograma;
};

// For the windows the main window opens. The running main window, if any.
TfrmPincipal *janelaPrincipal();
// The goals panel refilled when it is meant to be shown (`atualizaPainelMetasSeExibido` of the
// window registry calls it).
void atualizaMetasDaPrincipal();
