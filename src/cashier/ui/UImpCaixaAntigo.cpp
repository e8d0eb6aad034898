#include "UImpCaixaAntigo.h"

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
    d1->setData(bancoDados().scalar(QStringLiteral("SELECT CURRENT_DATE - INTERVAL 1 DAY")).toDate());
    auto *l = new QFormLayout(Panel2);
    l->addRow(new QLabel(QStringLiteral("DATA DO CAIXA"), Panel2), d1);
}

void TfrmImpCaixaAntigo::btnImprimirClick()
{
    Database &db = bancoDados();
    const Row agora = *db.row(QStringLiteral("SELECT CURRENT_DATE() hoje, NOW() agora"));
    QDate dia;
    try {
        dia = d1->data();
        if (!dia.isValid())
            throw Recusa(QStringLiteral("Data inválida"), QStringLiteral("Atenção"), Recusa::Icone::Aviso);
        confereDiaCaixaAntigo(dia, agora.value(QStringLiteral("hoje")).toDate());
    } catch (const DateParseError &) {
        Recusa(QStringLiteral("Data inválida"), QStringLiteral("Atenção"), Recusa::Icone::Aviso).mostra();
        return;
    } catch (const Recusa &r) {
        r.mostra();
        return;
    }
    const qint64 moedaDinheiro =
        db.scalar(QStringLiteral("SELECT moedadinheiro FROM cadparametos ORDER BY CodParametos LIMIT 1")).toLongLong();
    visualizaRelatorio(relatorioCaixaAntigo(db, dia, d1->text(), sessao().UsuarioLogado,
                                            agora.value(QStringLiteral("agora")).toDateTime(), moedaDinheiro),
                       this);
}

#include "moc_UImpCaixaAntigo.cpp"
