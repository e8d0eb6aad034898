/*
 * Builds a test shop in the database and runs its days through the services. preenche fills two
 * branches' registers, currencies, customers, staff, accounts and products, and relogio pins the
 * server clock to a chosen day. The enums give the keys preenche writes, and small helpers map a
 * user to branch, login and employee to build the caller structs each service takes. The step
 * helpers follow the windows' order: an order from venda or ordemServico is invoiced by fatura,
 * whose pending total key is replaced by plano, and titulo finds the unpaid titles left behind.
 * preenche must run first, and relogio before any step that reads the current date.
 */
#pragma once

#include "Abastecimento.h"
#include "BaixaContasPagar.h"
#include "BaixaTitulo.h"
#include "ConclusaoPlano.h"
#include "ContasPagar.h"
#include "ContasReceber.h"
#include "CreditoAdministrador.h"
#include "Database.h"
#include "DbFixture.h"
#include "Estorno.h"
#include "Faturamento.h"
#include "FechamentoCaixa.h"
#include "FechamentoOS.h"
#include "ItensOS.h"
#include "Livros.h"
#include "OrdemServico.h"
#include "ParcelasPlano.h"
#include "Pontos.h"
#include "PrecosOS.h"
#include "Sangria.h"
#include "Vales.h"
#include "Vendas.h"

#include <QDate>
#include <QDateTime>

// A small shop with two branches and three stations: ANA and BIA at the cashier of branch 1, CAIO
// at branch 2. Its days run through the services the windows call.
struct LojaLivros {
    DbFixture *fx = nullptr;

    // Codes written as codmoeda by preenche, each with its own tipo letter ("D", "CH", "CC", …);
    // plano's lines and contaAPagar's register payment refer to them.
    enum Moeda { Dinheiro = 1, Cheque = 2, Visa = 3, Promissoria = 4, Pontos = 5, Bordero = 6 };
    // Keys written to cadcliente; Consumidor is also each branch's CodCliConsumidor.
    enum Cliente { Consumidor = 1, Maria = 10, Jose = 11, Lia = 12 };
    // codusur of the three logins; filialDe, login and funcDe map them, and any other value falls
    // through to Caio's branch, login and employee.
    enum Usuario { Ana = 21, Bia = 22, Caio = 23 };
    // Carlos is the only employee marked recebecomissao and is the salesperson or technician every
    // helper here records; the Func* codes are the cashiers' employee rows linked from cadusuario.
    enum Funcionario { Carlos = 7, Pedro = 8, FuncAna = 31, FuncBia = 32, FuncCaio = 33 };
    // Management accounts inserted by preenche; every one except ContaAluguel is named in each
    // branch's cadparametos, and ContaAluguel is the account every contaAPagar payable is booked
    // on.
    enum Conta {
        ContaVenda = 300,
        ContaTroca = 301,
        ContaAluguel = 302,
        ContaVale = 303,
        ContaCartao = 304,
        ContaCrm = 305
    };
    // Oil is sold by the litre, in fractions; only the walk's goods moves use it.
    enum Produto { Filtro = 100, Pastilha = 101, Oleo = 102 };
    // The one supplier: every currency row points to it and every payable is written against it.
    static constexpr qint64 Fornecedor = 50;

