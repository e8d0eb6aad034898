/*
 * Builds the window that prints an earlier day's till: one date field, preset from the database,
 * and a print button. On print, the date is checked against the till's current day. The day is
 * then read once from the database. The report is handed to the viewer as a function of the output
 * destination, so the viewer can lay it out again for each output.
 */
#include "UImpCaixaAntigo.h"

#include "Caixa.h"
#include "CaixaAntigo.h"
#include "Campos.h"
#include "DataBr.h"
#include "Database.h"
#include "Recusa.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

TfrmImpCaixaAntigo::TfrmImpCaixaAntigo(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmImpCaixaAntigo"));
    setWindowTitle(QStringLiteral("IMRESSÃO DE CAIXAS ANTERIORES"));
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir [F3]"), QStringLiteral("btnImprimir"), Panel1);
    btnImprimir->setShortcut(Qt::Key_F3);
    btnSair = botaoDaBarra(QStringLiteral("Sair [ESC]"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnImprimir, btnSair});
    setBotaoSair(btnSair);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmImpCaixaAntigo::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    d1 = new CampoData(Panel2);
    d1->setObjectName(QStringLiteral("d1"));
    // The field starts on the day diaPadraoCaixaAntigo picks from the database, before the user
    // types anything.
    d1->setData(diaPadraoCaixaAntigo(bancoDados()));
    auto *l = new QFormLayout(Panel2);
    l->addRow(new QLabel(QStringLiteral("DATA DO CAIXA"), Panel2), d1);
}

void TfrmImpCaixaAntigo::btnImprimirClick()
{
    Database &db = bancoDados();
    // The till's clock is read once, so the day check and the report's printed time use the same
    // moment.
    const QDateTime agora = agoraDoCaixa(db);
    QDate dia;
    try {
        // Text that does not read as a date throws DateParseError here; an empty or invalid date
        // is refused with the same message below.
        dia = d1->data();
        if (!dia.isValid())
            throw Recusa(QStringLiteral("Data inválida"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        confereDiaCaixaAntigo(dia, agora.date());
    } catch (const DateParseError &) {
        Recusa(QStringLiteral("Data inválida"), QStringLiteral("Atenção"), Recusa::Icone::Aviso).mostra();
        return;
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    // Read once; each printout lays the day out again, page by page.
    const LeituraCaixaAntigo lido = leCaixaAntigo(db, dia);
    const QString diaTexto = d1->text();
    const QString usuario = sessao().UsuarioLogado;
    const qint64 moedaDinheiro = moedaDinheiroCaixaAntigo(db);
    visualizaRelatorio(
        [&](PageReport::Destination *destino) {
            // Each call builds the report from the same read data and texts; only the destination
            // changes.
            return relatorioCaixaAntigo(lido, diaTexto, usuario, agora, moedaDinheiro, nullptr, destino);
        },
        this);
}

#include "moc_UImpCaixaAntigo.cpp"
