/*
 * Tests the parameters window and the save routine behind it against a seeded database. Each test
 * starts from the same fixture, which has accounts, a bank, three tenders of distinct types, two
 * parameter rows and two general rows, plus a session whose login grants the right to edit. Lookup
 * and save are exercised directly through descricaoDoCodigo and salvaParametros, and again through
 * TfrmParametros with simulated clicks and keys. Refusals are checked by message, by field and by
 * a fingerprint of both tables, which must stay unchanged.
 */
#include "Acoes.h"
#include "Campos.h"
#include "DbFixture.h"
#include "Falhas.h"
#include "Parametros.h"
#include "PromptsDouble.h"
#include "Segredo.h"
#include "Sessao.h"
#include "Telas.h"
#include "TestMain.h"
#include "UParametros.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots in order: initTestCase once, then init before each test, and each
// _data slot feeds its test one row at a time.
class TestParametros : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void codeLookups_data();
    void codeLookups();
    void windowSavesOnlyWhatItEdits();
    void leavingACodeField();
    void saveNeedsTheRight();
    void emptyTablesGetTheirFirstRow();
    void saveChecksEveryFieldItself_data();
    void saveChecksEveryFieldItself();
    void windowRefusesAnUnknownCodeNeverLeft();
    void windowRefusesToEmptyWhatTheCashierNeeds();

private:
    // Returns an empty Row when the query finds nothing, so text() on a missing row yields a value
    // instead of failing.
    static Row rowOf(Database &db, const QString &sql);
    // The codes the cashier cannot open without, filled with good ones; the others empty.
    static EdicaoParametros exigidosPreenchidos();
    // Created once in initTestCase and cleared again by init, so every test sees the same seeded
    // rows.
    std::unique_ptr<DbFixture> fx;
    // Its path is exported as TALISCAR_HOME before the fixture exists, so anything written under
    // that home lands in a directory removed with the test object.
    QTemporaryDir home;
};

Row TestParametros::rowOf(Database &db, const QString &sql)
{
    // value_or turns "no row" into a default Row rather than an empty optional.
    return db.row(sql).value_or(Row());
}

EdicaoParametros TestParametros::exigidosPreenchidos()
{
    EdicaoParametros edicao;
    // Every code column is first present with an empty value. The later inserts then overwrite,
    // and the save test can tell a code column by contains().
    for (const CampoCodigo &c : camposCodigo())
        edicao.codigos.insert(c.coluna, QString());
    edicao.codigos.insert(QStringLiteral("contavendamerc"), QStringLiteral("1"));
    edicao.codigos.insert(QStringLiteral("contaverbafornec"), QStringLiteral("1"));
    edicao.codigos.insert(QStringLiteral("moedadinheiro"), QStringLiteral("1"));
    // Tender 2 is the only fixture tender of type VB, and tender 1 is of type D; codeLookups shows
    // these two fields accept only their own type.
    edicao.codigos.insert(QStringLiteral("moedaverba"), QStringLiteral("2"));
    return edicao;
}

void TestParametros::initTestCase()
{
    qputenv("TALISCAR_HOME", home.path().toUtf8());
    fx = std::make_unique<DbFixture>();
    // Hands the fixture's database to the code under test, which reads it without being passed it,
    // as TfrmParametros does.
    setBancoDados(&fx->db());
}

