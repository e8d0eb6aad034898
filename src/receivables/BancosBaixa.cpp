/*
 * Fills the settlement bank combo from cadbanco, sorted by name, with each bank's code as item
 * data.
 */
#include "BancosBaixa.h"

#include "Database.h"
#include "PesquisaTitulos.h"

#include <QComboBox>

void preencheBancosBaixa(QComboBox *combo, Database &db, const Row &parametros)
{
    combo->clear();
    for (const Row &b : db.rows(QStringLiteral("SELECT codbanco, banco FROM cadbanco ORDER BY banco")))
        combo->addItem(b.text(QStringLiteral("banco")), b.integer(QStringLiteral("codbanco")));
    // Preselects the branch's bank; a code missing from the list makes findData return -1, which
    // leaves no item selected.
    if (const std::optional<qint64> banco = bancoDaBaixa(db, parametros))
        combo->setCurrentIndex(combo->findData(*banco));
}
