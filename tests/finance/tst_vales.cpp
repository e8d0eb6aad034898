/*
 * Exercises the employee-voucher code. incluiVale writes a vale row together with an already paid
 * contaspagar row, and quitaVale settles the voucher once by writing a settled contasreceber row
 * and marking the voucher paid. The recusa functions turn down bad fields before anything is
 * written. init calls montaLojaFinanceiro before every slot, and each slot's row counts assume it
 * begins with no vouchers. Concurrent stations are simulated through emParalelo,
 * resultadosEmParalelo and depoisDaOutraEstacao, and falhaEmCadaComando fails each command on the
 * three tables in turn to show that nothing is left half written.
 */
#include "Database.h"
#include "Estacoes.h"
#include "Falhas.h"
#include "Funcionarios.h"
#include "GraficosVendas.h"
#include "LojaFinanceiro.h"
#include "TestMain.h"
#include "Vales.h"

#include <QTest>

// Employee vouchers: the voucher and its paid payable together, the repayment's settled
// receivable and the voucher's settlement together, once.
class TestVales : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void voucherPaidOutAndBack();
    void fieldChecks_data();
    void fieldChecks();
    void emptyFieldsAndParametersWriteNothing();
    void settledOnceFromTwoStations();
    void aVoucherNeverNamesADeletedEmployee();
    void openVoucherLists();
    void allOrNothing();

private:
    NovoVale vale(const QString &valor = QStringLiteral("150,00")) const;
    std::unique_ptr<DbFixture> fx;
    // The user code, the user name and the till passed to every include and settle; they come back
    // as codusur 3 and nomeusur ANA, and as codcaixa 4 and codusurbaixa 3.
    const QuemVale quem{QStringLiteral("3"), QStringLiteral("ANA"), QStringLiteral("4")};
    // The tables whose commands falhaEmCadaComando makes fail one at a time.
    const QStringList tabelas{QStringLiteral("vale"), QStringLiteral("contaspagar"), QStringLiteral("contasreceber")};
};

void TestVales::initTestCase()
{
    fx = std::make_unique<DbFixture>();
}

void TestVales::init()
{
    montaLojaFinanceiro(*fx);
}

NovoVale TestVales::vale(const QString &valor) const
{
    // Employee 21, a due date, an amount typed with a comma and the history text; the slots change
    // single fields of this voucher so that exactly one check is hit.
    return NovoVale{QStringLiteral("21"), QStringLiteral("15/03/2025"), valor, QStringLiteral("ADIANTAMENTO")};
}

