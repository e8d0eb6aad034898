#pragma once

#include "ContextoRecebimento.h"
#include "Money.h"
#include "Numero.h"
#include "Row.h"

#include <QDate>
#include <QString>
#include <optional>

class Database;

// Who settles, and whether the till is open as each settlement tells it.
struct QuemBaixa {
    qint64 codUsuario = 0;
    QString usuario;
    qint64 codFuncionario = 0;
    qint64 filial = 0;
    bool caixaAberto = false; // the session's `CaixaAberto` is "S"
    bool janelaCaixa = false; // the cashier window is open (its context is held)
};
QuemBaixa quemBaixaDaSessao();

// The message for a title another workstation settled first (or a repeated settlement).
QString tituloJaBaixado();

// The title as stored, read with its row locked; refused when it is gone or settled already.
// `valorVisto` (the amount the window showed) must still be the stored one.
Row tituloParaBaixa(Database &db, qint64 codrec, std::optional<Money> valorVisto = std::nullopt);

// The one guard of every settlement: the title's UPDATE runs only while it is open, and exactly
// one row must change; otherwise nothing more is written and the user is told. `atribuicoes` is
// the SET list with "?" for `valores`.
void baixaGuardada(Database &db, qint64 codrec, const QString &atribuicoes, QVariantList valores);

// The till movement of a receivable, copied from its row as it now stands ("R" as its kind).
void insereMovimentoTitulo(Database &db, qint64 codrec, const QString &entSai);

// The user must be tied to an employee, except the first user (code 1).
void confereFuncionario(const QuemBaixa &quem);

// A bank-slip title ("DS") is settled only where the parameters name the slip bank.
void confereDuplicata(const QString &tipoMoeda, const Row &parametros);

// "Receber em Mãos" and "Quitar Total": how they differ, as data.
enum class ModoBaixa { EmMaos, Total };
struct RegraBaixa {
    bool moedaOrigDinheiro;   // the tender of origin becomes cash too (in hand)
    bool mantemMoedaNaChave;  // the installation switch keeps the title's tender (total)
    bool caixaPelaSessao;     // the open till told by the session (in hand) or the cashier window
    bool reciboEmDuplicata;   // a bank-slip title gets a receipt
};
RegraBaixa regraBaixa(ModoBaixa modo);

struct PedidoBaixa {
    qint64 codrec = 0;
    ModoBaixa modo = ModoBaixa::Total;
    std::optional<qint64> banco;   // "BANCO / CAIXA DA BAIXA"
    QString cobrador = QStringLiteral("0"); // "0": no collector
    bool mantemMoeda = false;      // the installation switch of "Quitar Total"
    std::optional<Money> valorVisto; // the amount the list showed, when settled from the list
};

// Settles the title for its whole amount today, in one transaction: the guarded title update,
// the commission of a promissory order whose only receivable this title is (read after the
// update, so a title turned into cash releases nothing), the audit row and the till movement.
// Refusals: the title gone or settled ("Título já baixado por outra estação."), a bank slip
// without the parameter's slip bank, a user without an employee. Returns the receipt to print,
// or nothing ("Quitar Total" of a bank slip).
std::optional<ReciboTitulo> baixaTitulo(Database &db, const PedidoBaixa &pedido, const QuemBaixa &quem);

// Interest, arrears and fine of a late title, each a percent per 30 days pro rata per day,
// rounded to cents with ties to the even cent.
struct Encargos {
    Money valor, juros, mora, multa;
    Money total() const { return valor + juros + mora + multa; }
    Money taxas() const { return juros + mora + multa; }
};
Encargos CalculaEncargos(Money valor, int diasAtraso, Money percJuros, Money percMora, Money percMulta);
// The branch's rates as the parameter row holds them.
Encargos encargosDoTitulo(const Row &parametros, Money valor, int diasAtraso);

// "VALOR RECEBIDO" of the settlements: an amount above 0; text it cannot read is refused.
RegraNumero regraValorRecebido();
// "VALOR DO DESCONTO": 0 or more, an empty field 0.
RegraNumero regraDesconto();

// A discount above interest plus arrears needs the user's yes.
bool descontoPedeConfirmacao(Money desconto, const Encargos &e);
// A discount above the title's total with its charges would settle it for less than nothing
// owed: refused ("O desconto (…) é maior que o total a receber (…). Corrija o valor do desconto.").
void confereDescontoComJuros(Money desconto, const Encargos &e);
// The settlement with interest settles the whole title: an amount received short of the total
// less the discount would leave the rest unrecorded, so it is refused ("O valor recebido é menor
// que o total a receber (…). …"); more than that is taken as typed.
void confereRecebidoComJuros(Money recebido, Money total, Money desconto);
// The user's profile grants discounts when its `AlteraJuros` is exactly "S" (read now).
bool podeDarDesconto(Database &db, qint64 codUsuario);

struct PedidoBaixaJuros {
    qint64 codrec = 0;
    Money valorVisto;  // the title's value the window worked from
    Money desconto;
    Money recebido;    // above 0
    std::optional<qint64> banco;
};
// Settles a late title with its charges in one transaction: the value before them kept in
// `vltotal`, the amount received (not less than the total less the discount), interest and
// arrears, the discount (refused when the profile grants none, or above the total with its
// charges), the title into cash, the till movement. Returns the receipt (the title's number in five digits).
ReciboTitulo baixaComJuros(Database &db, const PedidoBaixaJuros &pedido, const QuemBaixa &quem);

struct PedidoParcial {
    qint64 codrec = 0;
    Money valorVisto;
    Money recebido;               // 0 < R < V
    qint64 moedaRecebimento = 0;  // "MOEDA RECEBIMENTO"
    std::optional<qint64> banco;
};
// Settles part of a title in one transaction: the title becomes the part received in the tender
// chosen, and the balance a new open title in the old tender pointing back to it, with its audit
// row and the till movement. Returns the new title's key and the receipt (the title's own dates).
struct ResultadoParcial {
    qint64 codRecSaldo = 0;
    ReciboTitulo recibo;
};
ResultadoParcial quitaParcial(Database &db, const PedidoParcial &pedido, const QuemBaixa &quem);
// What a part received leaves no balance to re-issue: above the title's value, the message says
// so with both values; equal to it, the balance would be zero. Nothing while a balance is left.
std::optional<QString> recusaSaldoParcial(Money valorTitulo, Money recebido);

// Applies a customer's open credit to the title, in one transaction: the credit closed (only
// while open) first, then the title lowered by it. A credit above the title is refused.
void aproveitaCredito(Database &db, qint64 codrec, qint64 codCred, const QuemBaixa &quem);
