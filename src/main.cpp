#include "Aplicacao.h"
#include "Conexao.h"
#include "Database.h"
#include "Paths.h"
#include "QtPrompts.h"
#include "RegistroJanelas.h"
#include "Sessao.h"
#include "UPrincipal.h"

#include <QToolTip>

int main(int argc, char *argv[])
{
    Aplicacao app(argc, argv);
    Aplicacao::setApplicationName(QStringLiteral("Orvane - Taliscar"));
    // Yellow hints, as the shop is used to.
    QPalette dica = QToolTip::palette();
    dica.setColor(QPalette::ToolTipBase, QColor(255, 255, 0));
    dica.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(dica);
    QtPrompts qtPrompts;
    setPrompts(&qtPrompts);

    registraJanelasShell();
    Database db;
    setBancoDados(&db);
    Conexao conexao(db, ConfigConexao::ler(Paths::settingsFile()), Paths::programFolder(), Paths::workFolder());
    app.setConexao(&conexao);

    TfrmPincipal frmPincipal(conexao, sessao());
    if (!frmPincipal.FormCreate())
        return 1;
    if (!frmPincipal.mostraLogin())
        return 0;
    frmPincipal.showMaximized();
    return app.exec();
}