void TestParametros::init()
{
    // Wipes the previous test's rows so edits and deletions never leak between tests.
    fx->clear();
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 1}, {"descricao", "VENDA DE MERCADORIAS"}});
    fx->insert(QStringLiteral("cadcontagerencial"), {{"codconta", 2}, {"descricao", "COMISSÕES"}});
    fx->insert(QStringLiteral("cadbanco"), {{"codbanco", 1}, {"banco", "CAIXA LOJA"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 1}, {"moeda", "DINHEIRO"}, {"tipo", "D"}});
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 2}, {"moeda", "VERBA"}, {"tipo", "VB"}});
    // Tender 3 has type CC, so it is refused both as the cash tender and as the allowance tender.
    fx->insert(QStringLiteral("cadmoeda"), {{"codmoeda", 3}, {"moeda", "CARTÃO"}, {"tipo", "CC"}});
    // The first row belongs to another company than the session's: it is still the one edited.
    fx->insert(QStringLiteral("cadparametos"),
               {{"CodFilial", 2}, {"codempresa", 2}, {"contacomissao", 2}, {"moedadinheiro", 1}, {"QtCopias", 2},
                {"PasswordEmail", Segredo::sela(QStringLiteral("s3nha"))}, {"SMTPMail", "smtp.exemplo.com.br"},
                {"PercJuros", 2.5}, {"CodDAV", 77}, {"VerEstoque", "S"}, {"TipoPesqPedido", "BARRAS"},
                {"UsaTabDesconto", "N"}, {"permitevenderqqpreco", "S"}, {"fotos", "/srv/fotos/"}});
    // This second parameter row matches the session's company, yet windowSavesOnlyWhatItEdits
    // checks that it stays untouched.
    fx->insert(QStringLiteral("cadparametos"), {{"CodFilial", 1}, {"codempresa", 1}, {"contacomissao", 1}});
    fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 1}, {"UsaChassi", "N"}, {"ImpCaixaTermica", "S"}, {"MaxDiasAtraso", 5}});
    fx->insert(QStringLiteral("paramgerais"), {{"CodFilial", 2}, {"UsaChassi", "N"}});
    Row login;
    login.set(QStringLiteral("CadParametro"), QStringLiteral("S"));
    // Resets the shared session before filling it, so a right withdrawn in one test does not carry
    // into the next.
    sessao() = Sessao();
    sessao().QueryLogin = login;
    sessao().CodEmpresaAtual = QStringLiteral("1");
}

void TestParametros::codeLookups_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("exigeTipo");
    // Two tender cases differ only in exigeTipo: with it, a tender of the wrong type has no
    // description; without it, one shown on opening still gets its name.
    QTest::addColumn<QString>("descricao"); // empty: not found
    QTest::newRow("account") << "contavale" << "2" << true << "COMISSÕES";
    QTest::newRow("unknown account") << "contavale" << "9" << true << "";
    QTest::newRow("bank") << "bancorecebimentocartao" << "1" << true << "CAIXA LOJA";
    QTest::newRow("a tender code is not a bank") << "bancorecebeverbafornec" << "3" << true << "";
    QTest::newRow("cash tender as cash") << "moedadinheiro" << "1" << true << "DINHEIRO";
    QTest::newRow("card tender as cash") << "moedadinheiro" << "3" << true << "";
    QTest::newRow("card tender shown at opening") << "moedadinheiro" << "3" << false << "CARTÃO";
    QTest::newRow("allowance tender") << "moedaverba" << "2" << true << "VERBA";
    QTest::newRow("cash tender as allowance") << "moedaverba" << "1" << true << "";
    // A code that is not a plain number must find nothing, rather than match rows through the text
    // put into the query.
    QTest::newRow("not a number") << "contavale" << "1 or 1=1" << true << "";
}

void TestParametros::codeLookups()
{
    QFETCH(QString, coluna);
    QFETCH(QString, codigo);
    QFETCH(bool, exigeTipo);
    QFETCH(QString, descricao);
    const CampoCodigo *campo = nullptr;
    // Finds the field by column name. QVERIFY then fails the row if the column name is not among
    // the code fields.
    for (const CampoCodigo &c : camposCodigo())
        if (c.coluna == coluna)
            campo = &c;
    QVERIFY(campo);
    // A missing description becomes an empty string, the value the data rows use for "not found".
    QCOMPARE(descricaoDoCodigo(fx->db(), *campo, codigo, exigeTipo).value_or(QString()), descricao);
}

