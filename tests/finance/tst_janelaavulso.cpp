/*
 * Drives the stand-alone receivable, card control, allowance and free-receipt windows offscreen
 * against a fixture database installed as the global one, checking what each window writes. init
 * rebuilds the store and sets the parameters those windows read. It also seeds two currencies and
 * one customer, and resets the global session to a user holding the four window permissions.
 * Prompts go to a PromptsDouble that records messages and replays queued answers, and modal
 * searches are answered through noModal. Printed reports are captured in impressos instead of
 * being shown, and results are checked through row counts with SQL conditions and table
 * fingerprints.
 */
#include "Campos.h"
#include "DataBr.h"
#include "Database.h"
#include "Falhas.h"
#include "LojaFinanceiro.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UBaixaVerba.h"
#include "UControleCartoes.h"
#include "UProcAvulso.h"
#include "ULancamentoAvulsoContasReceber.h"
#include "UReciboAvulso.h"
#include "Visualizacao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The stand-alone receivables, card, allowance and free receipt windows, offscreen, on today's
// date.
class TestJanelaAvulso : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chequeTitleTypedSavedAndFound();
    void refusedSavesWriteNothing();
    void unknownCodesOpenTheirSearch();
    void cardWindowSettles();
    void allowanceAndFreeReceiptWindows();

private:
    std::unique_ptr<DbFixture> fx;
    QList<PageReport> impressos;
    // Read from the real clock, so every date here is relative to the day the tests run.
    const QDate hoje = QDate::currentDate();
    // Tables whose fingerprint must not change when the free receipt is printed.
    const QStringList tabelas{QStringLiteral("contasreceber"), QStringLiteral("contaspagar"), QStringLiteral("portador")};
};

void TestJanelaAvulso::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // Makes the fixture the database the windows use.
    setBancoDados(&fx->db());
}

void TestJanelaAvulso::init()
{
    montaLojaFinanceiro(*fx);
    fx->pinClock(QDateTime());
    // contavendamerc 5 reappears as a new title's default account. contaverbafornec 30 and
    // moedaverba 5 match the allowance row seeded in allowanceAndFreeReceiptWindows.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc = 5, contaadmcartao = 9, bancorecebimentocartao = 6,"
                                    " contaverbafornec = 30, bancorecebeverbafornec = 12, moedaverba = 5"));
    // The CNPJ set here is what the printed receipt shows on row 27.
    fx->db().execute(QStringLiteral("UPDATE cadempresa SET razaosocial = 'OFICINA MATRIZ LTDA', cnpj = '12.345.678/0001-90',"
                                    " cidade = 'SANTOS'"));
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CHEQUE"}, {"tipo", "CH"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 8}, {"moeda", "VISA"}, {"tipo", "CC"}});
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "DISTRIBUIDORA SUL"}, {"cidade", "SANTOS"}, {"uf", "SP"}});
    // sessao() is global, and refusedSavesWriteNothing changes the user and employee codes, so
    // each test starts from a fresh session.
    sessao() = Sessao();
    sessao().CodUsuarioLogado = QStringLiteral("3");
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodCaixaUsuario = QStringLiteral("4");
    sessao().CodFuncionario = QStringLiteral("21");
    sessao().CodEmpresaAtual = QStringLiteral("1");
    // Sets the four permission columns to "S" in the login row.
    Row direitos;
    for (const char *coluna : {"oplancamentoavulsocontasreceber", "opcontrolecartoes", "opbaixaverba", "oprecavulso"})
        direitos.set(QString::fromLatin1(coluna), QStringLiteral("S"));
    sessao().QueryLogin = direitos;
    impressos.clear();
    // The viewer lambda captures this, so cleanup replaces it with an empty one and no report
    // reaches a finished test.
    setVisualizadorRelatorio([this](const PageReport &r) { impressos << r; });
}

void TestJanelaAvulso::cleanup()
{
    setVisualizadorRelatorio({});
}

