#pragma once

#include "Money.h"
#include "Row.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// How the desk searches its titles (the radio group's order).
enum class TipoPesquisa { Nome, CPF, CNPJ, Pedido, Historico, NossoNumero, CodCliente };
// The tender-kind filter ("TODOS", "BOLETO", "PROMISSÓRIA").
enum class FiltroMoedaTitulos { Todos, Boleto, Promissoria };

// What the desk's list is composed from: the search and every switch of the desk.
struct FiltroTitulos {
    TipoPesquisa tipo = TipoPesquisa::Nome;
    // The search text: the name, history or bank-slip number as typed; for CPF and CNPJ the part
    // typed into the mask (`prefixoMascara`); the order number or customer code as typed.
    QString texto;
    FiltroMoedaTitulos moeda = FiltroMoedaTitulos::Todos;
    bool mostrarQuitados = false;   // "MOSTRAR QUITADOS"
    bool somenteForaDoCaixa = true; // "Somente Títulos que NÃO ESTÃO no caixa"
    bool agrupar = false;           // "AGRUPAR POR CLIENTE"
    bool controleCheques = false;   // the branch's `UsaControlCheques` is "S"
    bool caixaFechadoOuAvulso = false; // the installation lists only titles of closed tills
};

// What a receipt of the desk prints: the title, its customer, the amount and the title's dates.
struct ReciboTitulo {
    QString NumTituloRecibo;
    QString NomeClienteRecibo;
    Money ValorRecibo;
    QDate faturamento;
    QDate vencimento;
};

// What the open desk shares with the windows it opens: the current title (and the selection),
// the switches the list was composed with, the branch's rows, the receiving bank, the last
// collector typed and the list's refresh. It lives while the desk window is open.
struct ContextoRecebimento {
    std::optional<Row> tituloAtual;  // the list's current row
    QList<qint64> selecionados;      // keys of the selected rows, in the list's order
    FiltroTitulos filtro;            // as the list was last composed
    bool listaAgrupada = false;      // the loaded list is one row per customer
    Row paramGerais;
    Row parametros;
    Row empresa;                     // the first company row
    std::optional<qint64> bancoBaixa; // "BANCO / CAIXA DA BAIXA"
    QString CobradorInformado = QStringLiteral("0");
    ReciboTitulo recibo;
    // The desk reads its list again (its current statement) and goes back to the key when given.
    std::function<void(std::optional<qint64>)> atualiza;
};

// The open desk's context; nullptr while the desk is closed.
ContextoRecebimento *contextoRecebimento();
void defineContextoRecebimento(ContextoRecebimento *contexto);

// The collector code typed at a settlement: an empty answer is "0" (no collector); anything but
// digits is refused.
QString leCobrador(const QString &digitado);

// The installation switches of the desk (`taliscar.ini`, `[instalacao]`), each a company's tax
// number: `cnpjTitulosCaixaFechado` (up to two, separated by ";") lists only titles of closed
// tills or stand-alone ones; `cnpjQuitaMantemMoeda` makes "Quitar Total" keep the title's tender.
bool listaSoCaixaFechado(const Row &empresa);
bool quitaMantemMoeda(const Row &empresa);
