#include "LeituraDireta.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// Qt's driver's kind of value for a column of the result, by the column's type and flags.
QMetaType tipoDaColuna(const MYSQL_FIELD &campo)
{
    const bool semSinal = campo.flags & UNSIGNED_FLAG;
    switch (campo.type) {
    case MYSQL_TYPE_TINY:
        return QMetaType(semSinal ? QMetaType::UChar : QMetaType::Char);
    case MYSQL_TYPE_SHORT:
        return QMetaType(semSinal ? QMetaType::UShort : QMetaType::Short);
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return QMetaType(semSinal ? QMetaType::UInt : QMetaType::Int);
    case MYSQL_TYPE_YEAR:
        return QMetaType(QMetaType::Int);
    case MYSQL_TYPE_LONGLONG:
        return QMetaType(semSinal ? QMetaType::ULongLong : QMetaType::LongLong);
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType(QMetaType::Double);
    case MYSQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
    case MYSQL_TYPE_JSON:
        return QMetaType((campo.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString);
    default: // TIME (its range passes a day's), ENUM, SET, NULL and any other: text
        return QMetaType(QMetaType::QString);
    }
}

bool ehInteiro(QMetaType tipo)
{
    switch (tipo.id()) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

bool ehBlob(enum_field_types tipo)
{
    return tipo == MYSQL_TYPE_TINY_BLOB || tipo == MYSQL_TYPE_BLOB || tipo == MYSQL_TYPE_MEDIUM_BLOB
        || tipo == MYSQL_TYPE_LONG_BLOB || tipo == MYSQL_TYPE_JSON;
}

bool ehDataOuMomento(enum_field_types tipo)
{
    return tipo == MYSQL_TYPE_DATE || tipo == MYSQL_TYPE_DATETIME || tipo == MYSQL_TYPE_TIMESTAMP;
}

} // namespace

bool soPeloQt(const MYSQL_RES *meta)
{
    if (!meta)
        return false;
    const MYSQL_FIELD *campos = mysql_fetch_fields(const_cast<MYSQL_RES *>(meta));
    for (unsigned i = 0; i < mysql_num_fields(const_cast<MYSQL_RES *>(meta)); ++i)
        if (campos[i].type == MYSQL_TYPE_BIT)
            return true;
    return false;
}

bool rotulosMudaram(MYSQL_STMT *stmt)
{
    const unsigned n = mysql_stmt_field_count(stmt);
    const MYSQL *mysql = stmt->mysql;
    if (n == 0 || !mysql)
        return false;
    // The link holds the columns the server sent with this run's answer (the prepared ones
    // again when the server sent none).
    if (mysql->field_count != n || !mysql->fields || !stmt->fields)
        return true;
    for (unsigned i = 0; i < n; ++i)
        if (qstrcmp(stmt->fields[i].name, mysql->fields[i].name) != 0)
            return true;
    return false;
}

LeituraDireta::LeituraDireta(MYSQL_STMT *stmt) : m_stmt(stmt)
{
    if (mysql_stmt_field_count(stmt) == 0)
        return;
    // The whole answer is on the client after the run (as with Qt's driver): the link is free
    // again, and the longest value of each column known.
    if (mysql_stmt_store_result(stmt) != 0) {
        m_falhou = true;
        return;
    }
    m_meta = mysql_stmt_result_metadata(stmt);
    if (!m_meta) {
        m_falhou = true;
        return;
    }
    m_soPeloQt = soPeloQt(m_meta);
    if (m_soPeloQt)
        return;
    const unsigned n = mysql_num_fields(m_meta);
    const MYSQL_FIELD *campos = mysql_fetch_fields(m_meta);
    m_colunas.resize(n);
    m_binds.assign(n, MYSQL_BIND{});
    for (unsigned i = 0; i < n; ++i) {
        Coluna &c = m_colunas[i];
        MYSQL_BIND &b = m_binds[i];
        c.campo = &campos[i];
        c.tipo = tipoDaColuna(campos[i]);
        c.nome = QString::fromUtf8(campos[i].name);
        b.buffer_type = campos[i].type;
        unsigned long largura;
        if (ehBlob(campos[i].type)) {
            largura = campos[i].max_length;
        } else if (ehDataOuMomento(campos[i].type)) {
            largura = sizeof(MYSQL_TIME);
        } else if (ehInteiro(c.tipo)) {
            largura = 8;
        } else {
            // Numbers with a fraction, times and text come as the library's text of them,
            // in a buffer of the width Qt's driver gives (a double's text depends on it).
            b.buffer_type = MYSQL_TYPE_STRING;
            largura = campos[i].length + 1;
        }
        c.buffer = QByteArray(qsizetype(largura) + 1, '\0');
        b.buffer = c.buffer.data();
        b.buffer_length = largura;
        b.is_unsigned = (campos[i].flags & UNSIGNED_FLAG) ? 1 : 0;
        b.is_null = &c.nulo;
        b.length = &c.comprimento;
        b.error = &c.cortado;
    }
    if (mysql_stmt_bind_result(stmt, m_binds.data()) != 0)
        m_falhou = true;
}

LeituraDireta::~LeituraDireta()
{
    if (m_meta)
        mysql_free_result(m_meta);
    mysql_stmt_free_result(m_stmt);
}

bool LeituraDireta::next()
{
    if (!m_meta || m_falhou || m_soPeloQt)
        return false;
    const int rc = mysql_stmt_fetch(m_stmt);
    if (rc == MYSQL_NO_DATA)
        return false;
    if (rc == MYSQL_DATA_TRUNCATED)
        return buscaCortadas();
    if (rc != 0) {
        m_falhou = true;
        return false;
    }
    return true;
}

QVariant LeituraDireta::value(int i) const
{
    const Coluna &c = m_colunas.at(size_t(i));
    if (c.nulo)
        return QVariant(c.tipo);
    const char *dados = c.buffer.constData();
    if (ehInteiro(c.tipo)) {
        const QVariant v(c.tipo, dados);
        // Qt's driver gives the one-byte kinds as whole numbers.
        if (c.tipo.id() == QMetaType::UChar)
            return v.toUInt();
        if (c.tipo.id() == QMetaType::Char)
            return v.toInt();
        return v;
    }
    if (ehDataOuMomento(c.campo->type)) {
        const auto *t = reinterpret_cast<const MYSQL_TIME *>(dados);
        const QDate dia(int(t->year), int(t->month), int(t->day));
        if (c.tipo.id() == QMetaType::QDate)
            return dia;
        return QDateTime(dia, QTime(int(t->hour), int(t->minute), int(t->second), int(t->second_part / 1000)));
    }
    if (c.tipo.id() == QMetaType::QByteArray)
        return QByteArray(dados, qsizetype(c.comprimento));
    const QString texto = QString::fromUtf8(dados, qsizetype(c.comprimento));
    if (c.tipo.id() == QMetaType::Double) {
        bool ok = false;
        const double d = texto.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    return texto;
}

bool LeituraDireta::buscaCortadas()
{
    bool refeito = false;
    for (size_t i = 0; i < m_colunas.size(); ++i) {
        Coluna &c = m_colunas[i];
        if (!c.cortado || c.nulo || ehInteiro(c.tipo) || ehDataOuMomento(c.campo->type))
            continue;
        c.buffer = QByteArray(qsizetype(c.comprimento) + 1, '\0');
        m_binds[i].buffer = c.buffer.data();
        m_binds[i].buffer_length = c.comprimento;
        if (mysql_stmt_fetch_column(m_stmt, &m_binds[i], unsigned(i), 0) != 0) {
            m_falhou = true;
            return false;
        }
        refeito = true;
    }
    // The grown buffers serve the rows after this one.
    if (refeito && mysql_stmt_bind_result(m_stmt, m_binds.data()) != 0) {
        m_falhou = true;
        return false;
    }
    return true;
}