void TestParametros::windowSavesOnlyWhatItEdits()
{
    PromptsDouble p;
    const QString antesParam = QStringLiteral("SELECT * FROM cadparametos ORDER BY CodParametos");
    // Row snapshots taken before the window opens, compared column by column after the save.
    const QList<Row> antes = fx->db().rows(antesParam);
    const QList<Row> antesGerais = fx->db().rows(QStringLiteral("SELECT * FROM paramgerais"));

    TfrmParametros w;
    w.show();
    // Opening: a filled code shows its description, an empty one none.
    QCOMPARE(w.edtCodigo.at(0)->text(), QStringLiteral("2"));
    QCOMPARE(w.lblDescricao.at(0)->text(), QStringLiteral("COMISSÕES"));
    QCOMPARE(w.lblDescricao.at(1)->text(), QString());
    QCOMPARE(w.lblDescricao.at(11)->text(), QStringLiteral("DINHEIRO"));
    // Before Editar, the code fields and Salvar are disabled, while DBEdit1 is already enabled.
    QVERIFY(!w.btnSalvar->isEnabled() && !w.edtCodigo.at(0)->isEnabled() && w.DBEdit1->isEnabled());

    w.btnEditar->click();
    // Editing disables Sair, so the window cannot be left in the middle of an edit.
    QVERIFY(w.btnSalvar->isEnabled() && !w.btnSair->isEnabled() && w.edtCodigo.at(0)->isEnabled());
    w.edtCodigo.at(0)->clear();                            // contacomissao emptied
    // Indexes follow camposCodigo order: 0 is contacomissao, 9 contavendamerc, 11 moedadinheiro,
    // 12 contaverbafornec and 13 moedaverba. The required ones are filled so the save is not
    // refused.
    w.edtCodigo.at(9)->setText(QStringLiteral("1"));       // contavendamerc
    w.edtCodigo.at(12)->setText(QStringLiteral("1"));      // contaverbafornec
    w.edtCodigo.at(13)->setText(QStringLiteral("2"));      // moedaverba
    w.edtEntregaServico->clear();                          // stored as 0
    w.DBEdit1->setText(QStringLiteral("/srv/fotos/os/"));
    w.DBEdit2->clear();
    w.rgChassi->setChecked(true);
    w.cbDesconto->setChecked(true);
    w.dbVendeMenorPreco->setChecked(false);
    // fotografa is given the window with its edits in place, before the save.
    fotografa(w, QStringLiteral("TfrmParametros"));
    w.btnSalvar->click();
    QCOMPARE(p.lastText(), QStringLiteral("Alterações salvas com sucesso."));
    QCOMPARE(p.shown.last().title, QStringLiteral("Informação"));
    QVERIFY(!w.btnSalvar->isEnabled() && w.btnEditar->isEnabled() && !w.edtCodigo.at(0)->isEnabled());
    // The cleared delivery-days field is rewritten to 0 after saving, matching the stored value.
    QCOMPARE(w.edtEntregaServico->text(), QStringLiteral("0"));

    // Columns listed here must hold the given text afterwards, and an invalid QVariant means NULL.
    // QtCopias, seeded as 2, must end up NULL.
    const QHash<QString, QVariant> esperado = {
        {"contacomissao", QVariant()}, {"contavendamerc", 1},      {"moedaverba", 2}, {"contaverbafornec", 1},
        {"qtdediasentregaservico", 0}, {"fotos", "/srv/fotos/os/"}, {"QtCopias", QVariant()},
        {"UsaTabDesconto", "S"},       {"permitevenderqqpreco", "N"}};
    const QList<Row> depois = fx->db().rows(antesParam);
    // The save updates in place: still two rows, with no row added for the session's company.
    QCOMPARE(depois.size(), 2);
    const QSqlRecord colunas = fx->db().exec(antesParam).record();
    for (int i = 0; i < colunas.count(); ++i) {
        const QString c = colunas.fieldName(i);
        // The unedited second row must keep every column, which proves only the first row was
        // written.
        QVERIFY2(depois[1].value(c) == antes[1].value(c), qPrintable(c));
        const auto e = std::find_if(esperado.keyBegin(), esperado.keyEnd(),
                                    [&](const QString &k) { return k.compare(c, Qt::CaseInsensitive) == 0; });
        if (e == esperado.keyEnd())
            QVERIFY2(depois[0].value(c) == antes[0].value(c), qPrintable(c));
        else if (esperado.value(*e).isValid())
            QCOMPARE(depois[0].text(c), esperado.value(*e).toString());
        else
            QVERIFY2(depois[0].isNull(c), qPrintable(c));
    }
    // The sealed e-mail password is not in the expected map. It must come through unchanged and
    // still open to its original text.
    QCOMPARE(Segredo::abre(depois[0].text(QStringLiteral("PasswordEmail"))), QStringLiteral("s3nha"));
    const QList<Row> depoisGerais = fx->db().rows(QStringLiteral("SELECT * FROM paramgerais"));
    // The chassis box sets UsaChassi on the first general row, while its other columns keep their
    // seeded values.
    QCOMPARE(depoisGerais[0].text(QStringLiteral("UsaChassi")), QStringLiteral("S"));
    QCOMPARE(depoisGerais[0].text(QStringLiteral("ImpCaixaTermica")), QStringLiteral("S"));
    QCOMPARE(depoisGerais[0].integer(QStringLiteral("MaxDiasAtraso")), 5);
    QCOMPARE(depoisGerais[1].text(QStringLiteral("UsaChassi")), QStringLiteral("N"));

    // A new window reads back what was saved.
    TfrmParametros outra;
    // A fresh window loads from the database, so its labels prove the saved codes resolve to their
    // descriptions.
    QCOMPARE(outra.edtCodigo.at(9)->text(), QStringLiteral("1"));
    QCOMPARE(outra.lblDescricao.at(9)->text(), QStringLiteral("VENDA DE MERCADORIAS"));
    QCOMPARE(outra.lblDescricao.at(13)->text(), QStringLiteral("VERBA"));
    QVERIFY(outra.rgChassi->isChecked() && outra.cbDesconto->isChecked() && !outra.dbVendeMenorPreco->isChecked());

    // Cancelar gives back the saved values.
    outra.btnEditar->click();
    outra.edtCodigo.at(9)->setText(QStringLiteral("2"));
    // Cancelar reloads the stored value "1" over the unsaved "2" and leaves edit mode.
    outra.btnCancelar->click();
    QCOMPARE(outra.edtCodigo.at(9)->text(), QStringLiteral("1"));
    QVERIFY(outra.btnEditar->isEnabled() && !outra.btnSalvar->isEnabled());
}

