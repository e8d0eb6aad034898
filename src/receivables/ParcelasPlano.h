#pragma once

#include "Money.h"
#include "Numero.h"
#include "Recusa.h"
#include "Row.h"
#include "Tabela.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// The plan lines (`cadformapag`) that the installment, conciliation and exchange windows build:
// the tender rules, the split of an amount into installments, their due dates and numbers, the
// lines' totals and the questions an entry asks. Every window of plans writes its lines here.

// How a tender kind (`cadmoeda.tipo`) is taken in a plan.
struct RegraMoeda {
    enum class Vencimento { HojeFixo, Hoje, Livre };
    QString tipo;
    bool semCadastro = false;      // offered to a customer without CPF and CNPJ
    bool recusaConsumidor = false; // refused for the walk-in customer
    bool documento = false;        // DOCUMENTO
    bool autorizacao = false;      // AUTORIZAÇÃO
    bool cheque = false;           // Nº CHEQUE and Nº BANCO
    bool nossoNumero = false;      // NOSSO NUMERO
    Vencimento vencimento = Vencimento::Livre;
    bool financiada = false;       // counted against the customer's credit limit
};
// The rule of a kind; an unknown kind takes none of the fields and a free due date.
const RegraMoeda &regraMoeda(const QString &tipo);

// The walk-in customer's refused kinds ("Não é possível receber esse tido de pagamento para o
// cliente CONSUMIDOR."). Throws Recusa.
void confereConsumidor(Database &db, const RegraMoeda &regra, qint64 codcli);
// The conciliations and the exchange refuse the walk-in customer bordereaux ("BD") as well.
void confereConsumidorConciliacao(Database &db, const RegraMoeda &regra, qint64 codcli);

// The plan a line belongs to: the order, and the kind of plan (1 installments or conciliation,
// 2 tender exchange).
struct Plano {
    qint64 numped = 0;
    int tipo = 1;
};

// One line as written.
struct LinhaPlano {
    int parcela = 1;
    QDate dtvencimento;
    qint64 codmoeda = 0;
    QString forma; // the tender's name
    Money valor;
    double txadministrativa = 0;
    QString documento = QStringLiteral("0");
    QString autorizacao = QStringLiteral("0");
    QString NumCheque = QStringLiteral("0");
    QString NumBanco = QStringLiteral("0");
    QString NossoNumero = QStringLiteral("0");
    std::optional<qint64> codfilial; // none: the column keeps its default
    qint64 codbanco = 1;
    std::optional<Money> vlbruto;    // none: the column keeps its default
    Money vldesconto;
    double percdesconto = 0;
};

// The amount split into n installments: each is V / n rounded to cents (half away from zero), the
// last V − (n − 1) × each. When rounding up would leave the last at 0,00 or below, each is cut
// to cents instead and the last takes the rest. Refuses n outside 1..12 and an installment under
// a cent ("O valor não pode ser dividido em N parcelas de pelo menos um centavo.").
QList<Money> divideValor(Money valor, int n);

// Due dates of an entry typed with date d: one installment on d; several a month apart from d
// (the first one month after it), each step from the previous date with its day clamped to the
// month's end. A date that falls on a Sunday is stored on the Monday; the steps go on from the
// Sunday.
QList<QDate> vencimentosPlano(const QDate &d, int n);
QDate foraDoDomingo(const QDate &d);

// "VALOR A PARCELAR": above 0.
RegraNumero regraValorParcelar();

// One entry of the installment window: V in n installments from date d in one tender.
struct EntradaPlano {
    Plano plano;
    qint64 codmoeda = 0;
    Money valor;
    int qt = 1;
    QDate vencimento;
    QString documento = QStringLiteral("0");
    QString autorizacao = QStringLiteral("0");
    QString NumCheque = QStringLiteral("0");
    QString NumBanco = QStringLiteral("0");
    QString NossoNumero = QStringLiteral("0");
    qint64 codbanco = 1;
    qint64 codfilial = 0;
    qint64 codcli = 0; // the plan's customer, for the walk-in and limit rules
    // The pending total the installment plan starts from: each entry is written only while it
    // is still pending ("Este lançamento não está mais pendente. Atualize a lista.").
    std::optional<qint64> pendente;
};

// The tender row; refuses a tender that does not exist.
Row moedaDoPlano(Database &db, qint64 codmoeda);
// The fee a line copies from its tender row (`moeda`, `txadministrativa`); a fee outside
// 0..100 % is refused (recusaTaxaMoeda) before the line is written.
double taxaDaMoeda(const Row &moeda);

// The checks of an entry before anything is written, in the window's order: the tender's fee
// (taxaDaMoeda), the walk-in customer's refused kinds ("Não é possível receber esse tido de pagamento para o cliente
// CONSUMIDOR."), a card's DOCUMENTO and AUTORIZAÇÃO of at least 5 characters, Nº CHEQUE and
// Nº BANCO in digits, the credit limit (verificaLimiteCredito), a cheque's bank in `bancos` ("O
// banco informado não existe.", field "NumBanco": the window opens the bank list) and a points
// line within the customer's points less the plan's points lines (confereSaldoPontos): an
// installment plan counts saldoPontosPlano, the tender exchange saldoPontosTroca. Throws Recusa.
void confereEntrada(Database &db, const EntradaPlano &e);

