#include "Componentes.h"

#include "Campos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

bool teclaEnter(const QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent *>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

QLabel *rotuloNegrito(const QString &texto, QWidget *pai, int maior)
{
    auto *l = new QLabel(texto, pai);
    poeNegrito(l, maior);
    return l;
}

void poeNegrito(QLabel *rotulo, int maior)
{
    QFont f = rotulo->font();
    f.setBold(true);
    if (maior)
        f.setPointSize(f.pointSize() + maior);
    rotulo->setFont(f);
}

void criaPeriodo(QWidget *pai, CampoData *&de, CampoData *&ate, const QString &nomeDe, const QString &nomeAte)
{
    de = new CampoData(pai);
    de->setObjectName(nomeDe);
    ate = new CampoData(pai);
    ate->setObjectName(nomeAte);
}

QVBoxLayout *rotuloSobreCampos(const QString &rotulo, QWidget *campo, QWidget *campo2)
{
    auto *l = new QVBoxLayout;
    l->setSpacing(2);
    l->addWidget(new QLabel(rotulo, campo->parentWidget()));
    auto *h = new QHBoxLayout;
    h->addWidget(campo);
    if (campo2)
        h->addWidget(campo2);
    l->addLayout(h);
    return l;
}

void DelegateListrado::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool impar = index.row() % 2 == 0; // the first row is record 1
    const QColor fundo = impar ? QColor(Qt::gray) : QColor(Qt::white);
    const QColor texto = impar ? QColor(Qt::white) : QColor(Qt::black);
    option->backgroundBrush = QBrush(fundo);
    option->palette.setColor(QPalette::Text, texto);
    option->palette.setColor(QPalette::Highlight, fundo);
    option->palette.setColor(QPalette::HighlightedText, texto);
    option->font.setBold(option->state & QStyle::State_Selected);
}