void TestParametros::leavingACodeField()
{
    PromptsDouble p;
    TfrmParametros w;
    w.btnEditarClick();
    // Tender 3 is of type CC, so leaving the cash-tender field with it is refused as an unknown
    // tender.
    w.edtCodigo.at(11)->setText(QStringLiteral("3")); // a card tender as the cash tender
    w.edtExit(11);
    QCOMPARE(p.shown.size(), 1);
    QCOMPARE(p.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(p.shown[0].title, QStringLiteral("Atenção!"));
    QVERIFY(p.lastText().startsWith(QStringLiteral("Não foi encontrada a moeda desejada")));
    // The refused code also clears the description beside it.
    QCOMPARE(w.lblDescricao.at(11)->text(), QString());
    w.edtCodigo.at(10)->clear();
    // Field 10 is a bank code; leaving it empty brings the bank message.
    w.edtExit(10);
    QVERIFY(p.lastText().startsWith(QStringLiteral("Não foi encontrado o banco desejado")));
    w.edtCodigo.at(2)->setText(QStringLiteral("1"));
    w.edtExit(2);
    // A valid account shows no message, so the count stays at the two errors so far.
    QCOMPARE(p.shown.size(), 2);
    QCOMPARE(w.lblDescricao.at(2)->text(), QStringLiteral("VENDA DE MERCADORIAS"));
}

void TestParametros::saveNeedsTheRight()
{
    PromptsDouble p;
    // QueryLogin is reset in init, so withdrawing the right here affects only this test.
    sessao().QueryLogin->set(QStringLiteral("CadParametro"), QStringLiteral("N"));
    TfrmParametros w;
    w.btnEditarClick();
    w.edtCodigo.at(0)->setText(QStringLiteral("1"));
    // Without the right, the save shows "Usuário sem acesso" and throws Abort.
    QVERIFY_THROWS_EXCEPTION(Abort, w.btnSalvarClick());
    QCOMPARE(p.lastText(), QStringLiteral("Usuário sem acesso"));
    // The refused save wrote nothing: contacomissao is still 2 on exactly one row.
    QCOMPARE(fx->count(QStringLiteral("cadparametos"), QStringLiteral("contacomissao = 2")), 1);
}

void TestParametros::emptyTablesGetTheirFirstRow()
{
    fx->db().execute(QStringLiteral("DELETE FROM cadparametos"));
    fx->db().execute(QStringLiteral("DELETE FROM paramgerais"));
    EdicaoParametros edicao = exigidosPreenchidos();
    edicao.usaChassi = true;
    // With both tables empty, the save inserts a row in each, using the branch code it is given.
    salvaParametros(fx->db(), edicao, QStringLiteral("1"));
    const Row r = rowOf(fx->db(), QStringLiteral("SELECT * FROM cadparametos"));
    QCOMPARE(r.text(QStringLiteral("CodFilial")), QStringLiteral("1"));
    QCOMPARE(r.text(QStringLiteral("moedadinheiro")), QStringLiteral("1"));
    // The delivery days, never set in this edit, are stored as 0 in the new row.
    QCOMPARE(r.text(QStringLiteral("qtdediasentregaservico")), QStringLiteral("0"));
    QCOMPARE(fx->count(QStringLiteral("paramgerais"), QStringLiteral("CodFilial = 1 AND UsaChassi = 'S'")), 1);
}

void TestParametros::saveChecksEveryFieldItself_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    const QString conta = QStringLiteral("Não foi encontrada a conta desejada, por favor, verifique se digitou o "
                                         "código correto e tente de novo.");
    const QString banco = QStringLiteral("Não foi encontrado o banco desejado, por favor, verifique se digitou o "
                                         "código correto e tente de novo.");
    const QString moeda = QStringLiteral("Não foi encontrada a moeda desejada, por favor, verifique se digitou o "
                                         "código correto e tente de novo.");
    for (const CampoCodigo &c : camposCodigo()) {
        // A known value per field: "2" for a tender field that wants type VB, "1" for every other
        // field. The fixture's tender 1 is type D.
        const QString bom =
            c.tipo == TipoCodigo::Moeda ? (c.tipoMoeda == QLatin1String("VB") ? "2" : "1") : QStringLiteral("1");
        // The unknown-code message depends on the field's kind: account, bank or tender.
        const QString recusa = c.tipo == TipoCodigo::Conta ? conta : c.tipo == TipoCodigo::Banco ? banco : moeda;
        QTest::addRow("%s unknown", qPrintable(c.campo)) << c.coluna << "999999999" << recusa;
        // Empty, a code the cashier needs is refused naming its field; another is stored empty.
        const bool exigido = colunasExigidasPeloCaixa().contains(c.coluna, Qt::CaseInsensitive);
        QTest::addRow("%s empty", qPrintable(c.campo))
            << c.coluna << "" << (exigido ? mensagemCampoExigido(c) : QString());
        QTest::addRow("%s known", qPrintable(c.campo)) << c.coluna << bom << "";
    }
    // A tender of another type than the field's, as on leaving it.
    QTest::newRow("card as cash") << "moedadinheiro"
                                  << "3" << moeda;
    // The folder limit is 60 characters, so 60 is saved and 61 is refused with the count typed.
    QTest::newRow("61-character folder") << "fotos" << QString(61, QLatin1Char('f'))
                                         << "O campo \"Fotos:\" aceita no máximo 60 caracteres; foram digitados 61.";
    QTest::newRow("60-character folder") << "fotos" << QString(60, QLatin1Char('f')) << "";
    QTest::newRow("99999 copies") << "QtCopias"
                                  << "99999"
                                  << "O campo \"Qt. Vias OS\" aceita números de 0 a 99.";
    QTest::newRow("99 copies") << "QtCopias"
                               << "99"
                               << "";
    QTest::newRow("1000 days") << "qtdediasentregaservico"
                               << "1000"
                               << "O campo \"Qt. Dias Entrega Serviço:\" aceita números de 0 a 999.";
}

