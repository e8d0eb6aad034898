#pragma once

#include <QList>
#include <QString>

class ModeloLista;
class QLineEdit;
class QTableView;
class QWidget;

// The detail tab of the customer lists: a read-only box for each column, under its caption,
// showing the list's current customer.
class FichaCliente {
public:
    struct Campo {
        QString rotulo;
        QString coluna;
    };
    FichaCliente(QWidget *pagina, const QList<Campo> &campos);
    void mostra(const ModeloLista *lista, int linha);
    QLineEdit *campo(const QString &coluna) const;

private:
    QList<Campo> m_campos;
    QList<QLineEdit *> m_caixas;
};

// The previous or next row of a list's grid; nothing past either end.
void moveNaLista(QTableView *grade, int passo);
