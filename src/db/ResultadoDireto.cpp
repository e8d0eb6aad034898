/*
 * Serves as Qt's query result over a statement the client library ran directly, reading rows
 * through a LeituraDireta. The constructor takes the affected rows, the insert id, the size and
 * the columns up front. fetch moves the row position by next or seek, but only while the link is
 * still open. solta runs from the destructor, from detach, or at once for a statement with no
 * columns; it drops the reader and hands the statement to the devolve callback, which is told to
 * close it rather than keep it when a read failed or the link is gone.
 */
#include "ResultadoDireto.h"

#include "LeituraDireta.h"

#include <QSqlError>
#include <QSqlField>

ResultadoDireto::ResultadoDireto(const QSqlDriver *driver, const QString &sql, st_mysql_stmt *stmt,
                                 std::unique_ptr<LeituraDireta> leitura, bool soParaFrente,
                                 std::function<bool()> ligada, Devolve devolve)
    : QSqlResult(driver), m_stmt(stmt), m_leitura(std::move(leitura)), m_ligada(std::move(ligada)),
      m_devolve(std::move(devolve))
{
    setQuery(sql);
    setForwardOnly(soParaFrente);
    m_linhasAfetadas = int(mysql_stmt_affected_rows(m_stmt));
    m_idInserido = qint64(mysql_stmt_insert_id(m_stmt));
    m_tamanho = m_leitura->size();
    for (int i = 0; i < m_leitura->colunas(); ++i)
        m_registro.append(QSqlField(m_leitura->nome(i), m_leitura->tipo(i)));
    setSelect(mysql_stmt_field_count(m_stmt) > 0);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
    // A statement with no rows to read is done with at once.
    if (!isSelect())
        solta();
}

ResultadoDireto::~ResultadoDireto()
{
    solta();
}

void ResultadoDireto::solta()
{
    // The reader is reset on the first call, so later calls return here and the callback runs
    // once.
    if (!m_leitura)
        return;
    // A closed link took its statements with it: such a one is only freed.
    const bool ligada = m_ligada();
    m_leitura.reset();
    // The statement is kept again, or closed now with what held it.
    Devolve devolve = std::move(m_devolve);
    m_devolve = nullptr;
    devolve(m_falhou || !ligada);
}

bool ResultadoDireto::falhaNaLeitura()
{
    m_falhou = true;
    setLastError(QSqlError(QStringLiteral("Unable to fetch data"), QString::fromUtf8(mysql_stmt_error(m_stmt)),
                           QSqlError::StatementError, QString::number(mysql_stmt_errno(m_stmt))));
    return false;
}

QVariant ResultadoDireto::data(int i)
{
    if (!m_leitura || i < 0 || i >= m_leitura->colunas())
        return QVariant();
    QVariant v = m_leitura->value(i);
    // Only Double columns follow the precision policy; HighPrecision gives the column's text.
    if (m_leitura->tipo(i).id() != QMetaType::Double || v.isNull())
        return v;
    // A number with a fraction as the query asks for it, as Qt's driver gives it.
    switch (numericalPrecisionPolicy()) {
    case QSql::LowPrecisionInt32:
        return v.toInt();
    case QSql::LowPrecisionInt64:
        return v.toLongLong();
    case QSql::HighPrecision:
        return m_leitura->texto(i);
    default:
        return v;
    }
}

bool ResultadoDireto::isNull(int i)
{
    return !m_leitura || i < 0 || i >= m_leitura->colunas() || m_leitura->nulo(i);
}

bool ResultadoDireto::reset(const QString &)
{
    // Run by Database only: a query over this answer runs nothing else.
    return false;
}

bool ResultadoDireto::fetch(int i)
{
    // A size below zero means it is unknown, so only the reader's answer ends the rows.
    if (!m_leitura || i < 0 || (m_tamanho >= 0 && i >= m_tamanho))
        return false;
    if (i == at())
        return true;
    if (!m_ligada())
        return false;
    bool lida;
    // The next row reads forward, going back on a forward-only result fails, and any other index
    // seeks.
    if (i == at() + 1)
        lida = m_leitura->next();
    else if (isForwardOnly() && i < at())
        return false;
    else
        lida = m_leitura->seek(i);
    if (!lida)
        return m_leitura->falhou() ? falhaNaLeitura() : false;
    setAt(i);
    return true;
}

bool ResultadoDireto::fetchNext()
{
    // Before the first row at() is negative, so the next row is 0.
    return fetch(at() < 0 ? 0 : at() + 1);
}

bool ResultadoDireto::fetchFirst()
{
    return fetch(0);
}

bool ResultadoDireto::fetchLast()
{
    // With an unknown or zero size there is no last row to go to.
    if (m_tamanho > 0)
        return fetch(m_tamanho - 1);
    return false;
}

int ResultadoDireto::size()
{
    return isSelect() ? m_tamanho : -1;
}

int ResultadoDireto::numRowsAffected()
{
    return m_linhasAfetadas;
}

QSqlRecord ResultadoDireto::record() const
{
    return m_registro;
}

QVariant ResultadoDireto::lastInsertId() const
{
    // An id of zero gives no value.
    return m_idInserido > 0 ? QVariant(m_idInserido) : QVariant();
}

void ResultadoDireto::detachFromResultSet()
{
    solta();
}

QVariant ResultadoDireto::handle() const
{
    return QVariant();
}