void TestParametros::saveChecksEveryFieldItself()
{
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    // Starts from a valid edit, so only the one field under test can cause a refusal.
    EdicaoParametros edicao = exigidosPreenchidos();
    // Every code column was inserted by exigidosPreenchidos, so contains() tells codes apart from
    // the three plain fields. Whatever is left is the delivery days.
    if (edicao.codigos.contains(coluna))
        edicao.codigos.insert(coluna, valor);
    else if (coluna == QLatin1String("fotos"))
        edicao.fotos = valor;
    else if (coluna == QLatin1String("QtCopias"))
        edicao.qtCopias = valor;
    else
        edicao.entregaServico = valor;
    const QString sql = QStringLiteral("SELECT * FROM cadparametos ORDER BY CodParametos LIMIT 1");
    const QStringList tabelas{QStringLiteral("cadparametos"), QStringLiteral("paramgerais")};
    // Fingerprint of both tables, used to check that a refused save leaves no partial write
    // behind.
    const QString antes = impressaoDigital(fx->db(), tabelas);
    try {
        salvaParametros(fx->db(), edicao, QStringLiteral("1"));
        QVERIFY2(mensagem.isEmpty(), "saved");
        // On success, the first parameter row, the one edited, holds exactly the typed text.
        QCOMPARE(rowOf(fx->db(), sql).text(coluna), valor);
    } catch (const Recusa &r) {
        QCOMPARE(r.mensagem, mensagem);
        // A Recusa names the column at fault. The window uses this to put the focus back on that
        // field.
        QCOMPARE(r.campo, coluna);
        QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);
    }
}