void TestVales::voucherPaidOutAndBack()
{
    // The doubled quote stores an apostrophe in the name, and it must reach the history texts of
    // the payable and the receivable unchanged.
    fx->db().execute(QStringLiteral("UPDATE cadfunc SET nome = 'JOÃO D''ÁVILA' WHERE codfunc = 21"));
    const qint64 k = incluiVale(fx->db(), vale(), quem, hojeFinanceiro);
    const Row v = leVale(fx->db(), k).value();
    // The fields are joined into one string so that a single comparison reports them all; 150,00
    // is stored as 150, and the voucher starts unpaid under account 2.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(v.text("codfunc"), v.text("valor"), v.text("quitado"), v.text("codconta"), v.text("codusur"),
                      v.text("nomeusur"), v.text("historico")),
             QStringLiteral("21 150 N 2 3 ANA ADIANTAMENTO"));
    QCOMPARE(v.value("dtvale").toDate(), hojeFinanceiro);
    const Row p = fx->db().row(QStringLiteral("SELECT * FROM contaspagar")).value();
    // The payable is written already paid at its full value, on the till given by quem, with the
    // employee's name in its history.
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8|%9")
                 .arg(p.text("codfunc"), p.text("valor"), p.text("vlpago"), p.text("moeda"), p.text("codconta"),
                      p.text("quitado"), p.text("codcaixa"), p.text("codusurbaixa"), p.text("historico")),
             QStringLiteral("21 150 150 1 7 S 4 3|LANÇAMENTO REF. VALE DO FUNCIONARIO JOÃO D'ÁVILA"));
    QCOMPARE(p.value("dtpagamento").toDate(), hojeFinanceiro);
    // The inclusion search matches the name as literal text, so '%' finds nothing; the new voucher
    // is listed both as open and as waiting to be settled.
    QCOMPARE(valesEmAberto(fx->db(), QStringLiteral("JOÃO")).tamanho(), 1);
    QCOMPARE(valesEmAberto(fx->db(), QStringLiteral("%")).tamanho(), 0);
    QCOMPARE(valesAQuitar(fx->db()).tamanho(), 1);

    quitaVale(fx->db(), k, quem);
    // Settling writes one receivable that is already settled and mirrors the payable's amount,
    // currency, account, till and history.
    const Row r = fx->db().row(QStringLiteral("SELECT * FROM contasreceber")).value();
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7|%8")
                 .arg(r.text("codfunc"), r.text("vltotal"), r.text("vlliq"), r.text("moeda"), r.text("codconta"),
                      r.text("acertado"), r.text("codcaixa"), r.text("historico")),
             QStringLiteral("21 150 150 1 7 S 4|LANÇAMENTO REF. VALE DO FUNCIONARIO JOÃO D'ÁVILA"));
    QCOMPARE(r.value("dtquitacao").toDate(), hojeFinanceiro);
    // Money paid back is no sale: the sales by tender of the day leave it out.
    QVERIFY(r.isNull(QStringLiteral("moedaorig")));
    QCOMPARE(vendasPorTipoPagamento(fx->db(), hojeFinanceiro, hojeFinanceiro).tamanho(), 0);
    const Row quitado = leVale(fx->db(), k).value();
    QCOMPARE(quitado.text("quitado") + quitado.text("codusurbaixa") + quitado.text("nomeusurbaixa"), QStringLiteral("S3ANA"));
    QCOMPARE(quitado.value("dtpagamento").toDate(), hojeFinanceiro);
    QCOMPARE(valesEmAberto(fx->db(), QStringLiteral("JOÃO")).tamanho(), 0);
    QCOMPARE(valesAQuitar(fx->db()).tamanho(), 0);
    // A second settlement of the same voucher is refused with a Recusa and leaves the single
    // receivable as it was.
    try {
        quitaVale(fx->db(), k, quem);
        QFAIL("quitado de novo");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Esse vale já foi quitado."));
    }
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);

    // 12,50 goes into both statements as 12.5.
    const qint64 j = incluiVale(fx->db(), vale(QStringLiteral("12,50")), quem, hojeFinanceiro);
    quitaVale(fx->db(), j, quem);
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("valor = 12.5 AND vlpago = 12.5")), 1);
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vltotal = 12.5 AND vlliq = 12.5")), 1);
}

void TestVales::fieldChecks_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // A due date may be today but not earlier; an impossible day is named in its message, and text
    // that is not a full date gets the plain request for a due date.
    QTest::newRow("due today") << "dtvenc" << "15/03/2025" << "";
    QTest::newRow("due yesterday") << "dtvenc" << "14/03/2025"
                                   << "Por favor, informe um vencimento que seja maior ou igual à data atual";
    QTest::newRow("due 31/02/2025") << "dtvenc" << "31/02/2025" << "'31/02/2025' não é uma data válida";
    QTest::newRow("no due date") << "dtvenc" << "1/1" << "Por favor, informe um vencimento";
    QTest::newRow("employee 99") << "codfunc" << "99"
                                 << "Funcionário inexistentente, por favor, verifique se digitou corretamente o código dele.";
    // A code with letters in it gets the same message as an unknown code; rows that expect 'Valor'
    // only need the message to contain that word.
    QTest::newRow("employee 21a") << "codfunc" << "21a"
                                  << "Funcionário inexistentente, por favor, verifique se digitou corretamente o código dele.";
    QTest::newRow("value abc") << "valor" << "abc" << "Valor";
    QTest::newRow("value 1,2,3") << "valor" << "1,2,3" << "Valor";
    QTest::newRow("value 0") << "valor" << "0" << "Valor";
    QTest::newRow("value 12,5") << "valor" << "12,5" << "";
}

void TestVales::fieldChecks()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    NovoVale v = vale();
    // The comma operator first sets the one field under test on v and then runs only the matching
    // check. So r is that check's verdict, and v differs from a good voucher in that field alone.
    const std::optional<Recusa> r = campo == QLatin1String("dtvenc")    ? (v.dtvenc = texto, recusaVencimentoVale(texto, hojeFinanceiro))
                                    : campo == QLatin1String("codfunc") ? (v.codfunc = texto, recusaFuncionarioVale(fx->db(), texto))
                                                                        : (v.valor = texto, recusaValorVale(texto));
    // A passing check must return nothing; a refusing check must have its refusal repeated word
    // for word by incluiVale, with no vale or payable row left behind.
    QCOMPARE(r.has_value(), !mensagem.isEmpty());
    if (!r)
        return;
    QVERIFY2(r->mensagem == mensagem || (mensagem == QLatin1String("Valor") && r->mensagem.contains(mensagem)),
             qPrintable(r->mensagem));
    try {
        incluiVale(fx->db(), v, quem, hojeFinanceiro);
        QFAIL("aceito");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, r->mensagem);
    }
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 0);
}

