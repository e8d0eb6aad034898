/*
 * Draws a two-bar chart of a goal against sales, with a bold text label over each bar. Both bars
 * sit in one stacked series, and each bar set holds a value only in its own category. mostra
 * writes the two values, rescales the value axis, sets the label text and then places the labels.
 * posicionaRotulos puts each label above its bar and runs again whenever the plot area changes.
 * meta() and venda() read the values back from the bar sets, so the label positions always follow
 * what the sets hold.
 */
#include "UGraficoMetas.h"

#include "Money.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QStackedBarSeries>
#include <QValueAxis>

GraficoMetas::GraficoMetas(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("CharMetas"));
    setRenderHint(QPainter::Antialiasing);
    setStyleSheet(QStringLiteral("#CharMetas { background: white; border: 1px solid #9fb3cc; }"));
    auto *grafico = new QChart;
    grafico->legend()->hide();
    grafico->setLocalizeNumbers(true);
    grafico->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    grafico->setBackgroundRoundness(0);
    grafico->setMargins(QMargins(4, 4, 4, 4));

    // One stack per category, each set filling its own: the two bars get their own colours
    // and a zero never draws.
    m_meta = new QBarSet(QStringLiteral("META"));
    // Each set starts with two zeros, one per category; only its own category's entry ever
    // changes.
    m_meta->setColor(QColor(0x1f, 0x5f, 0xa8));
    *m_meta << 0 << 0;
    m_vendas = new QBarSet(QStringLiteral("VENDAS"));
    m_vendas->setColor(QColor(0x2e, 0x9d, 0x4f));
    *m_vendas << 0 << 0;
    m_serie = new QStackedBarSeries;
    m_serie->append(m_meta);
    m_serie->append(m_vendas);
    m_serie->setBarWidth(0.6);
    grafico->addSeries(m_serie);

    auto *categorias = new QBarCategoryAxis;
    // Category 0 is the goal and category 1 is the sales. The same indices are used by replace in
    // mostra, by at() in meta()/venda() and by the x of QPointF in posicionaRotulos.
    categorias->append({QStringLiteral("META"), QStringLiteral("VENDA")});
    grafico->addAxis(categorias, Qt::AlignBottom);
    m_serie->attachAxis(categorias);
    m_eixoValores = new QValueAxis;
    m_eixoValores->setLabelFormat(QStringLiteral("%.0f"));
    grafico->addAxis(m_eixoValores, Qt::AlignLeft);
    m_serie->attachAxis(m_eixoValores);
    setChart(grafico);

    QFont negrito = font();
    negrito.setBold(true);
    for (auto *&rotulo : m_rotulos) {
        rotulo = new QGraphicsSimpleTextItem(grafico);
        rotulo->setFont(negrito);
        rotulo->setZValue(10);
    }
    // The labels are placed by hand in chart coordinates, so a resize or relayout that moves the
    // plot area needs them placed again.
    connect(grafico, &QChart::plotAreaChanged, this, &GraficoMetas::posicionaRotulos);
    // Starts on the empty state: both bars at zero, a 0-100 scale and labels for zero amounts.
    mostra(0, 0);
}

void GraficoMetas::mostra(double meta, double venda)
{
    m_meta->replace(0, meta);
    // The sales value goes in slot 1 of its own set, because sales is the second category. Slot 1
    // of the goal set stays 0, so nothing is stacked on the sales bar.
    m_vendas->replace(1, venda);
    // Room above the taller bar for its label.
    const double maior = std::max(meta, venda);
    // With nothing to show, a plain 0-100 scale rather than repeated rounded fractions.
    m_eixoValores->setRange(0, maior > 0 ? maior * 1.15 : 100);
    // Rounds the range to tidy tick bounds. For example, goal 1000 and sales 800 give a raw top of
    // 1150, which this widens to a rounder value.
    m_eixoValores->applyNiceNumbers();
    m_rotulos[0]->setText(Money::fromDouble(meta).toString());
    m_rotulos[1]->setText(Money::fromDouble(venda).toString());
    // Runs after the range is set, because the bar tops depend on both the new values and the new
    // scale.
    posicionaRotulos();
}

double GraficoMetas::meta() const
{
    return m_meta->at(0);
}

double GraficoMetas::venda() const
{
    return m_vendas->at(1);
}

QString GraficoMetas::rotulo(int barra) const
{
    return m_rotulos[barra]->text();
}

void GraficoMetas::posicionaRotulos()
{
    const double valores[2] = {meta(), venda()};
    for (int i = 0; i < 2; ++i) {
        // The top of bar i in chart coordinates. The label is centred on it horizontally and its
        // bottom edge sits 2 pixels above.
        const QPointF topo = chart()->mapToPosition(QPointF(i, valores[i]), m_serie);
        const QRectF caixa = m_rotulos[i]->boundingRect();
        m_rotulos[i]->setPos(topo.x() - caixa.width() / 2, topo.y() - caixa.height() - 2);
    }
}
