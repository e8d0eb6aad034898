#pragma once

#include "ContaEmail.h"

#include <QDialog>
#include <QSqlQuery>
#include <QVariantList>
#include <initializer_list>

class QFrame;
class QAbstractButton;
class QPushButton;

// The button bar of the register windows.
struct BarraCadastro {
    QPushButton *btnNovo;
    QPushButton *btnAlterar;
    QPushButton *btnSalvar;
    QPushButton *btnCancelar;
    QPushButton *btnSair;
};

// The frame of nearly every window: a button bar on top (Panel1), a work area (Panel2),
// Enter as Tab, F7 for the product search and ESC clicking the window's exit button.
class TfrmModelo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmModelo(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    // The mail account prepared for the support address.
    ContaEmail EnviarMail;

    void ConfiguraEmail();

protected:
    // Lays out the register windows' bar (Novo, Editar, Salvar, Cancelar, Sair [ESC]) in
    // Panel1; ESC clicks its Sair.
    BarraCadastro criaBarraCadastro();
    // Lays the buttons left to right in Panel1, the rest of the bar left empty.
    void poeNaBarra(std::initializer_list<QPushButton *> botoes);
    // The button that ESC clicks ("Sair [ESC]").
    void setBotaoSair(QAbstractButton *botao) { m_botaoSair = botao; }
    // Windows that give F7 a meaning of their own switch the product search off.
    void setF7AbreConsulta(bool abre) { m_f7AbreConsulta = abre; }

    void keyPressEvent(QKeyEvent *event) override;
    // What F7 does in every base window that keeps it: the product search.
    void abreConsultaProdutos();

private:
    QAbstractButton *m_botaoSair = nullptr;
    bool m_f7AbreConsulta = true;
};