    // Wipes the fixture and rebuilds all rows, so it can run before each test and start from the
    // same state.
    static void preenche(DbFixture &fx)
    {
        // Clearing first keeps repeated calls from hitting duplicate keys on the fixed codes
        // inserted below.
        fx.clear();
        // Both branches get identical parameters (same accounts, cash currency, 3.0 interest, 2.0
        // fine) and differ only in company code, CNPJ and trade name.
        for (int filial : {1, 2}) {
            fx.insert(QStringLiteral("cadempresa"),
                      {{"codempresa", filial},
                       {"cnpj", filial == 1 ? "11.111.111/0001-11" : "22.222.222/0001-22"},
                       {"fantasia", filial == 1 ? "MATRIZ" : "FILIAL"}});
            fx.insert(QStringLiteral("cadparametos"), {{"CodFilial", filial},
                                                       {"codempresa", filial},
                                                       {"CodCliConsumidor", Consumidor},
                                                       {"FaturaPedidoCxAberto", "S"},
                                                       {"PontosPorReais", 0.10},
                                                       {"moedadinheiro", Dinheiro},
                                                       {"contavendamerc", ContaVenda},
                                                       {"codcontatroca", ContaTroca},
                                                       {"contaadmcartao", ContaCartao},
                                                       {"bancorecebimentocartao", 1},
                                                       {"ContaCRM", ContaCrm},
                                                       {"contavale", ContaVale},
                                                       {"BloqueioPagamentos", "N"},
                                                       {"PercJuros", 3.0},
                                                       {"VlMora", 0.0},
                                                       {"vlmulta", 2.0},
                                                       {"BaixaCartEncerramento", "N"},
                                                       {"BaixaCHEncerramento", "N"}});
            fx.insert(QStringLiteral("paramgerais"),
                      {{"CodFilial", filial}, {"ImpCaixaTermica", "N"}, {"ValeFechamento", "N"}});
        }
        fx.insert(QStringLiteral("cadfornec"),
                  {{"codfornec", Fornecedor}, {"fornecedor", "AUTOPECAS LTDA"}, {"fantasia", "AUTOPECAS"}});
        for (const auto &[cod, nome, tipo] :
             {std::tuple{Dinheiro, "DINHEIRO", "D"}, std::tuple{Cheque, "CHEQUE", "CH"}, std::tuple{Visa, "VISA", "CC"},
              std::tuple{Promissoria, "PROMISSORIA", "PR"}, std::tuple{Pontos, "PONTOS", "PO"},
              std::tuple{Bordero, "BORDERO", "BD"}})
            fx.insert(QStringLiteral("cadmoeda"),
                      {{"codmoeda", cod}, {"moeda", nome}, {"tipo", tipo}, {"codfornec", Fornecedor}, {"codbanco", 1}});
        // The Visa administrative rate is set by an UPDATE after the loop, since the shared insert
        // map has no such column; no other currency has one.
        fx.db().execute(QStringLiteral("UPDATE cadmoeda SET txadministrativa = 2.5 WHERE codmoeda = ?"), {Visa});
        // Bank 1 is written to both cadbanco and bancos; the currencies' codbanco, cheque lines'
        // NumBanco and the card receiving bank all point to it.
        fx.insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA DA LOJA"}});
        fx.insert(QStringLiteral("bancos"), {{"codbanco", 1}, {"banco", "BANCO DO BRASIL"}});
        for (const auto &[cod, nome] : {std::pair{Consumidor, "CONSUMIDOR"}, std::pair{Maria, "MARIA SILVA"},
                                        std::pair{Jose, "JOSE SOUZA"}, std::pair{Lia, "LIA COSTA"}})
            fx.insert(QStringLiteral("cadcliente"),
                      {{"codcli", cod}, {"cliente", nome}, {"ContaCorrente", "N"}, {"cpf", "123.456.789-09"}});
        for (const auto &[cod, nome] :
             {std::pair{ContaVenda, "VENDAS"}, std::pair{ContaTroca, "TROCAS"}, std::pair{ContaAluguel, "ALUGUEL"},
              std::pair{ContaVale, "VALES"}, std::pair{ContaCartao, "TAXA CARTAO"}, std::pair{ContaCrm, "PONTOS CRM"}})
            fx.insert(QStringLiteral("cadcontagerencial"), {{"codconta", cod}, {"descricao", nome}});
        fx.insert(QStringLiteral("cadfunc"),
                  {{"codfunc", Carlos}, {"nome", "CARLOS"}, {"recebecomissao", "S"}, {"ativo", "S"}});
        fx.insert(QStringLiteral("cadfunc"), {{"codfunc", Pedro}, {"nome", "PEDRO"}, {"ativo", "S"}});
        for (const auto &[cod, nome] :
             {std::pair{FuncAna, "CAIXA ANA"}, std::pair{FuncBia, "CAIXA BIA"}, std::pair{FuncCaio, "CAIXA CAIO"}})
            fx.insert(QStringLiteral("cadfunc"), {{"codfunc", cod}, {"nome", nome}, {"ativo", "S"}});
        // A single profile 1 that may change interest and operate the till, shared by all three
        // users.
        fx.insert(QStringLiteral("cadperfil"), {{"codperfil", 1}, {"AlteraJuros", "S"}, {"opcaixa", "S"}});
        for (const auto &[cod, login, func] :
             {std::tuple{Ana, "ANA", FuncAna}, std::tuple{Bia, "BIA", FuncBia}, std::tuple{Caio, "CAIO", FuncCaio}})
            fx.insert(QStringLiteral("cadusuario"),
                      {{"codusur", cod}, {"login", login}, {"codfunc", func}, {"FechaCaixa", "S"}, {"perfil", 1}});
        // Only Filtro and Pastilha get product rows, at 50,00 and 30,00, the same prices venda
        // types; stock starts at zero.
        for (const auto &[cod, preco] : {std::pair{Filtro, 50.0}, std::pair{Pastilha, 30.0}})
            fx.insert(QStringLiteral("cadprod"), {{"codprod", cod},
                                                  {"descricao", cod == Filtro ? "FILTRO" : "PASTILHA"},
                                                  {"punit", preco},
                                                  {"revenda", "S"},
                                                  {"qtestoque", 0.0}});
        // Points earned come from another program: 10,00 worth for Maria and Jose, 1,00 for Lia.
        for (qint64 cli : {Maria, Jose, Lia})
            fx.insert(QStringLiteral("potuacao"), {{"codcli", cli}, {"valor", cli == Lia ? 10.0 : 100.0}});
    }

