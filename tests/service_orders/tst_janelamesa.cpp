/*
 * Drives the order-search desk, the brand and device registers and the vehicle history against a
 * test database, the way a user at the counter would. initTestCase opens one fixture and points
 * the program's database at it. Before every test, init empties the fixture, resets session and
 * context, logs in user ANA and seeds one client, one currency and three service orders with
 * statuses A, O and P. Questions, answers and printed documents go through doubles, so the tests
 * can read them back. The last test runs the search in the background and locks tables from a
 * second connection to show the progress notice and its cancel.
 */
#include "Campos.h"
#include "DbFixture.h"
#include "Espera.h"
#include "ImpressaoDouble.h"
#include "LeituraEmFundo.h"
#include "Modal.h"
#include "PromptsDouble.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UCadMarca.h"
#include "UCadastroDeAparelhos.h"
#include "UHistoricoVeiculos.h"
#include "UOsParticular.h"
#include "UProcuraDeOS.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The desk and its registers driven as the counter does.
class TestJanelaMesa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void searchChangeStatusAndHistory();
    void editorFromTheDesk();
    void brandAndDeviceWindows();
    void aLongSearchShowsItsProgressAndIsCancelled();

private:
    // Created once for the whole class and cleared before each test, so every test starts from the
    // same rows.
    std::unique_ptr<DbFixture> fx;
};

void TestJanelaMesa::initTestCase()
{
    fx = std::make_unique<DbFixture>();
    // The windows under test query this connection, so it must be set before any window is built.
    setBancoDados(&fx->db());
}

