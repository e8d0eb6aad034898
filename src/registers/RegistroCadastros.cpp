/*
 * Registers a factory for each register window under the text of its class name. Each lambda
 * builds the window with the owner it is given, so the window's parent is chosen by whoever calls
 * `registraJanela`'s lookup. There are twelve entries, and each key is written exactly as its
 * class is spelled. That includes `TfrmCadastoGrupoContas`, so a lookup must use that same
 * spelling or it will not find the window.
 */
#include "RegistroCadastros.h"

#include "Janelas.h"
#include "UCFOP.h"
#include "UCadSecao.h"
#include "UCadastoGrupoContas.h"
#include "UCadastroBanco.h"
#include "UCadastroCidade.h"
#include "UCadastroClientes.h"
#include "UCadastroContaGerencial.h"
#include "UCadastroDeFuncionarios.h"
#include "UCadastroDepartamento.h"
#include "UCadastroFornecedores.h"
#include "UCadastroMoeda.h"
#include "UCadastroProdutos.h"

#include <QDialog>

void registraJanelasCadastros()
{
    // Adding a window means adding its header above and one line here. Its key must be the string
    // that callers ask `registraJanela` for.
    registraJanela(QStringLiteral("TfrmCadastroClientes"), [](QWidget *owner) { return new TfrmCadastroClientes(owner); });
    registraJanela(QStringLiteral("TfrmCadastroProdutos"), [](QWidget *owner) { return new TfrmCadastroProdutos(owner); });
    registraJanela(QStringLiteral("TfrmCadastroDeFuncionarios"),
                   [](QWidget *owner) { return new TfrmCadastroDeFuncionarios(owner); });
    registraJanela(QStringLiteral("TfrmCadSecao"), [](QWidget *owner) { return new TfrmCadSecao(owner); });
    registraJanela(QStringLiteral("TfrmCadastroMoeda"), [](QWidget *owner) { return new TfrmCadastroMoeda(owner); });
    registraJanela(QStringLiteral("TfrmCadastroFornecedores"),
                   [](QWidget *owner) { return new TfrmCadastroFornecedores(owner); });
    registraJanela(QStringLiteral("TfrmCadastroCidade"), [](QWidget *owner) { return new TfrmCadastroCidade(owner); });
    registraJanela(QStringLiteral("TfrmCadastroBanco"), [](QWidget *owner) { return new TfrmCadastroBanco(owner); });
    registraJanela(QStringLiteral("TfrmCadastroDepartamento"),
                   [](QWidget *owner) { return new TfrmCadastroDepartamento(owner); });
    registraJanela(QStringLiteral("TfrmCadastoGrupoContas"),
                   [](QWidget *owner) { return new TfrmCadastoGrupoContas(owner); });
    registraJanela(QStringLiteral("TfrmCadastroContaGerencial"),
                   [](QWidget *owner) { return new TfrmCadastroContaGerencial(owner); });
    registraJanela(QStringLiteral("TfrmCFOP"), [](QWidget *owner) { return new TfrmCFOP(owner); });
}