    // SET TIMESTAMP fixes the session's clock, so CURRENT_DATE (read by venda) and the services'
    // own timestamps fall on the simulated day; the hour defaults to 10:00.
    static void relogio(Database &db, const QDate &dia, const QTime &hora = QTime(10, 0))
    {
        db.applySession(QStringLiteral("SET TIMESTAMP = ?"), {QDateTime(dia, hora).toSecsSinceEpoch()});
    }

    static qint64 filialDe(qint64 usuario) { return usuario == Caio ? 2 : 1; }
    static QString login(qint64 usuario) { return usuario == Ana ? "ANA" : usuario == Bia ? "BIA" : "CAIO"; }
    static qint64 funcDe(qint64 usuario) { return usuario == Ana ? FuncAna : usuario == Bia ? FuncBia : FuncCaio; }

    // Each struct is brace-initialised in its own member order, which differs between QuemFatura,
    // QuemConclui, QuemLanca and QuemPorta, so a new field in any of them needs a matching change
    // here.
    static QuemFatura quemFatura(qint64 u) { return {filialDe(u), u, login(u), 1}; }
    static QuemConclui quemConclui(qint64 u) { return {u, login(u), 1, filialDe(u)}; }
    // Sets fields by name and marks the till open and the call as coming from the till window.
    static QuemBaixa quemBaixa(qint64 u)
    {
        QuemBaixa q;
        q.codUsuario = u;
        q.usuario = login(u);
        q.codFuncionario = funcDe(u);
        q.filial = filialDe(u);
        q.caixaAberto = true;
        q.janelaCaixa = true;
        return q;
    }
    static QuemLanca quemLanca(qint64 u) { return {u, login(u), 1, filialDe(u)}; }
    static QuemPorta quemPorta(qint64 u) { return {funcDe(u), u, login(u)}; }
    static UsuarioCaixa usuarioCaixa(qint64 u) { return {u, login(u), funcDe(u)}; }

