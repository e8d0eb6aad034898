/*
 * Builds and drives the filter panel of the parts windows. painelFiltro creates every widget as a
 * child of pai and lays them out. filtroClicado then switches between the text input and the
 * period inputs each time a filter is chosen.
 */
#include "PainelFiltro.h"

#include "Campos.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PainelFiltro painelFiltro(QWidget *pai, const QStringList &nomes, const QString &procurar)
{
    PainelFiltro p;
    p.prompt = new QLabel(pai);
    p.edit = new QLineEdit(pai);
    p.edit->setMinimumWidth(300);
    FixaMaiusculas(p.edit);
    DestacaFoco(p.edit);
    p.promptPeriodo = new QLabel(pai);
    p.de = new CampoData(pai);
    p.ate = new CampoData(pai);
    p.procurar = botaoDaBarra(QStringLiteral("Procurar"), procurar, pai);
    auto *caixa = new QGroupBox(QStringLiteral("Filtros:"), pai);
    p.filtros = new QButtonGroup(caixa);
    auto *lf = new QGridLayout(caixa);
    // Half the names, rounded up, go in each column. With 5 names linhas is 3, so buttons 0 to 2
    // fill the first column and 3 to 4 the second. An empty list never enters the loop.
    const int linhas = (int(nomes.size()) + 1) / 2;
    for (int i = 0; i < nomes.size(); ++i) {
        auto *b = new QRadioButton(nomes.at(i), caixa);
        // Each button's id is its index in nomes, which is how the caller tells which filter was
        // picked.
        p.filtros->addButton(b, i);
        lf->addWidget(b, i % linhas, i / linhas);
    }
    auto *texto = new QVBoxLayout;
    texto->addWidget(p.prompt);
    texto->addWidget(p.edit);
    auto *datas = new QHBoxLayout;
    datas->addWidget(p.de);
    datas->addWidget(p.ate);
    datas->addWidget(p.procurar);
    auto *periodo = new QVBoxLayout;
    periodo->addWidget(p.promptPeriodo);
    periodo->addLayout(datas);
    auto *l = new QHBoxLayout;
    l->addLayout(texto);
    l->addLayout(periodo);
    l->addWidget(caixa);
    l->addStretch();
    // The layout is installed on pai itself; a pai that already has a layout keeps it, and Qt
    // warns.
    auto *v = new QVBoxLayout(pai);
    v->addLayout(l);
    return p;
}

void filtroClicado(const PainelFiltro &p, const QString &prompt, bool periodo, const std::function<void()> &atualiza)
{
    p.prompt->setVisible(!periodo);
    p.edit->setVisible(!periodo);
    p.promptPeriodo->setVisible(periodo);
    p.de->setVisible(periodo);
    p.ate->setVisible(periodo);
    p.procurar->setVisible(periodo);
    (periodo ? p.promptPeriodo : p.prompt)->setText(prompt);
    // When the edit held text, clearing it fires its change, which already reruns the list. Only
    // an already empty edit calls atualiza, so the list runs once.
    if (!p.edit->text().isEmpty())
        p.edit->clear();
    else if (!periodo)
        atualiza();
}