void TestVales::emptyFieldsAndParametersWriteNothing()
{
    NovoVale v = vale();
    // A history made only of spaces counts as empty: incluiVale gives the general
    // highlighted-fields message, while each field check called with empty text has its own
    // request.
    v.historico = QStringLiteral("  ");
    try {
        incluiVale(fx->db(), v, quem, hojeFinanceiro);
        QFAIL("aceito");
    } catch (const Recusa &e) {
        QCOMPARE(e.mensagem, QStringLiteral("Por favor, verifique os campos em destaques e veja se estão preenchidos"));
    }
    QCOMPARE(recusaHistoricoVale(QString())->mensagem, QStringLiteral("Por favor, digite um histórico"));
    QCOMPARE(recusaValorVale(QString())->mensagem, QStringLiteral("Por favor, informe um valor para o vale"));
    QCOMPARE(recusaFuncionarioVale(fx->db(), QString())->mensagem, QStringLiteral("Por favor, selecione um funcionário"));
    // With the voucher account parameter cleared, incluiVale refuses with the parameters message
    // and writes neither table.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavale = NULL"));
    try {
        incluiVale(fx->db(), vale(), quem, hojeFinanceiro);
        QFAIL("aceito");
    } catch (const Recusa &e) {
        QVERIFY(e.mensagem.startsWith(QStringLiteral("Por favor, verifique os seguintes paramentros no sistemas")));
    }
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 0);
}

void TestVales::settledOnceFromTwoStations()
{
    const qint64 k = incluiVale(fx->db(), vale(), quem, hojeFinanceiro);
    // Four stations settle the same voucher at once. Each Recusa is rethrown as a runtime_error so
    // that its text lands in erros, where an empty string stands for a station that succeeded.
    const QStringList erros = emParalelo(fx->settings(), 4, [&](Database &db, int) {
        try {
            quitaVale(db, k, quem);
        } catch (const Recusa &r) {
            throw std::runtime_error(r.mensagem.toStdString());
        }
    });
    // Exactly one station wins and the other three see the already-settled refusal, leaving one
    // receivable and one paid voucher.
    QCOMPARE(erros.count(QString()), 1);
    QCOMPARE(erros.count(QStringLiteral("Esse vale já foi quitado.")), 3);
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
    QCOMPARE(fx->count(QStringLiteral("vale"), QStringLiteral("quitado = 'S'")), 1);
}

void TestVales::aVoucherNeverNamesADeletedEmployee()
{
    const QString gone =
        QStringLiteral("Funcionário inexistentente, por favor, verifique se digitou corretamente o código dele.");
    const QString kept = QStringLiteral("Não posso excluir: existem vales em aberto desse funcionário");
    NovoVale v = vale();
    v.codfunc = QStringLiteral("22");
    // Counts vouchers and payables that name an employee no longer in cadfunc; it must stay at
    // zero.
    const auto orfaos = [&] {
        return fx->count(QStringLiteral("vale"), QStringLiteral("codfunc NOT IN (SELECT codfunc FROM cadfunc)")) +
               fx->count(QStringLiteral("contaspagar"), QStringLiteral("codfunc NOT IN (SELECT codfunc FROM cadfunc)"));
    };
    // The delete is written but not yet committed when the voucher checks the employee.
    QCOMPARE(depoisDaOutraEstacao(
                 fx->settings(), [&](Database &db) { excluiFuncionario(db, 22); },
                 [&](Database &db) { incluiVale(db, v, quem, hojeFinanceiro); }),
             gone);
    QCOMPARE(fx->count(QStringLiteral("vale")) + fx->count(QStringLiteral("contaspagar")), 0);

    // Whichever station goes first, the voucher and its payable exist exactly while he does.
    for (int volta = 0; volta < 5; ++volta) {
        // Each round starts with no vouchers or payables and with employee 22 present again;
        // INSERT IGNORE keeps the row if it already exists.
        fx->db().execute(QStringLiteral("DELETE FROM vale"));
        fx->db().execute(QStringLiteral("DELETE FROM contaspagar"));
        fx->db().execute(QStringLiteral("INSERT IGNORE INTO cadfunc (codfunc, nome) VALUES (22, 'PAULO')"));
        const QStringList r = resultadosEmParalelo(fx->settings(), 2, [&](Database &db, int estacao) {
            if (estacao == 0)
                incluiVale(db, v, quem, hojeFinanceiro);
            else
                excluiFuncionario(db, 22);
        });
        const int ficou = fx->count(QStringLiteral("cadfunc"), QStringLiteral("codfunc = 22"));
        // Station 0 includes and station 1 deletes. If the employee survived, the include went
        // through and the delete was refused; otherwise the include was refused and the delete
        // succeeded.
        QCOMPARE(r, ficou ? QStringList({QString(), kept}) : QStringList({gone, QString()}));
        QCOMPARE(fx->count(QStringLiteral("vale")), ficou);
        QCOMPARE(fx->count(QStringLiteral("contaspagar")), ficou);
        QCOMPARE(orfaos(), 0);
    }
}

