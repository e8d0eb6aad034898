#include "Janelas.h"

#include "Prompts.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

namespace {

QHash<QString, FabricaJanela> &fabricas()
{
    static QHash<QString, FabricaJanela> tabela;
    return tabela;
}

} // namespace

void registraJanela(const QString &classe, FabricaJanela fabrica)
{
    fabricas().insert(classe, std::move(fabrica));
}

bool janelaExiste(const QString &classe)
{
    return fabricas().contains(classe);
}

void abreJanela(const QString &classe, QWidget *owner)
{
    const auto it = fabricas().constFind(classe);
    if (it == fabricas().cend()) {
        prompts().info(QStringLiteral("Em desenvolvimento"));
        return;
    }
    QPointer<QDialog> janela = (*it)(owner);
    struct Libera {
        QPointer<QDialog> &j;
        ~Libera() { delete j.data(); }
    } libera{janela};
    janela->exec();
}
