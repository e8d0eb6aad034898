#pragma once

#include <QApplication>

class Conexao;

// The boundary of every user action: a refusal (Abort) ends it silently, a conversion error
// or a database error is shown, and a lost connection is re-established or ends the run.
class Aplicacao : public QApplication {
    Q_OBJECT
public:
    Aplicacao(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    void setConexao(Conexao *conexao) { m_conexao = conexao; }

private:
    Conexao *m_conexao = nullptr;
};

// Puts Qt's own dialogs (input boxes, the print preview, file choosers) in Brazilian Portuguese.
// Without the translations installed they stay in English.
void instalaTraducoesQt();

// Shows an exception caught at the boundary of a user action; true when the run must end.
bool trataExcecaoDaAcao(Conexao *conexao);
