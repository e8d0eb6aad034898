/*
 * Widgets and leave-field rules shared by the sale windows. The builders create labels, fields,
 * buttons, the grid menu, the clock and the totals row, each parented to the widget given. The
 * leave-field helpers check what was typed, show a refusal or open a search through the callback
 * given, and put the focus back where it must be corrected.
 */
#include "VendasCampos.h"

#include "Campos.h"
#include "Prompts.h"
#include "Recusa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QTimer>

QMenu *menuDaGradeVendas(QTableView *grade)
{
    auto *menu = new QMenu(grade);
    // Without the custom policy the grid never emits customContextMenuRequested; the point it
    // gives is in viewport coordinates, hence the mapping through the viewport.
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grade, &QWidget::customContextMenuRequested, menu,
                     [grade, menu](const QPoint &p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
    return menu;
}

QLabel *valorVendas(QWidget *pai, const QString &nome)
{
    auto *l = rotuloNomeado(pai, nome);
    l->setProperty("valor", true);
    return l;
}

void mostraTotaisVenda(const TotaisNaTela &rotulos, const TotaisVenda &totais)
{
    rotulos.bruto->setText(totais.bruto.toCurrency());
    rotulos.desconto->setText(totais.desconto.toCurrency());
    rotulos.liquido->setText(totais.liquido.toCurrency());
    // The labels are shown only once they hold values, so the first totals make them visible.
    for (QLabel *l : {rotulos.bruto, rotulos.desconto, rotulos.liquido})
        l->setVisible(true);
}

void saiQuantidadeVenda(QLineEdit *edtQt, const std::optional<Row> &produto)
{
    // A blank or all-space field is checked as "0" rather than as empty text; any other text goes
    // to the rule untrimmed.
    if (edtQt->text().trimmed().isEmpty())
        edtQt->setText(QStringLiteral("0"));
    try {
        confereQuantidadeVenda(edtQt->text(), produto);
    } catch (const Recusa &r) {
        r.mostra();
        edtQt->setFocus();
    }
}

std::optional<Row> saiCodigoPessoaVenda(QLineEdit *campo, QLabel *nome,
                                        const std::function<std::optional<Row>(const QString &)> &le,
                                        const std::function<void()> &pesquisa)
{
    // Read, then on a miss the search runs and the field is read again, since the search may have
    // written a code into it. Still nothing found clears the name label and returns std::nullopt.
    std::optional<Row> pessoa = le(campo->text());
    if (!pessoa) {
        prompts().error(QStringLiteral("Código inexistente, por favor, verifique o código correto e tente novamente"));
        pesquisa();
        campo->setFocus();
        pessoa = le(campo->text());
    }
    nome->setText(pessoa ? pessoa->text(QStringLiteral("nome")) : QString());
    return pessoa;
}

bool escolheParaCampo(QLineEdit *campo, std::optional<qint64> escolhido)
{
    // With no choice the field keeps whatever it held.
    if (!escolhido)
        return false;
    campo->setText(QString::number(*escolhido));
    return true;
}

void focaCampoRecusado(const Recusa &recusa, const CamposItemVenda &campos)
{
    // Any field name other than the three listed, an empty one included, points at the product
    // code field.
    QLineEdit *campo = recusa.campo == QLatin1String("qt")        ? campos.qt
                       : recusa.campo == QLatin1String("preco")   ? campos.preco
                       : recusa.campo == QLatin1String("codfunc") ? campos.pessoa
                                                                  : campos.codigo;
    // A disabled field cannot take the focus, so it is left alone.
    if (campo->isEnabled())
        campo->setFocus();
}

QPushButton *botaoBuscaVendas(QWidget *pai, const QString &nome)
{
    auto *b = new QPushButton(QStringLiteral("..."), pai);
    b->setObjectName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLineEdit *campoVendas(QWidget *pai, const QString &nome, int largura)
{
    auto *e = campoNomeado(pai, nome);
    e->setMaximumWidth(largura);
    DestacaFoco(e);
    return e;
}

QTimer *relogioVendas(QLabel *hora, QObject *dono)
{
    auto *timer = new QTimer(dono);
    // Shown once at once, so the label holds the time before the first tick a second later; the
    // connection's context is the label, so ticks stop reaching it once it is destroyed.
    const auto mostra = [hora] { hora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))); };
    QObject::connect(timer, &QTimer::timeout, hora, mostra);
    mostra();
    timer->start(1000);
    return timer;
}

QHBoxLayout *rodapeTotaisVenda(QWidget *pai, TotaisNaTela &rotulos)
{
    rotulos.bruto = valorVendas(pai, QStringLiteral("lblTotalBruto"));
    rotulos.desconto = valorVendas(pai, QStringLiteral("lblDesconto"));
    rotulos.liquido = valorVendas(pai, QStringLiteral("lblTotalLiquido"));
    // The layout has no parent: the caller must put it into a window's layout. The stretch first
    // pushes the three pairs to the right.
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    for (const auto &[rotulo, valor] : QList<QPair<QString, QLabel *>>{{"Total s/ Desconto:", rotulos.bruto},
                                                                       {"Vl. Desconto:", rotulos.desconto},
                                                                       {"Total c/ Desconto:", rotulos.liquido}}) {
        rodape->addWidget(new QLabel(rotulo, pai));
        rodape->addWidget(valor);
        rodape->addSpacing(16);
    }
    return rodape;
}

bool produtoEncontradoVenda(const std::optional<Row> &produto, QLineEdit *campo, const std::function<void()> &pesquisa)
{
    if (produto)
        return true;
    prompts().info(QStringLiteral("Esse código não existe, por favor, verifique se o digitou corretamente."));
    // The focus goes back before the search opens, so it is in the field when the search closes.
    campo->setFocus();
    pesquisa();
    return false;
}