// Whether the typed code (digits only) is a bank of `bancos`; its refusal.
bool bancoExiste(Database &db, const QString &codigo);
Recusa recusaBanco();

// The lines of the entry (split, dates, numbers), worked out from what is stored now. In an
// installment plan or a conciliation (kind 1) a cash, points or "PX" line is due today whatever
// date was typed; the exchange keeps every typed date.
QList<LinhaPlano> linhasDaEntrada(Database &db, const EntradaPlano &e);

// Writes an entry's lines, all or nothing, after the plan's lock (travaPlano), the pending
// total still pending and the checks again. Returns the lines' keys.
QList<qint64> GeraParcelas(Database &db, const EntradaPlano &e);

// The discount panel: with V the amount and p the tender's percent, the discount shown is
// V × p / (100 − p) and the line's net amount V − that discount, in cents.
struct DescontoMoeda {
    Money bruto;    // VALOR DA PARCELA
    Money desconto; // VALOR DO DESCONTO (shown)
    Money liquido;  // VALOR COM DESCONTO, in cents
    double percentual = 0;
};
// Refuses a percent that leaves no net amount of a cent or more.
DescontoMoeda calculaDesconto(Money valor, double percdesconto);
// The discounted line: one line of net amount, gross V and discount V − net, numbered after the
// lines of the same tender and authorisation, its date off Sunday; the walk-in rule only.
qint64 insereParcelaDescontada(Database &db, const EntradaPlano &e);

// The lock every writer of a plan's lines takes first: the order's (travaPedidoCaixa) where the
// plan has one; the lines of stand-alone titles (order 0) take their own turn instead.
void travaPlano(Database &db, const Plano &plano);

// Writes lines as given (the conciliation and exchange windows' own lines), all or nothing; each
// takes its tender's fee (taxaDaMoeda), and a conciliation's cash and points lines are due today.
QList<qint64> insereLinhasPlano(Database &db, const Plano &plano, const QList<LinhaPlano> &linhas);

// The plan's lines by due date; as a list for the window's grid.
QList<Row> linhasPlano(Database &db, const Plano &plano);
Tabela tabelaLinhasPlano(Database &db, const Plano &plano);
// The pending total a plan starts from, read afresh with its customer's name; nothing when it is
// no longer pending.
std::optional<Row> pendenteDoPlano(Database &db, qint64 codrec);
// The order's payment breakdown from the counter ("FORMA DE PAGAMENTO DO PEDIDO").
Tabela formasDoPedido(Database &db, qint64 numped);
// The shop's accounts and cash boxes ("BANCO"), by code.
Tabela contasDoPlano(Database &db);
// Changes a line's due date and documents only (never its amount or tender). A line deleted
// meanwhile is refused.
struct EdicaoLinha {
    QDate dtvencimento;
    QString NumCheque, NumBanco, documento, autorizacao;
};
void editaLinhaPlano(Database &db, qint64 codforma, const EdicaoLinha &e);
// Deletes one line; false when it was already gone.
bool excluiLinhaPlano(Database &db, qint64 codforma);
// Drops the whole plan.
void excluiPlano(Database &db, const Plano &plano);

// The totals panel: lines, Σ valor, Σ discounts and the balance T − Σ valor − Σ discounts.
struct TotaisPlano {
    int qtde = 0;
    Money soma;
    Money descontos;
    Money saldo;
};
TotaisPlano totaisPlano(Database &db, const Plano &plano, Money total);

// How many times an entry of V asks "O valor das parcelas supera ou já iguala ao valor do pedido.
// Deseja continuar para gerar crédito?": once when the plan has lines and a balance of exactly 0,
// once more when T < V + Σ valor or the balance is below 0.
int perguntasExcesso(const TotaisPlano &t, Money total, Money valor);

// The customer's credit limit: `UsaLimCredCaixa` "S" in the branch's parameters, and the limit
// `limcred`; `financiado` is Σ of the plan's lines in financed tenders.
struct LimitePlano {
    bool ativo = false;
    Money limcred;
    Money financiado;
};
LimitePlano limitePlano(Database &db, const Plano &plano, qint64 codcli);
// An entry of V in a financed tender is refused ("Limite de Crédito Ultrapassado.") when
// financiado + V passes limcred (the limit itself may be financed); other tenders are never
// refused.
void verificaLimiteCredito(const LimitePlano &l, const RegraMoeda &regra, Money valor);
// Leaving is refused only when the plan has financed lines that pass limcred.
void verificaLimiteSaida(const LimitePlano &l);

// The tenders a plan offers: to a customer without CPF and CNPJ only the kinds taken without a
// tax number; otherwise every kind but "VB". A cash order (its own tender of kind "D") with the
// general switch `LeberarParcelamento` "S" offers only cash until a supervisor released it.
struct OfertaMoedas {
    QList<Row> moedas;      // by name
    bool pedeLiberacao = false; // the release button shows
};
OfertaMoedas moedasDoPlano(Database &db, qint64 codcli, qint64 numped, bool liberado);
// The order's own tender name ("MOEDA" of the top panel); empty when it has none.
QString moedaDoPedido(Database &db, qint64 numped);