void TestJanelaAvulso::chequeTitleTypedSavedAndFound()
{
    PromptsDouble p;
    TfrmLancamentoAvulsoContasReceber w;
    w.show();
    QVERIFY(w.btnNovo->isEnabled() && !w.btnAlterar->isEnabled() && !w.btnSalvar->isEnabled());
    QVERIFY(!w.edtCodCli->isEnabled());
    w.btnNovo->click();
    // While a title is being typed, Excluir and Sair stay disabled until it is saved or dropped.
    QVERIFY(!w.btnNovo->isEnabled() && w.btnSalvar->isEnabled() && !w.btnExcluir->isEnabled() && !w.btnSair->isEnabled());
    // The new title starts on account 5, the contavendamerc parameter.
    QCOMPARE(w.edtCodConta->text(), QStringLiteral("5"));
    QCOMPARE(w.lblConta->text(), QStringLiteral("ALUGUEL"));
    QTest::keyClicks(w.edtCodCli, QStringLiteral("40"));
    QTest::keyClicks(w.edtValor, QStringLiteral("1250,50"));
    w.edtVencimento->setText(DataBr::format(hoje.addDays(1)));
    w.cbxMoeda->setCurrentIndex(w.cbxMoeda->findText(QStringLiteral("CHEQUE")));
    w.edtNumCheque->clear();
    QTest::keyClicks(w.edtNumCheque, QStringLiteral("ab123456"));
    QTest::keyClicks(w.edtHistorico, QStringLiteral("CHEQUE DO CLIENTE"));
    fotografa(w, QStringLiteral("TfrmLancamentoAvulsoContasReceber"));
    w.btnSalvar->click();
    QVERIFY2(p.shown.isEmpty(), qPrintable(p.lastText()));
    QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled());
    // The cheque number typed in lower case is stored upper-cased, with status CP, unsettled and
    // flagged avulso. A single portador row goes with it.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 1250.5 AND StatusCH = 'CP' AND numcheque = 'AB123456'"
                                                                       " AND dtquitacao IS NULL AND avulso = 'S'")),
             1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);

    // Found in the list by its cheque number.
    w.PageControl1->setCurrentIndex(1);
    w.rgFiltro->button(2)->click();
    QCOMPARE(w.lblPesquisa->text(), QStringLiteral("Digite o histórico desejado:"));
    // Typing is upper-cased, and "B12" finds the cheque "AB123456".
    QTest::keyClicks(w.edtPesquisa, QStringLiteral("b12"));
    QCOMPARE(w.edtPesquisa->text(), QStringLiteral("B12"));
    QCOMPARE(w.qryLista->rowCount(), 1);
    // A trailing "%" leaves no rows, so it is matched literally; Backspace then removes it.
    QTest::keyClicks(w.edtPesquisa, QStringLiteral("%"));
    QCOMPARE(w.qryLista->rowCount(), 0);
    QTest::keyClick(w.edtPesquisa, Qt::Key_Backspace);
    fotografa(w, QStringLiteral("TfrmLancamentoAvulsoContasReceber-lista"));
    // Prints the receipt for the listed title into impressos.
    w.EmitirRecibo1Click();
    QCOMPARE(impressos.size(), 1);
    bool valor = false;
    for (const PageReport::Text &t : impressos.first().texts())
        valor = valor || (t.row == 4 && t.text.trimmed() == QLatin1String("R$ 1.250,50"));
    QVERIFY(valor);
    bool cnpj = false;
    for (const PageReport::Text &t : impressos.first().texts())
        cnpj = cnpj || (t.row == 27 && t.text == QLatin1String("CNPJ: 12.345.678/0001-90"));
    QVERIFY(cnpj);

    // Chosen, edited: the value changes, no audit row is added.
    w.DBGrid1DblClick();
    QCOMPARE(w.PageControl1->currentIndex(), 0);
    QCOMPARE(w.edtValor->text(), QStringLiteral("1250,50"));
    QVERIFY(w.lblCliente->text().startsWith(QStringLiteral("DISTRIBUIDORA SUL")));
    QVERIFY(w.btnAlterar->isEnabled() && !w.btnExcluir->isEnabled());
    w.btnAlterar->click();
    QVERIFY(w.btnExcluir->isEnabled());
    w.edtValor->selectAll();
    QTest::keyClicks(w.edtValor, QStringLiteral("99,9"));
    w.btnSalvar->click();
    // The value is now 99.9 and there is still only one portador row.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("vlliq = 99.9")), 1);
    QCOMPARE(fx->count(QStringLiteral("portador")), 1);

    // Deleted after the question.
    w.PageControl1->setCurrentIndex(1);
    w.DBGrid1DblClick();
    w.btnAlterar->click();
    // The answer is queued before the click, so the delete question gets Yes.
    p.answer(Prompts::Answer::Yes);
    w.btnExcluir->click();
    QCOMPARE(fx->count(QStringLiteral("contasreceber")), 0);
    QCOMPARE(w.qryLista->rowCount(), 0);
    QVERIFY(w.btnNovo->isEnabled() && !w.btnExcluir->isEnabled());
}

