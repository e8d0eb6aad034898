#include "RegistroCadastros.h"

#include "Janelas.h"
#include "UCadSecao.h"
#include "UCadastroClientes.h"
#include "UCadastroDeFuncionarios.h"
#include "UCadastroProdutos.h"

void registraJanelasCadastros()
{
    registraJanela(QStringLiteral("TfrmCadastroClientes"), [](QWidget *owner) { return new TfrmCadastroClientes(owner); });
    registraJanela(QStringLiteral("TfrmCadastroProdutos"), [](QWidget *owner) { return new TfrmCadastroProdutos(owner); });
    registraJanela(QStringLiteral("TfrmCadastroDeFuncionarios"),
                   [](QWidget *owner) { return new TfrmCadastroDeFuncionarios(owner); });
    registraJanela(QStringLiteral("TfrmCadSecao"), [](QWidget *owner) { return new TfrmCadSecao(owner); });
}
