#pragma once

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class QTimer;
class Conexao;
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

public slots:
    void btnSairClick();
    void Logoff1Click();
    void btnReposicaoClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void criaAcoes();
    void criaMenus();
    QWidget *criaBarraBotoes();
    QWidget *criaPainelEsquerdo();
    void aplicaLogin();
    void FormActivate();
    QMenu *menuComAcoes(QMenu *pai, const QString &titulo, const QStringList &nomes, bool oculto = false);

    Conexao &m_conexao;
    Sessao &m_sessao;
    QHash<QString, QAction *> m_acoes;
    QLabel *m_painel[4] = {};
    QTimer *Timer1 = nullptr;
    QString m_dataHoraPrograma;
};
