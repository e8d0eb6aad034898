#pragma once

#include "Money.h"
#include "Row.h"

#include <QString>
#include <optional>

class Database;

// The salesperson's figures of the goals panel, counted on the server's current date.
struct Metas {
    // The month's row: exists only when the employee has a goal above zero for the month and
    // a sale in it.
    struct Mes {
        Money metaDia;
        Money metaSemana;
        Money venda;
        Money meta;
    };

    qint64 qtPedidos = 0; // the day's orders
    Money vendaDia;
    Money vendaSemana;
    Money pendente; // the employee's orders not yet invoiced
    std::optional<Mes> mes;
};

// The date basis of the counts: true counts by invoicing date, false by order date. An
// installation that configures a tax number (setting "instalacao/cnpjMetaPorFaturamento")
// counts by invoicing date exactly when the session company has that number; without the
// setting the general switch read at login stands.
bool metaPorFaturamento(const Row &empresa, const QString &cnpjConfigurado, bool chaveGeral);

// Day, week, pending and month figures of employee codFunc.
Metas calculaMetas(Database &db, const QString &codFunc, bool porFaturamento);

// The panel's texts, formatted as the labels show them ("1.256,00", "12,50 %").
struct TextosMetas {
    QString qtPedidos;
    QString vendasDoDia;
    QString metaDia;
    QString metaDiaAtingido;
    QString metaSemana;
    QString metaSemanaAtingido;
    QString metaMensal;
    QString metaMesAtingido;
    QString pedidoPendente;
};
TextosMetas textosDasMetas(const Metas &metas);
