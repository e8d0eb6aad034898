/*
 * Sets the application-wide hooks for updating goals and for sending mail with the company's
 * account, then links each window class name to a factory. The opener calls a factory by name with
 * an owner and receives a new window.
 */
#include "RegistroJanelas.h"

#include "Email.h"
#include "EnvioEmailEmpresa.h"
#include "Janelas.h"
#include "UBackup.h"
#include "UCadPerfil.h"
#include "UCadastroEmpresa.h"
#include "UCadastroUsuario.h"
#include "UEmail.h"
#include "UImportador.h"
#include "UImpressao.h"
#include "UInformes.h"
#include "UModelo.h"
#include "UParametros.h"
#include "UPrincipal.h"
#include "USuporte.h"

#include <QDialog>

void registraJanelasShell()
{
    // The two hooks are set before any window is registered, so they are already in place when a
    // registered window is first opened.
    defineAtualizacaoMetas(atualizaMetasDaPrincipal);
    defineEnvioEmailEmpresa(enviaComContaDaEmpresa);
    // The name must match the string the opener asks for exactly. Each call of the lambda creates
    // a fresh window whose parent is owner.
    registraJanela(QStringLiteral("TfrmParametros"), [](QWidget *owner) { return new TfrmParametros(owner); });
    registraJanela(QStringLiteral("TfrmCadastroEmpresa"), [](QWidget *owner) { return new TfrmCadastroEmpresa(owner); });
    registraJanela(QStringLiteral("TfrmCadPerfil"), [](QWidget *owner) { return new TfrmCadPerfil(owner); });
    registraJanela(QStringLiteral("TfrmCadastroUsuario"), [](QWidget *owner) { return new TfrmCadastroUsuario(owner); });
    registraJanela(QStringLiteral("TfrmSuporte"), [](QWidget *owner) { return new TfrmSuporte(owner); });
    registraJanela(QStringLiteral("TfrmInformes"), [](QWidget *owner) { return new TfrmInformes(owner); });
    registraJanela(QStringLiteral("TfrmBackup"), [](QWidget *owner) { return new TfrmBackup(owner); });
    registraJanela(QStringLiteral("TfrmEnvioEmail"), [](QWidget *owner) { return new TfrmEnvioEmail(owner); });
    registraJanela(QStringLiteral("TfrmImportador"), [](QWidget *owner) { return new TfrmImportador(owner); });
    registraJanela(QStringLiteral("TfrmImpressao"), [](QWidget *owner) { return new TfrmImpressao(owner); });
    // The customers' history action opens a bare base window under its caption.
    registraJanela(QStringLiteral("TfrmHistoricoClientes"), [](QWidget *owner) {
        // No class of its own: the base window under this name differs from the others only by its
        // caption.
        auto *janela = new TfrmModelo(owner);
        janela->setWindowTitle(QStringLiteral("Histórico de Clientes"));
        return janela;
    });
}
