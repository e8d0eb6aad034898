#pragma once

#include "Money.h"
#include "Row.h"
#include "Tabela.h"

#include <QDateTime>
#include <QStringList>
#include <optional>

// What the order's two receipt documents print.
struct DadosComanda {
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
