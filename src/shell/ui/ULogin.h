#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;
class Database;
struct Sessao;

// The login window: name (login or user code) and password.
class TLogin : public QDialog {
    Q_OBJECT
public:
    TLogin(Database &db, Sessao &sessao, QWidget *parent = nullptr);

    QLineEdit *ValorNome = nullptr;
    QLineEdit *ValorSenha = nullptr;
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Cancelar
    QLabel *lblSite = nullptr;       // the maker's web address
    QLabel *lblTelefone = nullptr;   // and telephone

    // Set when a disabled user tried to log in: the run ends.
    bool naoAutorizado() const { return m_naoAutorizado; }

public slots:
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Database &m_db;
    Sessao &m_sessao;
    bool m_naoAutorizado = false;
    QPixmap m_fundo; // the background picture, when the settings name one that loads
    bool m_entrando = false;
};
