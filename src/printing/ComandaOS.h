#pragma once

#include "Money.h"
#include "Row.h"
#include "Tabela.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// Where the two documents differ between the editor and the desk: the labels' length (14 or
// 15 columns), the chassis line, how the city line is centred and where a note's second line
// starts in the document without values.
struct EstiloComanda {
    bool longoComValores = false;   // the document with values has the longer labels
    bool pedidoSempreLongo = false; // order, date, CPF and CNPJ labels long in both documents
    bool chassiNosDois = false;     // the chassis line in both documents, not only without values
    bool cidadeNoProprioTexto = false; // the city line centred on the text it prints
    int obsSegundaLinhaAcimaDe = 47;   // without values, a note longer than this gets a second line
    bool comDataPedido = true;         // the order's date under its number
    bool segurancaPublica = true;      // sale type "P" named as public security
    bool documentoCurto = false;       // "CPF: " and "CNPJ: " without the dotted label
    int larguraPreco = 11;             // columns of the list price in the value line
};
const EstiloComanda &estiloEditor();
const EstiloComanda &estiloMesa();

// What the order's two receipt documents print.
struct DadosComanda {
    EstiloComanda estilo = estiloEditor();
    Row empresa;           // the session company: FANTASIA, ENDERECO, numero, CIDADE, UF, telefone
    QString usuario;       // who prints
    QDateTime agora;       // the workstation's clock
    qint64 numped = 0;
    QString dataPedido;    // as the window shows it
    std::optional<Row> cliente;
    QString placa, chassi, marca, modelo, ano, cor, km;
    Tabela itens;          // the order's item list
    QString obs1;
    QString atendente;
    QString formaPagamento;
    QString moeda;
    Money totalBruto, desconto, totalLiquido;
};

// The document with values (prices, discounts, totals) and the one without (maker's codes and
// bar codes), as lines of 47 columns for the receipt printer.
QStringList MontaComandaValores(const DadosComanda &d);
QStringList MontaComandaSemValores(const DadosComanda &d);