void TestJanelaAvulso::refusedSavesWriteNothing()
{
    PromptsDouble p;
    TfrmLancamentoAvulsoContasReceber w;
    w.show();
    w.btnNovo->click();
    // setText bypasses any per-key filter, so the save itself must reject the letter.
    w.edtCodCli->setText(QStringLiteral("12a")); // pasted
    w.edtValor->setText(QStringLiteral("10"));
    w.chkContraApresentacao->setChecked(true);
    w.cbxMoeda->setCurrentIndex(w.cbxMoeda->findText(QStringLiteral("DINHEIRO")));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("O campo \"CÓD. CLIENTE\" aceita apenas números."));
    QVERIFY(w.btnSalvar->isEnabled()); // still typing
    // A customer search closed without a choice keeps the typed code: refused, still typing.
    w.edtCodCli->setText(QStringLiteral("99"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Cliente não cadastrado. Por favor, informe um cliente cadastrado."));
    QVERIFY(w.btnSalvar->isEnabled());
    QCOMPARE(w.edtValor->text(), QStringLiteral("10"));

    // A user without an employee code: refused, and the new title is dropped.
    w.edtCodCli->setText(QStringLiteral("40"));
    // An employee code of "0" counts as missing.
    sessao().CodFuncionario = QStringLiteral("0");
    w.btnSalvar->click();
    QVERIFY(p.lastText().startsWith(QStringLiteral("No cadastro deste usuário falta colocar o código do funcionário.")));
    // This refusal drops the new title: the buttons are back to idle and the customer field is
    // empty.
    QVERIFY(w.btnNovo->isEnabled() && !w.btnSalvar->isEnabled());
    QVERIFY(w.edtCodCli->text().isEmpty());
    QCOMPARE(fx->count(QStringLiteral("contasreceber")) + fx->count(QStringLiteral("portador")), 0);

    // User "1" saves the cash title, settled at once and so not listed.
    sessao().CodUsuarioLogado = QStringLiteral("1");
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("40"));
    w.edtValor->setText(QStringLiteral("10"));
    w.cbxMoeda->setCurrentIndex(w.cbxMoeda->findText(QStringLiteral("DINHEIRO")));
    w.btnSalvar->click();
    // Settled today on cash register 4, the session's CodCaixaUsuario. The portador row records
    // CodFunc 0 because the employee code is still "0" for user 1.
    QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("dtquitacao = CURRENT_DATE AND codcaixa = 4")), 1);
    QCOMPARE(fx->count(QStringLiteral("portador"), QStringLiteral("CodFunc = 0")), 1);
    QCOMPARE(w.qryLista->rowCount(), 0);
}

