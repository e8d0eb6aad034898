/*
 * Keeps a table of window factories by class name, plus a program-wide goals-panel refresh hook
 * and a lookup of the main window's actions. abreJanela builds the registered window, lets the
 * caller prepare it, runs it modally and deletes it afterwards.
 */
#include "Janelas.h"

#include "Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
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
    // Registering a name that is already there replaces its factory.
    fabricas().insert(classe, std::move(fabrica));
}

bool janelaExiste(const QString &classe)
{
    return fabricas().contains(classe);
}

void abreJanela(const QString &classe, QWidget *owner, const std::function<void(QDialog *)> &prepara)
{
    const auto it = fabricas().constFind(classe);
    if (it == fabricas().cend()) {
        prompts().info(QStringLiteral("Em desenvolvimento"));
        return;
    }
    QPointer<QDialog> janela = (*it)(owner);
    // Its destructor frees the window on every way out, including an exception from prepara or
    // exec. The QPointer is null if the window was destroyed elsewhere, so the delete then does
    // nothing.
    struct Libera {
        QPointer<QDialog> &j;
        ~Libera() { delete j.data(); }
    } libera{janela};
    if (prepara)
        prepara(janela);
    janela->exec();
}

namespace {

std::function<void()> &atualizacaoMetas()
{
    static std::function<void()> atualiza;
    return atualiza;
}

} // namespace

void defineAtualizacaoMetas(std::function<void()> atualiza)
{
    atualizacaoMetas() = std::move(atualiza);
}

void atualizaPainelMetasSeExibido()
{
    if (atualizacaoMetas())
        atualizacaoMetas()();
}

QAction *acaoPrincipal(const QString &nome)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *principal = qobject_cast<QMainWindow *>(w))
            if (auto *acao = principal->findChild<QAction *>(nome, Qt::FindDirectChildrenOnly))
                return acao;
    return nullptr;
}
