/*
 * Shows one list row's fields in a form of read-only boxes, one box per configured column, and
 * steps a grid's current row. The constructor fills m_caixas in the same order as m_campos, and
 * mostra and campo rely on that pairing by index.
 */
#include "FichaCliente.h"

#include "ModeloLista.h"
#include "UCadastro.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTableView>

FichaCliente::FichaCliente(QWidget *pagina, const QList<Campo> &campos) : m_campos(campos)
{
    auto *form = new QFormLayout(pagina);
    for (const Campo &c : campos) {
        QLineEdit *caixa = campoSoLeitura(pagina, c.coluna);
        caixa->setMinimumWidth(320);
        form->addRow(c.rotulo, caixa);
        m_caixas << caixa;
    }
}

void FichaCliente::mostra(const ModeloLista *lista, int linha)
{
    // An out-of-range row, such as −1 with nothing selected, clears every box instead of reading
    // the list.
    const bool existe = linha >= 0 && linha < lista->rowCount();
    for (int i = 0; i < m_campos.size(); ++i) {
        const int coluna = lista->tabela().coluna(m_campos.at(i).coluna);
        QString texto;
        // A column the list lacks also leaves its box empty.
        if (existe && coluna >= 0) {
            const QVariant v = lista->valor(linha, m_campos.at(i).coluna);
            // Dates are shown as day/month/four-digit year; any other value is shown in its string
            // form.
            texto = v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
        }
        m_caixas.at(i)->setText(texto);
    }
}

QLineEdit *FichaCliente::campo(const QString &coluna) const
{
    // Returns the first box whose column matches, or nullptr when none does.
    for (int i = 0; i < m_campos.size(); ++i)
        if (m_campos.at(i).coluna == coluna)
            return m_caixas.at(i);
    return nullptr;
}

void moveNaLista(QTableView *grade, int passo)
{
    const int total = grade->model()->rowCount();
    if (total == 0)
        return;
    // With no current row the step counts from row 0, so a step of +1 lands on row 1. The result
    // is clamped: with 5 rows, row 4 plus 1 stays at row 4.
    const int atual = grade->currentIndex().isValid() ? grade->currentIndex().row() : 0;
    grade->setCurrentIndex(grade->model()->index(qBound(0, atual + passo, total - 1), 0));
}