void TestJanelaAvulso::unknownCodesOpenTheirSearch()
{
    PromptsDouble p;
    TfrmLancamentoAvulsoContasReceber w;
    w.show();
    w.btnNovo->click();
    w.edtCodCli->setText(QStringLiteral("99"));
    // The handler must be registered before edtCodCliExit opens the search. Customer 40, the only
    // one seeded, is the single row.
    noModal<TfrmProcClienteAvulso>(this, [](TfrmProcClienteAvulso *procura) {
        QCOMPARE(procura->lista->rowCount(), 1); // every customer on opening
        procura->DBGrid1->setCurrentIndex(procura->lista->index(0, 0));
        procura->DBGrid1DblClick();
    });
    // Leaving the field with unknown code 99 opens the customer search, and the chosen row fills
    // in 40.
    w.edtCodCliExit();
    QCOMPARE(w.edtCodCli->text(), QStringLiteral("40"));
    QVERIFY(w.lblCliente->text().startsWith(QStringLiteral("DISTRIBUIDORA SUL")));

    w.edtCodConta->setText(QStringLiteral("77"));
    // Agrees to search the list when account 77 is not found.
    p.answer(Prompts::Answer::Yes);
    noModal<TfrmProcContaGerencial>(this, [](TfrmProcContaGerencial *procura) {
        // The filter "va" leaves one account, 7, which the double-click picks.
        QTest::keyClicks(procura->edtFiltro, QStringLiteral("va"));
        QCOMPARE(procura->lista->rowCount(), 1);
        procura->DBGrid1DblClick();
    });
    w.edtCodContaExit();
    QCOMPARE(p.lastText(), QStringLiteral("Não foi encontrada a conta gerencial desejada. Deseja procurar em uma lista?"));
    QCOMPARE(w.edtCodConta->text(), QStringLiteral("7"));
    QCOMPARE(w.lblConta->text(), QStringLiteral("VALES"));

    fx->insert(QStringLiteral("bancos"), {{"codbanco", 341}, {"banco", "ITAU"}});
    // An empty bank field opens the bank search on exit, and the double-click there yields bank
    // 341.
    w.edtNumBanco->clear();
    noModal<TfrmProcBanco11>(this, [](TfrmProcBanco11 *procura) { procura->DBGrid1DblClick(); });
    w.edtNumBancoExit();
    QCOMPARE(w.edtNumBanco->text(), QStringLiteral("341"));
    QCOMPARE(w.lblBanco->text(), QStringLiteral("ITAU"));

    // A due date before today only warns.
    w.edtVencimento->setData(hoje.addDays(-1));
    w.edtVencimentoExit();
    QCOMPARE(p.lastText(), QStringLiteral("Esse vencimento está menor que a data atual."));
    QCOMPARE(w.edtVencimento->data(), hoje.addDays(-1)); // the date stays
}

