#include "LeituraDireta.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>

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

// A DOUBLE without places of its own, whose text the library writes in at least 23 characters:
// every such double from 1e-4 up to 1e15 (and 0) is written with all the digits that give it back
// exactly (measured over every power of ten a double takes), so the number read is the number sent
// and its text is made only for one outside that range. A column with places is written rounded to
// them, and stays text.
constexpr unsigned SemCasasFixas = 31; // the server's mark of a number without places of its own
bool realExato(const MYSQL_FIELD &campo)
{
    return campo.type == MYSQL_TYPE_DOUBLE && campo.decimals >= SemCasasFixas && campo.length + 1 >= 23;
}

// A value of the buffer as the kind it was bound as (the buffer's bytes need no alignment).
template <class T> T lido(const char *dados)
{
    T v;
    std::memcpy(&v, dados, sizeof v);
    return v;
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
        } else if (realExato(campos[i])) {
            // A DOUBLE comes as itself: its text, as Qt's driver makes it, is the same number.
            c.real = true;
            largura = sizeof(double);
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

bool LeituraDireta::seek(int i)
{
    if (!m_meta || m_falhou || m_soPeloQt || i < 0 || i >= size())
        return false;
    mysql_stmt_data_seek(m_stmt, my_ulonglong(i));
    return next();
}

QString LeituraDireta::texto(int i) const
{
    const Coluna &c = m_colunas.at(size_t(i));
    if (c.nulo)
        return QString();
    if (c.real)
        return QString::fromLatin1(textoDoReal(i));
    return QString::fromUtf8(c.buffer.constData(), qsizetype(c.comprimento));
}

QByteArray LeituraDireta::textoDoReal(int i) const
{
    const Coluna &c = m_colunas.at(size_t(i));
    QByteArray texto(qsizetype(c.campo->length) + 2, '\0');
    unsigned long comprimento = 0;
    MYSQL_BIND b{};
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = texto.data();
    b.buffer_length = c.campo->length + 1;
    b.length = &comprimento;
    if (mysql_stmt_fetch_column(m_stmt, &b, unsigned(i), 0) != 0)
        return QByteArray();
    texto.truncate(qsizetype(qMin<unsigned long>(comprimento, c.campo->length + 1)));
    return texto;
}

QVariant LeituraDireta::value(int i) const
{
    const Coluna &c = m_colunas.at(size_t(i));
    if (c.nulo)
        return QVariant(c.tipo);
    const char *dados = c.buffer.constData();
    if (ehInteiro(c.tipo)) {
        switch (c.tipo.id()) {
        case QMetaType::Int:
            return lido<qint32>(dados);
        case QMetaType::UInt:
            return lido<quint32>(dados);
        case QMetaType::LongLong:
            return lido<qint64>(dados);
        case QMetaType::ULongLong:
            return lido<quint64>(dados);
        // Qt's driver gives the one-byte kinds as whole numbers.
        case QMetaType::UChar:
            return uint(lido<uchar>(dados));
        case QMetaType::Char:
            return int(lido<signed char>(dados));
        default:
            return QVariant(c.tipo, dados);
        }
    }
    if (c.real) {
        const double d = lido<double>(dados);
        if (d == 0 || (std::abs(d) >= 1e-4 && std::abs(d) < 1e15))
            return d;
        bool ok = false;
        const double doTexto = QString::fromLatin1(textoDoReal(i)).toDouble(&ok);
        return ok ? QVariant(doTexto) : QVariant();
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
        if (!c.cortado || c.nulo || c.real || ehInteiro(c.tipo) || ehDataOuMomento(c.campo->type))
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