    // A counter sale of the branch of the user: the items, then finished for the customer.
    static qint64 venda(Database &db, qint64 usuario, qint64 codcli, const QList<std::pair<qint64, int>> &itens)
    {
        // The day comes from the server, so the sale is dated by the last relogio call rather than
        // the host clock.
        const QDate hoje = db.scalar(QStringLiteral("SELECT CURRENT_DATE")).toDate();
        const qint64 numped = abreVenda(db, QString::number(usuario), hoje, filialDe(usuario));
        for (const auto &[codprod, qt] : itens) {
            ItemVenda i;
            i.numped = numped;
            i.codcli = codcli;
            i.codUsuario = QString::number(usuario);
            i.codprod = QString::number(codprod);
            i.qt = QString::number(qt);
            // Prices are typed as the window takes them, with a decimal comma; any product other
            // than Filtro is typed as 30,00.
            i.preco = codprod == Filtro ? QStringLiteral("50,00") : QStringLiteral("30,00");
            // Every item is credited to Carlos whichever user sells.
            i.codfunc = QString::number(Carlos);
            incluiItemVenda(db, i);
        }
        finalizaVenda(db, numped, codcli);
        return numped;
    }

    // A service order of the branch of the user: opened, its items written, closed for the
    // customer, as the editor does.
    static qint64 ordemServico(Database &db, qint64 usuario, qint64 codcli, const QList<std::pair<qint64, int>> &itens)
    {
        // The order opens under the user, his cashier employee and his branch, passed as text as
        // the editor sends them.
        const qint64 numped = abreOS(
            db, {QString::number(usuario), QString::number(funcDe(usuario)), QString::number(filialDe(usuario))});
        for (const auto &[codprod, qt] : itens) {
            ItemOS i;
            i.numped = numped;
            i.codcli = codcli;
            // The product row is dereferenced without a check, so codprod must be one preenche (or
            // the test) inserted.
            i.produto = *db.row(QStringLiteral("SELECT * FROM cadprod WHERE codprod = ?"), {codprod});
            i.qt = qt;
            i.punit = Money::fromDoubleCents(i.produto.number(QStringLiteral("punit")));
            i.codEmpresa = filialDe(usuario);
            i.lucro = calculaLucroItem(i.produto, QStringLiteral("I"), i.punit, qt);
            // Gross and net are both punit × qt with no discount; e.g. two filters give 100,00 for
            // each, with Carlos as technician.
            i.comissao =
                comissaoItemOS(db, i.produto, qt, i.punit.times(qt), i.punit.times(qt), Money(), QString(), Carlos);
            gravaItemOS(db, i);
        }
        // Closed for the customer with no payment data, leaving the order for fatura.
        fechaOS(db, {numped, codcli, QVariant(), {}});
        return numped;
    }

    // A withdrawal's or supply's entry of the user's till, handled by Carlos.
    static DadosMovimento movimento(qint64 usuario, Money valor, const QString &historico, bool cheque = false)
    {
        // Only fills the struct; nothing is written until the caller hands it to a service.
        DadosMovimento d;
        d.codFunc = Carlos;
        d.codFuncCaixa = funcDe(usuario);
        d.valor = valor;
        d.historico = historico;
        d.cheque = cheque;
        return d;
    }

    // A payable of the supplier, due on the day, from the user's branch: paid at once in cash from
    // the register, or left open. Returns its key.
    static qint64 contaAPagar(Database &db, qint64 usuario, const QDate &dia, const QString &valor,
                              const QString &historico, bool pagaNoRegistro)
    {
        ContaPagar c;
        c.codfornec = QString::number(Fornecedor);
        // Dates and amounts go in as typed text (dd/MM/yyyy, comma decimals), as the payable
        // window sends them.
        c.dtvencimento = dia.toString(QStringLiteral("dd/MM/yyyy"));
        c.valor = valor;
        c.historico = historico;
        c.codconta = QString::number(ContaAluguel);
        c.codfilial = filialDe(usuario);
        const QuemPaga q{QString::number(usuario), login(usuario), QStringLiteral("1")};
        // The register payment uses type "D", the cash currency's tipo; without it the payable
        // stays open.
        return pagaNoRegistro ? salvaContaPagar(db, c, q, dia, PagamentoRegistro{QStringLiteral("D"), std::nullopt})
                              : salvaContaPagar(db, c, q, dia);
    }

