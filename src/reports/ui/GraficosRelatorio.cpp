/*
 * Creates chart views and fills them from a Tabela, either as a pie of a value column or as a line
 * of it over dates. novoGrafico must come first, because both drawing functions work on the chart
 * already set on the view. Each drawing function clears the previous series before drawing, so one
 * view can be redrawn after each new query. Amounts pass through Money before plotting, so slices,
 * shares and points all use the rounded values.
 */
#include "GraficosRelatorio.h"

#include "Money.h"

#include <QDateTimeAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QRadialGradient>
#include <QValueAxis>

QChartView *novoGrafico(const QString &titulo, const QString &nome, QWidget *pai)
{
    auto *v = new QChartView(pai);
    v->setObjectName(nome);
    v->setRenderHint(QPainter::Antialiasing);
    auto *c = new QChart;
    c->setTitle(titulo);
    // Axis and label numbers follow Brazilian Portuguese, with a decimal comma.
    c->setLocalizeNumbers(true);
    c->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    v->setChart(c);
    return v;
}

void mostraPizza(QChartView *grafico, const Tabela &t, const QString &colunaNome, const QString &colunaValor,
                 const OpcoesPizza &opcoes)
{
    QChart *c = grafico->chart();
    c->removeAllSeries();
    const Tabela linhas = opcoes.crescente ? t.ordenada(colunaValor, false) : t;
    // Shares are of the sum of the plotted rows: values of 30 and 10 give slices of 75,00 % and
    // 25,00 %.
    const Money total = somaDaColuna(linhas, colunaValor);
    auto *serie = new QPieSeries;
    QStringList legendas;
    for (int i = 0; i < linhas.tamanho(); ++i) {
        const Money valor = Money::fromDouble(linhas.valor(i, colunaValor).toDouble());
        const QString parte = valor.percentOf(total).toString() + QStringLiteral(" %");
        QPieSlice *fatia = serie->append(parte, valor.toDouble());
        fatia->setLabelVisible(true);
        const QString nome = linhas.valor(i, colunaNome).toString();
        legendas << (opcoes.legendaValores
                         ? parte + QStringLiteral("  ") + nome + QStringLiteral(": ") + valor.toString()
                         : nome);
    }
    c->addSeries(serie);
    // The chart library draws pies flat; the shading from the centre stands for the raised look.
    for (int i = 0; opcoes.gradiente && i < serie->count(); ++i) {
        QPieSlice *fatia = serie->slices().at(i);
        // ObjectMode makes the centre and radius relative to each slice's bounding box, so each
        // slice is lighter at its centre.
        QRadialGradient g(QPointF(0.5, 0.5), 0.5);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, fatia->color().lighter(170));
        g.setColorAt(1, fatia->color());
        fatia->setBrush(g);
    }
    // Legend markers exist only once the series is in the chart, so their labels are replaced
    // after addSeries. Each marker takes the label built for it in the same order.
    const QList<QLegendMarker *> marcas = c->legend()->markers(serie);
    for (int i = 0; i < marcas.size() && i < legendas.size(); ++i)
        marcas.at(i)->setLabel(legendas.at(i));
    c->legend()->setAlignment(Qt::AlignRight);
}

void mostraLinhaDatas(QChartView *grafico, const Tabela &t, const QString &colunaData, const QString &colunaValor)
{
    QChart *c = grafico->chart();
    c->removeAllSeries();
    // The axes are removed as well; otherwise each redraw would add another pair.
    for (QAbstractAxis *eixo : c->axes())
        c->removeAxis(eixo);
    auto *serie = new QLineSeries;
    double maior = 0;
    for (int i = 0; i < t.tamanho(); ++i) {
        const double valor = Money::fromDouble(t.valor(i, colunaValor).toDouble()).toDouble();
        maior = std::max(maior, valor);
        // x is the day's local midnight in milliseconds since the epoch, the unit QDateTimeAxis
        // plots.
        serie->append(double(t.valor(i, colunaData).toDate().startOfDay().toMSecsSinceEpoch()), valor);
    }
    c->addSeries(serie);
    c->legend()->hide();
    auto *dias = new QDateTimeAxis;
    dias->setFormat(QStringLiteral("dd/MM/yy"));
    dias->setLabelsAngle(-90);
    // The range runs from the first row's day to the last row's, so the rows are expected in date
    // order. A single day, or a last day not after the first, gets a one-day span.
    if (t.tamanho() > 0) {
        const QDate primeiro = t.valor(0, colunaData).toDate();
        const QDate ultimo = t.valor(t.tamanho() - 1, colunaData).toDate();
        dias->setRange(primeiro.startOfDay(), (ultimo > primeiro ? ultimo : primeiro.addDays(1)).startOfDay());
        // One tick per day, kept between 2 and 12: a span of 3 days gives 3 ticks and one of 30
        // days gives 12.
        dias->setTickCount(std::clamp(int(primeiro.daysTo(ultimo)) + 1, 2, 12));
    }
    c->addAxis(dias, Qt::AlignBottom);
    // attachAxis needs both the series and the axis already in the chart, hence the order of these
    // calls.
    serie->attachAxis(dias);
    auto *valores = new QValueAxis;
    // Leaves 10 % of room above the highest point. With no positive amount the axis runs from 0 to
    // 100.
    valores->setRange(0, maior > 0 ? maior * 1.1 : 100);
    valores->setLabelFormat(QStringLiteral("%.2f"));
    c->addAxis(valores, Qt::AlignLeft);
    serie->attachAxis(valores);
}
