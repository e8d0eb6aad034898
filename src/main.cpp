/*
 * Builds the application and its start-up, returning 1 when the main window fails and 0 when login
 * is refused.
 */
#include "Aplicacao.h"
#include "UPartida.h"

int main(int argc, char *argv[])
{
    Aplicacao app(argc, argv);
    Partida partida(app);
    TfrmPincipal &frmPincipal = partida.principal();
    if (!frmPincipal.FormCreate())
        return 1;
    if (!frmPincipal.mostraLogin())
        return 0;
    frmPincipal.showMaximized();
    return app.exec();
}
