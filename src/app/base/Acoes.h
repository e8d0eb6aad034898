#pragma once

#include "Row.h"

#include <QList>
#include <QString>
#include <optional>

// The main window's actions: what each is called, which profile column enables it and which
// window it opens.
struct Acao {
    QString nome;      // "CadCliente"
    QString caption;
    QString coluna;    // profile column that must hold "S"; empty: always enabled
    QString janela;    // window class it opens
    QString checagem;  // parameter check run before opening ("A".."E"), or empty
    QString categoria() const;
};

const QList<Acao> &acoes();
const Acao *acao(const QString &nome);

// A right (a profile's or a user's column) is granted only by exactly "S": empty, "N" or any
// other value refuses it. Every check of a right asks here.
bool direitoConcedido(const QString &valor);

// The enabled state of an action for the logged-in user's row, or nullopt when the column
// cannot be read (no row during a logoff, or no such column): then the action keeps its state.
std::optional<bool> acaoHabilitada(const std::optional<Row> &queryLogin, const QString &coluna);
// The state to apply, given the current one.
bool novoEstadoDaAcao(const Acao &acao, const std::optional<Row> &queryLogin, bool atual);

// A window that writes checks the user's right again first: unless the action's profile
// column holds "S" in the logged-in user's row, says "Usuário sem acesso" and throws Abort.
void exigeDireito(const std::optional<Row> &queryLogin, const QString &nomeAcao);

// The parameter checks some actions make before opening. Returns the message to show
// (all items listed, whichever test failed) or nothing when everything is filled.
struct FalhaParametros {
    QString mensagem;
    bool erro; // error icon; otherwise information
};
std::optional<FalhaParametros> verificaParametros(const QString &checagem, const Row &parametros,
                                                  const QString &codCaixaUsuario);
// The parameter columns the cashier action ("Caixa") will not open without.
QStringList colunasExigidasPeloCaixa();