void TestVales::openVoucherLists()
{
    // Inserts straight into vale without going through incluiVale, so the lists can be probed with
    // rows whose paid flag and payment date disagree.
    const auto vale = [&](int codfunc, const QDate &venc, const QVariant &pagamento, const char *quitado) {
        return fx->insert(QStringLiteral("vale"), {{"codfunc", codfunc}, {"dtvale", hojeFinanceiro}, {"dtvenc", venc},
                                                   {"valor", 10.0}, {"dtpagamento", pagamento}, {"quitado", quitado}});
    };
    const qint64 a = vale(21, QDate(2025, 3, 20), QVariant(), "N");
    const qint64 b = vale(21, QDate(2025, 3, 16), QVariant(), "N");
    const qint64 c = vale(22, QDate(2025, 3, 18), QVariant(), "N");
    // Each of these two rows has only one of the two paid markers, so each appears in just one of
    // the lists below.
    const qint64 soQuitado = vale(21, QDate(2025, 3, 17), QVariant(), "S");      // set paid without a date
    const qint64 soData = vale(21, QDate(2025, 3, 19), hojeFinanceiro, "N");     // a date but not set paid
    const auto chaves = [](const Tabela &t) {
        QList<qint64> l;
        for (int i = 0; i < t.tamanho(); ++i)
            l << t.valor(i, QStringLiteral("codvale")).toLongLong();
        return l;
    };
    // The inclusion window: no payment date, names beginning with the text, earliest due first.
    QCOMPARE(chaves(valesEmAberto(fx->db(), QStringLiteral("PED"))), QList<qint64>({b, soQuitado, a}));
    // Voucher c shows up only under the wider prefix 'P', and an empty search text returns nothing
    // at all.
    QCOMPARE(chaves(valesEmAberto(fx->db(), QStringLiteral("P"))), QList<qint64>({b, soQuitado, c, a}));
    QVERIFY(chaves(valesEmAberto(fx->db(), QStringLiteral("SILVA"))).isEmpty());
    QVERIFY(chaves(valesEmAberto(fx->db(), QString())).isEmpty());
    // The settlement window: not set paid, latest due first.
    QCOMPARE(chaves(valesAQuitar(fx->db())), QList<qint64>({a, soData, c, b}));
}

void TestVales::allOrNothing()
{
    // Each run fails one command and must leave no partial write; after all the runs the include
    // and then the settlement have each taken effect exactly once.
    const ResultadoFalhas inclusao =
        falhaEmCadaComando(fx->db(), tabelas, [&] { incluiVale(fx->db(), vale(), quem, hojeFinanceiro); });
    QVERIFY2(inclusao.defeitos.isEmpty(), qPrintable(inclusao.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("vale")), 1);
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 1);
    const qint64 k = fx->db().scalar(QStringLiteral("SELECT codvale FROM vale")).toLongLong();
    const ResultadoFalhas quitacao = falhaEmCadaComando(fx->db(), tabelas, [&] { quitaVale(fx->db(), k, quem); });
    QVERIFY2(quitacao.defeitos.isEmpty(), qPrintable(quitacao.defeitos.join(QLatin1Char('\n'))));
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 1);
    QCOMPARE(fx->count(QStringLiteral("vale"), QStringLiteral("quitado = 'S'")), 1);
}

TALISCAR_TEST(TestVales)
#include "tst_vales.moc"