void TestJanelaMesa::init()
{
    ImpressaoDouble::registra();
    fx->clear();
    // Both are reset to defaults so values such as NumOSEdicao or NumOSAtual left by one test
    // cannot leak into the next.
    sessao() = Sessao();
    contexto() = Contexto();
    sessao().UsuarioLogado = QStringLiteral("ANA");
    sessao().CodUsuarioLogado = QStringLiteral("3");
    fx->insert(QStringLiteral("cadcliente"), {{"codcli", 40}, {"cliente", "MARIA SOUZA"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    // The three orders share client 40, currency 1 and the internal note. Their due dates are
    // today, today plus 3 and today plus 1, and their statuses are A, O and P.
    for (const auto &[placa, status, previsao] : {std::tuple{"ABC1234", "A", QDate::currentDate()},
                                                  std::tuple{"XYZ9876", "O", QDate::currentDate().addDays(3)},
                                                  std::tuple{"KLM5555", "P", QDate::currentDate().addDays(1)}})
        fx->insert(QStringLiteral("pedido"), {{"codcli", 40}, {"status", status}, {"tipoos", "S"}, {"placa", placa}, {"Marca", "FIAT"},
                                              {"modelo", "UNO"}, {"dtprevisao", previsao}, {"CodMoeda", 1},
                                              {"obsinterna", "CLIENTE PEDE LIGAR ANTES"}, {"dtpedido", QDate::currentDate()}});
}

void TestJanelaMesa::searchChangeStatusAndHistory()
{
    PromptsDouble p;
    TfrmProcuraDeOS w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The three seeded orders, counted with two digits.
    QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE: 03"));
    QCOMPARE(w.DBMemo1->toPlainText(), QStringLiteral("CLIENTE PEDE LIGAR ANTES"));
    QVERIFY(w.DBMemo1->isReadOnly());
    // DATA, STATUS and ENTREGA at their widths; STATUS centred, its title too.
    QCOMPARE(QList<int>({w.DBGrid1->columnWidth(0), w.DBGrid1->columnWidth(5), w.DBGrid1->columnWidth(6)}), QList<int>({66, 48, 71}));
    // Column 5 (STATUS) carries a centred alignment role, while column 4 has none at all.
    QCOMPARE(w.qryOS->data(w.qryOS->index(0, 5), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(w.qryOS->headerData(5, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(!w.qryOS->data(w.qryOS->index(0, 4), Qt::TextAlignmentRole).isValid());
    fotografa(w, QStringLiteral("TfrmProcuraDeOS"));
    // "Filtrar por Marca" with no brand to choose lists nothing; unticked, every order again.
    w.CheckBox1->click();
    // No brand is chosen, so no order matches and the list is empty.
    QCOMPARE(w.qryOS->rowCount(), 0);
    w.CheckBox1->click();
    QCOMPARE(w.qryOS->rowCount(), 3);

    // A plate searched with Enter.
    w.ComboBox1->setCurrentIndex(1);
    w.Edit1->setFocus();
    QTest::keyClicks(w.Edit1, QStringLiteral("XYZ"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QCOMPARE(w.qryOS->rowCount(), 1);
    QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE: 01"));
    // XYZ9876 has status O, and selecting its row fills Label6 with the waiting-for-approval text.
    w.DBGrid1CellClick(w.qryOS->index(0, 0));
    QCOMPARE(w.Label6->text(), QStringLiteral("Esta 'OS' está aguardando aprovação do cliente."));

    // "R" from the popup, confirmed: the list shows it and the history has its line.
    p.answer(Prompts::Answer::Yes);
    // The menu item is found by object name, not by its caption.
    for (QAction *a : w.PopupMenu1->actions())
        if (a->objectName() == QLatin1String("FecharOS1"))
            a->trigger();
    QCOMPARE(p.texts(), QStringList({"Tem certeza de quer fechar deixar esta \"OS\" como aguardando retirada?"}));
    QCOMPARE(w.qryOS->valor(0, "status").toString(), QStringLiteral("R"));
    // The closing user is stamped as the logged user followed by " - ".
    QCOMPARE(w.qryOS->valor(0, "usuarioaguardaretirada").toString().left(6), QStringLiteral("ANA - "));
    // F10 opens the history panel and disables the grid until Button1 closes it again.
    QTest::keyClick(&w, Qt::Key_F10);
    QVERIFY(w.Panel5->isVisible() && !w.DBGrid1->isEnabled());
    QVERIFY(w.DBMemo2->toPlainText().contains(QStringLiteral("para \"OS Fechada ou Aguardando Retirada\".")));
    fotografa(w, QStringLiteral("TfrmProcuraDeOS_historico"));
    w.Button1->click();
    QVERIFY(!w.Panel5->isVisible() && w.DBGrid1->isEnabled());

    // Waiting for a part from "R" is refused at once, without a question.
    p.clear();
    for (QAction *a : w.PopupMenu1->actions())
        if (a->objectName() == QLatin1String("Colocarcomoaguardandopea1"))
            a->trigger();
    QCOMPARE(p.texts(), QStringList({"Esta \"OS\" já está como aguardando peça ou já está fechada, não posso atender à esta solicitação"}));

    // An empty list: the changes say so and write nothing.
    w.Edit1->setText(QStringLiteral("NADA"));
    // setText alone does not search, so MontaListaOS is called to rebuild the list; "NADA" matches
    // no plate.
    w.MontaListaOS();
    p.clear();
    QTest::keyClick(&w, Qt::Key_F3);
    QCOMPARE(p.texts(), QStringList({"Selecione uma \"OS\" da lista."}));
    w.btnSair->click();
    // Leaving the desk without opening an order hands none over for editing.
    QCOMPARE(contexto().NumOSEdicao, 0);
}

void TestJanelaMesa::editorFromTheDesk()
{
    // StatusServico 'A' marks KLM5555 as in service.
    fx->db().execute(QStringLiteral("UPDATE pedido SET StatusServico = 'A' WHERE placa = 'KLM5555'"));
    PromptsDouble p;
    TfrmProcuraDeOS w;
    w.show();
    // The newest order (KLM5555) is in service.
    w.DBGrid1->setCurrentIndex(w.qryOS->index(0, 0));
    // Double-clicking an order that is in service is refused with a Recusa exception.
    QVERIFY_THROWS_EXCEPTION(Recusa, w.DBGrid1DblClick());
    // Another opens in the editor, its discount fields open, and leaving it leaves no order handed over.
    w.DBGrid1->setCurrentIndex(w.qryOS->index(1, 0));
    const qint64 n = w.qryOS->valor(1, "numped").toLongLong();
    bool abriu = false;
    // The callback receives the editor that the double click opens. It enables and clicks Sair so
    // the modal ends and DBGrid1DblClick returns.
    noModal<TfrmOsParticular>(this, [&](TfrmOsParticular *e) {
        abriu = e->os.NumOSAtual == n && e->edtPercDesc->isEnabled();
        e->btnSair->setEnabled(true);
        e->btnSair->click();
    });
    w.DBGrid1DblClick();
    QVERIFY(abriu);
    QCOMPARE(contexto().NumOSEdicao, 0);

    // The receipt of an order without items is not printed; with one it shows in the print window.
    w.ImprimeComanda(true);
    QCOMPARE(p.lastText(), QStringLiteral("Esta \"OS\" está sem itens informado"));
    fx->insert(QStringLiteral("cadprod"), {{"codprod", 10}, {"descricao", "PASTILHA"}, {"revenda", "S"}});
    // Links one item of product 10 to the order that was opened above.
    fx->insert(QStringLiteral("pedidoitens"), {{"numped", n}, {"codprod", 10}, {"qt", 1}, {"punit", 9}, {"vlliq", 9}});
    w.ImprimeComanda(false);
    QCOMPARE(ImpressaoDouble::impressos().size(), 1);
    // The product code is printed zero-padded to six digits, followed by its description.
    QVERIFY(ImpressaoDouble::impressos().at(0).texto.contains(QStringLiteral("000010   PASTILHA")));
    // Printing also makes this order the current one.
    QCOMPARE(contexto().NumOSAtual, n);
}

void TestJanelaMesa::brandAndDeviceWindows()
{
    fx->db().execute(QStringLiteral("UPDATE pedido SET codmarca = NULL"));
    PromptsDouble p;
    {
        TfrmCadMarca w;
        w.show();
        // Excluir stays disabled with no record loaded, and still after Novo.
        QVERIFY(w.btnNovo->isEnabled() && !w.btnExcluir->isEnabled());
        w.btnNovo->click();
        QVERIFY(!w.btnExcluir->isEnabled());
        // A 25-character brand is rejected by a message naming the Marca field, and nothing is
        // saved.
        w.edtMarca->setText(QString(25, QLatin1Char('X')));
        w.btnSalvar->click();
        QVERIFY(p.lastText().contains(QStringLiteral("Marca:")));
        QCOMPARE(fx->count(QStringLiteral("cadmarcas")), 0);
        w.edtMarca->setText(QStringLiteral("FIAT"));
        w.btnSalvar->click();
        QCOMPARE(fx->count(QStringLiteral("cadmarcas")), 1);
        w.PageControl1->setCurrentIndex(1);
        w.Edit1->setText(QStringLiteral("FI"));
        fotografa(w, QStringLiteral("TfrmCadMarca"));
    }
    {
        TfrmCadastroDeAparelhos w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.btnNovo->click();
        w.edtAparelho->setText(QStringLiteral("CARRO"));
        // An empty supplier code becomes 0 and the look-up is offered.
        p.clear();
        p.answer(Prompts::Answer::No);
        // An empty code becomes "0". No supplier has that code, so the look-up is offered, and the
        // queued No declines it.
        w.edtCodFornec->clear();
        w.edtCodFornecExit();
        QCOMPARE(w.edtCodFornec->text(), QStringLiteral("0"));
        QCOMPARE(p.texts(), QStringList({"Não foi encontrado esse fornecedor de garantia nos registros atuais, deseja procurar em "
                                         "uma lista agora?"}));
        // A non-numeric guarantee period is rejected before saving.
        w.edtGarantia->setText(QStringLiteral("abc"));
        w.btnSalvar->click();
        QVERIFY(p.lastText().contains(QStringLiteral("Dias de Garantia:")));
        QCOMPARE(fx->count(QStringLiteral("cadaparelho")), 0);
        w.edtGarantia->setText(QStringLiteral("90"));
        w.btnSalvar->click();
        QCOMPARE(fx->count(QStringLiteral("cadaparelho")), 1);
        fotografa(w, QStringLiteral("TfrmCadastroDeAparelhos"));
    }
    TfrmHistoricoVeiculos h;
    h.show();
    // One vehicle per seeded order; typing "KLM" filters the list down to KLM5555.
    QCOMPARE(h.qryVeiculos->rowCount(), 3);
    h.Edit1->setText(QStringLiteral("KLM"));
    QCOMPARE(h.qryVeiculos->rowCount(), 1);
}

void TestJanelaMesa::aLongSearchShowsItsProgressAndIsCancelled()
{
    // Background reads are not awaited at the call, so the window returns while its query runs.
    // The guard restores the setting on every exit, including a failed check.
    LeituraEmFundo::setAguardaNaChamada(false);
    const auto volta = qScopeGuard([] { LeituraEmFundo::setAguardaNaChamada(true); });
    // Counts the other server connections running the desk's order query, matched by its ORDER BY
    // text. The fixture's own connection is excluded.
    const auto esperando = [this] {
        return fx->db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST"
                                   " WHERE INFO LIKE '%ORDER BY pedido.numped DESC%' AND ID <> CONNECTION_ID()"))
            .toInt();
    };
    PromptsDouble p;
    TfrmProcuraDeOS w;
    w.show();
    // The first load is asynchronous, so both lists are polled up to EsperaTravada.
    QTRY_COMPARE_WITH_TIMEOUT(w.qryOS->rowCount(), 3, EsperaTravada);
    QTRY_COMPARE_WITH_TIMEOUT(w.qryResumo->rowCount(), 1, EsperaTravada);
    // The progress notice lives inside the grid and stays hidden while no search is pending.
    QFrame *aviso = w.DBGrid1->findChild<QFrame *>(QStringLiteral("avisoPesquisa"));
    QVERIFY(aviso && !aviso->isVisible());

    // Another station holds the orders: the plate search waits on the server, and after a moment
    // the desk says so over its list, while it still takes keys.
    Database outra(QStringLiteral("trava-pedido"));
    // A second, separately named connection takes write locks, which block the desk's reads until
    // UNLOCK.
    outra.open(fx->settings());
    outra.execute(QStringLiteral("LOCK TABLES pedido WRITE, cadcliente WRITE"));
    w.ComboBox1->setCurrentIndex(1);
    QTest::keyClicks(w.Edit1, QStringLiteral("XYZ"));
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(aviso->isVisible(), EsperaTravada);
    // Typing still works while the query is blocked, so the window is not frozen.
    QTest::keyClicks(w.Edit1, QStringLiteral("9"));
    QCOMPARE(w.Edit1->text(), QStringLiteral("XYZ9"));
    // Confirms the query really is waiting on the server, not merely queued on the client.
    QVERIFY(esperaAte([&] { return esperando() > 0; }));
    fotografa(w, QStringLiteral("TfrmProcuraDeOS_pesquisando"));

    // "Cancelar" kills it on the server (the lock held, it could not end otherwise); the orders
    // shown before stay, nothing is told.
    aviso->findChild<QPushButton *>(QStringLiteral("btnCancelarPesquisa"))->click();
    QVERIFY(!aviso->isVisible());
    // Polls until the killed query has left the process list.
    QVERIFY(esperaAte([&] { return esperando() == 0; }));
    QCOMPARE(w.qryOS->rowCount(), 3);
    QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE: 03"));

    // The next search, once the orders are free, fills the list as ever.
    outra.execute(QStringLiteral("UNLOCK TABLES"));
    // Backspace removes the "9", leaving "XYZ", which matches only XYZ9876.
    QTest::keyClick(w.Edit1, Qt::Key_Backspace);
    QTest::keyClick(w.Edit1, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w.qryOS->rowCount(), 1, EsperaTravada);
    QCOMPARE(w.Label4->text(), QStringLiteral("QUANTIDADE: 01"));
    QCOMPARE(w.qryOS->valor(0, "placa").toString(), QStringLiteral("XYZ9876"));
    QVERIFY(!aviso->isVisible());
    // No question or message was shown at any point in the test.
    QVERIFY(p.shown.isEmpty());
}

TALISCAR_TEST(TestJanelaMesa)
#include "tst_janelamesa.moc"