void TestJanelaAvulso::cardWindowSettles()
{
    PromptsDouble p;
    // Two card receivables of 10.00 on currency 8 (tipo CC), each with a 3.33 administrative rate,
    // billed 30 days ago and due today.
    for (double v : {10.0, 10.0})
        fx->insert(QStringLiteral("contasreceber"), {{"parcela", "1"}, {"codfilial", 1}, {"moeda", 8}, {"vlliq", v},
                                                     {"txadministrativa", 3.33}, {"dtfaturamento", hoje.addDays(-30)},
                                                     {"dtvencimento", hoje}});
    TfrmControleCartoes w;
    w.show();
    // The period starts today, matching the seeded due dates.
    QCOMPARE(w.edtPeriodo1->data(), hoje);
    w.SpeedButton3->click();
    QCOMPARE(w.qryResumo->rowCount(), 1);
    // 20.00 less 3.33% of it (0.666) is 19.334, shown as 19,33.
    QCOMPARE(w.qryResumo->data(w.qryResumo->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("19,33"));
    QCOMPARE(w.qryDetalhe->rowCount(), 2);
    // Amounts to the right, as money is shown.
    for (const QModelIndex &i :
         {w.qryResumo->index(0, 2), w.qryResumo->index(0, 3), w.qryDetalhe->index(0, 4), w.qryDetalhe->index(0, 5)})
        QVERIFY(i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    fotografa(w, QStringLiteral("TfrmControleCartoes"));
    w.PageControl1->setCurrentIndex(1);
    fotografa(w, QStringLiteral("TfrmControleCartoes-detalhe"));
    // Answering No cancels, with a message and no payable written.
    p.answer(Prompts::Answer::No);
    w.btnQuitarSelecao->click();
    QCOMPARE(p.lastText(), QStringLiteral("Operação cancelada com sucesso."));
    QCOMPARE(fx->count(QStringLiteral("contaspagar")), 0);
    p.answer(Prompts::Answer::Yes);
    w.btnQuitarSelecao->click();
    // Answering Yes settles one row and writes a payable of 0.34. One detail row remains and the
    // summary drops to 9,66, which is 10.00 − 0.34.
    QCOMPARE(fx->count(QStringLiteral("contaspagar"), QStringLiteral("valor = 0.34")), 1);
    QCOMPARE(w.qryDetalhe->rowCount(), 1);
    QCOMPARE(w.qryResumo->data(w.qryResumo->index(0, 3), Qt::DisplayRole).toString(), QStringLiteral("9,66"));
    // A period that is no date is told; the lists stay.
    w.edtPeriodo1->setText(QStringLiteral("31/02/2025"));
    w.SpeedButton3->click();
    QCOMPARE(p.lastText(), QStringLiteral("Informe um período válido (dd/mm/aaaa)."));
    QCOMPARE(w.qryDetalhe->rowCount(), 1);
}

void TestJanelaAvulso::allowanceAndFreeReceiptWindows()
{
    PromptsDouble p;
    // An allowance row on account 30 and currency 5, as set in init, for customer 40, with
    // cxencerrado set.
    fx->insert(QStringLiteral("contasreceber"), {{"codcli", 40}, {"parcela", "1"}, {"codfilial", 1}, {"moeda", 5}, {"vlliq", 80.0},
                                                 {"codconta", 30}, {"dtvencimento", hoje}, {"cxencerrado", hoje}});
    {
        TfrmBaixaVerba w;
        w.show();
        QCOMPARE(w.qryVerbas->rowCount(), 0); // empty until the text changes
        // "dist" matches the customer's name and lists its one allowance.
        QTest::keyClicks(w.edtFornecedor, QStringLiteral("dist"));
        QCOMPARE(w.qryVerbas->rowCount(), 1);
        fotografa(w, QStringLiteral("TfrmBaixaVerba"));
        p.answer(Prompts::Answer::Yes);
        w.BaixarVerba1Click();
        QCOMPARE(p.lastText(), QStringLiteral("Verba baixada com sucesso."));
        QCOMPARE(w.qryVerbas->rowCount(), 0);
        // Settling moves the row to currency 1 and clears cxencerrado, keeping the 80.00 value.
        QCOMPARE(fx->count(QStringLiteral("contasreceber"), QStringLiteral("moeda = 1 AND cxencerrado IS NULL AND vlliq = 80")), 1);
    }
    // Fingerprint taken before the receipt window opens.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    TfrmReciboAvulso w;
    w.show();
    QTest::keyClicks(w.edtValor, QStringLiteral("1250,5"));
    // A typed comma shows as a dot while the value is being typed.
    QCOMPARE(w.edtValor->text(), QStringLiteral("1250.5"));
    QTest::keyClicks(w.edtCliente, QStringLiteral("joao"));
    p.answer(Prompts::Answer::Yes);
    w.btnImprimirClick();
    // Printing reformats the value as currency and fills in the amount in words.
    QCOMPARE(w.edtValor->text(), QStringLiteral("R$ 1.250,50"));
    QVERIFY(w.edtVlExtenso->text().contains(QStringLiteral("Reais")));
    QCOMPARE(impressos.size(), 1);
    fotografa(w, QStringLiteral("TfrmReciboAvulso"));
    // A click empties the value for typing again.
    QTest::mouseClick(w.edtValor, Qt::LeftButton);
    QVERIFY(w.edtValor->text().isEmpty() && w.edtVlExtenso->text().isEmpty());
    // Printing the free receipt wrote nothing to the three tables.
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
}

TALISCAR_TEST(TestJanelaAvulso)
#include "tst_janelaavulso.moc"