    // Invoices the order; returns its pending total's key (0 when none was left).
    static qint64 fatura(Database &db, qint64 numped, qint64 usuario)
    {
        const ResultadoFaturamento r = btnGeraFaturamento(db, numped, quemFatura(usuario));
        // Zero pending totals are deleted before the lookup, so an order fully covered at
        // invoicing yields no row and the null scalar becomes 0.
        removePendentesZerados(db);
        return db
            .scalar(QStringLiteral("SELECT codrec FROM contasreceber WHERE numped = ? AND parcela = '0'"), {numped})
            .toLongLong();
    }

    // One line of an installment plan; the cheque number is only read for Cheque lines.
    struct Linha {
        qint64 moeda;
        Money valor;
        QDate vencimento;
        QString cheque = QStringLiteral("0");
    };
    // The plan of a pending total: its lines, then completed as the installment window does.
    // With `credito`, lines above the total leave the customer the excess as a credit.
    static QList<qint64> plano(Database &db, qint64 numped, qint64 codrec, const QList<Linha> &linhas, qint64 usuario,
                               bool credito = false)
    {
        // The plan's customer is the order's, not a parameter.
        const qint64 codcli =
            db.scalar(QStringLiteral("SELECT codcli FROM pedido WHERE numped = ?"), {numped}).toLongLong();
        // Each line goes through GeraParcelas on its own, in list order, before the plan is
        // concluded.
        for (const Linha &l : linhas) {
            EntradaPlano e;
            e.plano = {numped, 1};
            e.codmoeda = l.moeda;
            e.valor = l.valor;
            e.vencimento = l.vencimento;
            e.codfilial = filialDe(usuario);
            e.codcli = codcli;
            // Card lines need a document and authorization, cheque lines a number and bank; fixed
            // values satisfy them.
            if (l.moeda == Visa) {
                e.documento = QStringLiteral("12345");
                e.autorizacao = QStringLiteral("67890");
            }
            if (l.moeda == Cheque) {
                e.NumCheque = l.cheque;
                e.NumBanco = QStringLiteral("1");
            }
            GeraParcelas(db, e);
        }
        // Concluding replaces the pending total codrec with the plan's titles, with Carlos as
        // seller; the returned codrecs are the new titles.
        ConclusaoPlano c;
        c.plano = {numped, 1};
        c.codcli = codcli;
        c.codvendedor = Carlos;
        c.substituidos = {codrec};
        c.aceitaCredito = credito;
        return concluiPlano(db, c, quemConclui(usuario)).codrecs;
    }

    // The lowest unpaid title of that currency for the order, or 0 when none (MIN over no rows is
    // NULL).
    static qint64 titulo(Database &db, qint64 numped, qint64 moeda)
    {
        return db
            .scalar(QStringLiteral("SELECT MIN(codrec) FROM contasreceber WHERE numped = ? AND moeda = ?"
                                   " AND dtquitacao IS NULL"),
                    {numped, moeda})
            .toLongLong();
    }

    // Closes the till (the branch's, or one user's) and checks it against the cash report read
    // just before.
    static QStringList fecha(Database &db, qint64 usuario, bool porUsuario)
    {
        const std::optional<UsuarioCaixa> u = porUsuario ? std::optional(usuarioCaixa(usuario)) : std::nullopt;
        // The report must be read before encerraCaixa, since closing changes what the till report
        // shows; the same filter (branch, or branch and user) is used for both.
        const CaixaAntes antes = leCaixaAntes(db, filialDe(usuario), u);
        PedidoFechamento p;
        p.filial = filialDe(usuario);
        p.filtrarPorUsuario = porUsuario;
        p.usuario = u;
        p.quem = quemPorta(usuario);
        encerraCaixa(db, p);
        // Returns the comparison's list as confereCaixaFechado builds it.
        return confereCaixaFechado(db, antes);
    }
};