void TestParametros::windowRefusesAnUnknownCodeNeverLeft()
{
    PromptsDouble p;
    TfrmParametros w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btnEditar, Qt::LeftButton);
    // The unknown code is typed and saved without ever leaving the field, so no exit check runs
    // before Salvar.
    w.edtCodigo.at(3)->setFocus();
    QTest::keyClicks(w.edtCodigo.at(3), QStringLiteral("999999999"));
    QTest::mouseClick(w.btnSalvar, Qt::LeftButton);
    // Exactly one message: the save's own check, with no second one from an exit check.
    QCOMPARE(p.texts(), QStringList{QStringLiteral("Não foi encontrada a conta desejada, por favor, verifique se "
                                                   "digitou o código correto e tente de novo.")});
    // Focus goes back to the refused field, and the window stays in edit mode.
    QVERIFY(w.edtCodigo.at(3)->hasFocus());
    QVERIFY(w.btnSalvar->isEnabled()); // still editing
    // Field 3 is contajurospagos, which must still be NULL on every row.
    QCOMPARE(fx->count(QStringLiteral("cadparametos"), QStringLiteral("contajurospagos IS NOT NULL")), 0);
}

void TestParametros::windowRefusesToEmptyWhatTheCashierNeeds()
{
    // Fills the required codes on the edited row, so only the emptied field can cause the refusal.
    fx->db().execute(QStringLiteral("UPDATE cadparametos SET contavendamerc = 1, contaverbafornec = 1, moedaverba = 2"
                                    " WHERE CodFilial = 2"));
    const QStringList tabelas{QStringLiteral("cadparametos"), QStringLiteral("paramgerais")};
    const QString antes = impressaoDigital(fx->db(), tabelas);
    PromptsDouble p;
    TfrmParametros w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btnEditar, Qt::LeftButton);
    // "Conta Venda de Mercadoria:" erased with the keyboard, and saved at once.
    CampoNumero *venda = w.edtCodigo.at(9);
    venda->setFocus();
    QTest::keyClick(venda, Qt::Key_End);
    // The stored code is a single character, so End and one Backspace leave the field empty.
    QTest::keyClick(venda, Qt::Key_Backspace);
    QCOMPARE(venda->text(), QString());
    QTest::mouseClick(w.btnSalvar, Qt::LeftButton);
    QCOMPARE(p.texts(), QStringList{QStringLiteral("O campo \"Conta Venda de Mercadoria:\" não pode ficar vazio: o caixa "
                                                   "não abre sem ele.")});
    QCOMPARE(p.shown.last().title, QStringLiteral("Atenção!"));
    QVERIFY(venda->hasFocus());
    QVERIFY(w.btnSalvar->isEnabled()); // still editing
    // The refused save must leave both tables exactly as fingerprinted before it.
    QCOMPARE(impressaoDigital(fx->db(), tabelas), antes);

    // Typed again, it saves.
    QTest::keyClicks(venda, QStringLiteral("2"));
    QTest::mouseClick(w.btnSalvar, Qt::LeftButton);
    QCOMPARE(p.lastText(), QStringLiteral("Alterações salvas com sucesso."));
    // The retry writes to the row with CodFilial 2, the first row, which is the one the window
    // edits.
    QCOMPARE(fx->count(QStringLiteral("cadparametos"), QStringLiteral("CodFilial = 2 AND contavendamerc = 2")), 1);
}

TALISCAR_TEST(TestParametros)
#include "tst_parametros.moc"
