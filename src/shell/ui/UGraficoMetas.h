#pragma once

#include <QChartView>

class QBarSet;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

// The bar chart of the goals panel: the month's goal ("META") against the month's sales
// ("VENDAS"), each bar labelled with its value as the panel's labels write amounts.
class GraficoMetas : public QChartView {
public:
    explicit GraficoMetas(QWidget *parent = nullptr);

    void mostra(double meta, double venda);
    double meta() const;
    double venda() const;
    QString rotulo(int barra) const;

private:
    void posicionaRotulos();

    QStackedBarSeries *m_serie = nullptr;
    QBarSet *m_meta = nullptr;
    QBarSet *m_vendas = nullptr;
    QValueAxis *m_eixoValores = nullptr;
    QGraphicsSimpleTextItem *m_rotulos[2] = {};
};
