/*
 * Paints the rows of the service-order grids. DelegateServicos styles product and service lines
 * from the model's revenda column and, when its style asks, shows amounts through DelegateValor.
 * DelegateCorOS takes each order row's colours from corDaLinhaOS, based on status and dates.
 * mostraSituacaoOS writes the clicked row's situation text to a label. All three read columns by
 * name from the view's model cast to ModeloLista.
 */
#include "DelegateServicos.h"

#include "MesaOS.h"
#include "ModeloLista.h"

#include <QDate>
#include <QLabel>

// The style is copied into m_estilo, so later changes to the caller's Estilo have no effect.
DelegateServicos::DelegateServicos(Estilo estilo, QObject *parent) : DelegateValor(true, parent), m_estilo(estilo) {}

QString DelegateServicos::displayText(const QVariant &value, const QLocale &locale) const
{
    // Columns without amounts fall back to Qt's plain text and skip DelegateValor's formatting.
    return m_estilo.valor ? DelegateValor::displayText(value, locale) : QStyledItemDelegate::displayText(value, locale);
}

void DelegateServicos::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // static_cast: the grid's model is taken to be a ModeloLista without any check.
    const auto *modelo = static_cast<const ModeloLista *>(index.model());
    const bool selecionada = option->state & QStyle::State_Selected;
    if (selecionada) {
        option->font.setBold(true);
        if (m_estilo.pontosSelecionada > 0)
            option->font.setPointSize(m_estilo.pontosSelecionada);
        if (m_estilo.selecaoBranca) {
            // Dropping the selected state makes the style paint the white brush instead of the
            // highlight, while the bold and size set above still mark the row.
            option->state &= ~QStyle::State_Selected;
            option->backgroundBrush = QColor(Qt::white);
            option->palette.setColor(QPalette::Text, Qt::black);
        }
        // A selected row returns before the service colouring, so a selected service is never
        // yellow.
        return;
    }
    if (m_estilo.pontosOutras > 0)
        option->font.setPointSize(m_estilo.pontosOutras);
    option->palette.setColor(QPalette::Text, Qt::black);
    // Only an exact 'N' marks a service; an empty or any other value keeps the default background.
    if (modelo->valor(index.row(), QStringLiteral("revenda")).toString() == QLatin1String("N"))
        option->backgroundBrush = QColor(Qt::yellow);
}

void DelegateCorOS::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Selected rows keep the highlight, and the status colours apply only to the other rows.
    if (option->state & QStyle::State_Selected)
        return;
    const auto *m = static_cast<const ModeloLista *>(index.model());
    const int l = index.row();
    // Today's date is read at each paint, so colours follow the date without a reload.
    const CorLinhaOS cor = corDaLinhaOS(m->valor(l, QStringLiteral("status")).toString(), m->valor(l, QStringLiteral("osgarantia")).toString(),
                                        m->valor(l, QStringLiteral("dtprevisao")).toDate(), m->valor(l, QStringLiteral("dtfatura")).toDate(),
                                        QDate::currentDate());
    if (cor.fundo) {
        option->backgroundBrush = *cor.fundo;
        option->palette.setColor(QPalette::Text, *cor.texto);
        option->font.setBold(cor.negrito);
    } else if (m->colunas().at(index.column()).coluna == QLatin1String("placa")) {
        option->backgroundBrush = QColor(232, 255, 232);
    }
}

void mostraSituacaoOS(QLabel *linha, const ModeloLista *lista, const QModelIndex &indice)
{
    // An invalid index, such as a click below the last row, changes nothing.
    if (!indice.isValid())
        return;
    if (const std::optional<QString> s = situacaoDaOS(lista->valor(indice.row(), QStringLiteral("status")).toString(),
                                                      lista->valor(indice.row(), QStringLiteral("dtprevisao")).toDate(),
                                                      QDate::currentDate()))
        linha->setText(*s);
}
