#pragma once

#include "DbFixture.h"
#include "PonteCongelavel.h"
#include "TravaEsquema.h"

#include <QScopeGuard>
#include <functional>
#include <utility>

// Round trips to the server that one run of an operation costs, counted on the wire through a
// relay: with the units' marks, and on the same database without their table (as before the
// update that made it). `operacao(db, vez)` runs four times (vez 0 to 3), each on rows of its
// own; the first run of each pair prepares the statements the second one counts.
inline std::pair<int, int> idasComESemMarcas(DbFixture &fx, const std::function<void(Database &, int vez)> &operacao)
{
    PonteCongelavel ponte(quint16(fx.settings().port));
    DbSettings s = fx.settings();
    s.host = QStringLiteral("127.0.0.1");
    s.port = ponte.porta();
    Database db(QStringLiteral("idas"));
    db.open(s);
    const auto conta = [&](int vez) {
        operacao(db, vez);
        const int antes = ponte.idas();
        operacao(db, vez + 1);
        return ponte.idas() - antes;
    };
    const int com = conta(0);
    const auto renomeia = [&](const char *de, const char *para) {
        const TravaEsquema esquema(TravaEsquema::Modo::Esquema);
        fx.db().execute(QStringLiteral("RENAME TABLE %1 TO %2").arg(QLatin1String(de), QLatin1String(para)));
    };
    renomeia("gravacoes", "gravacoes_fora");
    const auto volta = qScopeGuard([&] { renomeia("gravacoes_fora", "gravacoes"); });
    const int sem = conta(2);
    return {com, sem};
}
