#include "ExecucaoDireta.h"

#include "Database.h"
#include "LeituraDireta.h"
#include "ResultadoDireto.h"

#include <QDate>
#include <QSqlDriver>
#include <QTime>
#include <algorithm>
#include <vector>

MYSQL *ligacaoDe(const QSqlDatabase &db)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by its declaration ("MYSQL*") or by the structure behind it.
    if (!v.isValid() || (qstrcmp(v.typeName(), "MYSQL*") != 0 && qstrcmp(v.typeName(), "st_mysql*") != 0))
        return nullptr;
    return *static_cast<MYSQL *const *>(v.constData());
}

bool ligaDireto(const QVariantList &values)
{
    return std::none_of(values.cbegin(), values.cend(),
                        [](const QVariant &v) { return v.typeId() == QMetaType::QDateTime; });
}

bool nuloComoQt(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString().isNull();
    case QMetaType::QByteArray:
        return v.toByteArray().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return !v.toTime().isValid();
    case QMetaType::QDateTime:
        return !v.toDateTime().isValid();
    default:
        return false;
    }
}

bool executaDireta(MYSQL_STMT *stmt, const QVariantList &values, const QByteArray *texto, bool umaIda)
{
    const size_t n = size_t(values.size());
    std::vector<MYSQL_BIND> binds(n);
    std::vector<MYSQL_TIME> tempos(n);
    std::vector<QByteArray> textos(n);
    std::vector<my_bool> nulos(n);
    std::vector<qint32> curtos(n);
    std::vector<qint64> longos(n);
    std::vector<double> reais(n);
    std::vector<char> logicos(n);
    for (size_t i = 0; i < n; ++i) {
        const QVariant &v = values.at(qsizetype(i));
        MYSQL_BIND &b = binds[i];
        nulos[i] = nuloComoQt(v);
        b.is_null = &nulos[i];
        switch (v.typeId()) {
        case QMetaType::QByteArray:
            textos[i] = v.toByteArray();
            b.buffer_type = MYSQL_TYPE_BLOB;
            b.buffer = textos[i].data();
            b.buffer_length = textos[i].size();
            break;
        case QMetaType::QDate: {
            const QDate d = v.toDate();
            tempos[i].year = d.year();
            tempos[i].month = d.month();
            tempos[i].day = d.day();
            tempos[i].time_type = MYSQL_TIMESTAMP_DATE;
            b.buffer_type = MYSQL_TYPE_DATE;
            b.buffer = &tempos[i];
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            tempos[i].hour = t.hour();
            tempos[i].minute = t.minute();
            tempos[i].second = t.second();
            tempos[i].second_part = t.msec() * 1000;
            tempos[i].time_type = MYSQL_TIMESTAMP_TIME;
            b.buffer_type = MYSQL_TYPE_TIME;
            b.buffer = &tempos[i];
            b.buffer_length = sizeof(MYSQL_TIME);
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
            curtos[i] = qint32(v.toLongLong());
            b.buffer_type = MYSQL_TYPE_LONG;
            b.buffer = &curtos[i];
            b.buffer_length = sizeof(qint32);
            b.is_unsigned = v.typeId() == QMetaType::UInt;
            break;
        case QMetaType::Bool:
            logicos[i] = v.toBool() ? 1 : 0;
            b.buffer_type = MYSQL_TYPE_TINY;
            b.buffer = &logicos[i];
            b.buffer_length = 1;
            break;
        case QMetaType::Double:
            reais[i] = v.toDouble();
            b.buffer_type = MYSQL_TYPE_DOUBLE;
            b.buffer = &reais[i];
            b.buffer_length = sizeof(double);
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            longos[i] = v.typeId() == QMetaType::LongLong ? v.toLongLong() : qint64(v.toULongLong());
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.buffer = &longos[i];
            b.buffer_length = sizeof(qint64);
            b.is_unsigned = v.typeId() == QMetaType::ULongLong;
            break;
        default:
            textos[i] = v.toString().toUtf8();
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = textos[i].data();
            b.buffer_length = textos[i].size();
            break;
        }
    }
    if (texto && umaIda) {
        unsigned int marcas = unsigned(n);
        mysql_stmt_attr_set(stmt, STMT_ATTR_PREBIND_PARAMS, &marcas);
        if (n > 0 && mysql_stmt_bind_param(stmt, binds.data()))
            return false;
        return mariadb_stmt_execute_direct(stmt, texto->constData(), size_t(texto->size())) == 0;
    }
    if (texto && mysql_stmt_prepare(stmt, texto->constData(), (unsigned long)texto->size()) != 0)
        return false;
    if (n > 0 && mysql_stmt_param_count(stmt) == n && mysql_stmt_bind_param(stmt, binds.data()))
        return false;
    return mysql_stmt_execute(stmt) == 0;
}

bool ehLeitura(const QString &sql)
{
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql.at(i).isSpace() || sql.at(i) == QLatin1Char('('))
            continue;
        const QStringView resto = QStringView(sql).mid(i);
        return resto.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
            || resto.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
    }
    return false;
}

bool Database::vaiDireto(const QString &sql, const QVariantList &values) const
{
    return m_mysql && m_preparadas.limite() > 0 && ligaDireto(values) && (!values.isEmpty() || ehLeitura(sql));
}

// A query handed to the caller holds its statement for as long as the caller reads it; the
// statement is kept again for the link's next run of the same text when the caller lets it go.
std::optional<QSqlQuery> Database::rodaDireta(const QString &sql, const QVariantList &values, bool soParaFrente)
{
    for (int vez = 1;; ++vez) {
        std::optional<Preparada> guardada = m_preparadas.toma(sql);
        const bool estavaGuardada = guardada.has_value();
        Preparada preparada = estavaGuardada ? std::move(*guardada) : Preparada();
        // A copy kept by Qt (for a value only its driver binds) is let go for the client library's.
        const bool nova = !preparada.direta;
        if (nova) {
            preparada = Preparada();
            preparada.direta = mysql_stmt_init(m_mysql);
            if (!preparada.direta)
                return std::nullopt;
            // The longest value of each column, known after the rows arrive, sizes its buffer.
            const my_bool sim = 1;
            mysql_stmt_attr_set(preparada.direta, STMT_ATTR_UPDATE_MAX_LENGTH, &sim);
        }
        MYSQL_STMT *stmt = preparada.direta;
        const QByteArray texto = nova ? sql.toUtf8() : QByteArray();
        if (!executaDireta(stmt, values, nova ? &texto : nullptr, m_umaIda)) {
            DbError e = falha(sql, stmt);
            // 2057: the table of a kept statement has other columns now; the client library
            // refuses the statement from then on.
            if (estavaGuardada && vez == 1 && e.code() == QLatin1String("2057"))
                continue;
            if (nova && e.code() == QLatin1String("1461")) {
                // The server's prepared statements, every connection's together, are at its limit:
                // this connection lets go of its own and tries once more; with nothing of its own
                // left to let go, the statement runs without being kept.
                if (vez == 1 && !m_preparadas.vazia()) {
                    m_preparadas.descarta();
                    continue;
                }
                return std::nullopt;
            }
            // A statement whose run the server broke off (a deadlock, a cluster node's conflict
            // with another node's write) is let go with the error, never run again: a cluster
            // node that undid a run in the middle of a NOT EXISTS answered the statement's next
            // run as if the inner read found nothing, and a closing copied again what an earlier
            // one had copied. Prepared anew, it reads the tables as they are.
            throw e;
        }
        if (estavaGuardada && rotulosMudaram(stmt)) {
            // A kept read whose table had a column moved or renamed: let go of it, and read again
            // on a statement prepared now, or, should the table change again meanwhile, through
            // Qt, whose statement is prepared for this one run.
            mysql_stmt_free_result(stmt);
            if (vez == 1)
                continue;
            return std::nullopt;
        }
        auto leitura = std::make_unique<LeituraDireta>(stmt);
        // A column only Qt's driver reads: the statement is let go, and read by Qt.
        if (leitura->soPeloQtLe())
            return std::nullopt;
        // The server's error in the middle of the rows (a deadlock, a lock waited too long),
        // taken before the reading lets go of the answer and of it.
        if (leitura->falhou()) {
            DbError e = falha(sql, stmt);
            leitura.reset();
            throw e;
        }
        auto copia = std::make_shared<Preparada>(std::move(preparada));
        std::weak_ptr<int> ligacao = m_ligacao;
        auto *resultado = new ResultadoDireto(
            handle().driver(), sql, stmt, std::move(leitura), soParaFrente, [ligacao] { return !ligacao.expired(); },
            [this, ligacao, sql, copia](bool falhou) {
                // A statement whose reading failed is let go with its error, as one whose run failed.
                if (!falhou && !ligacao.expired())
                    m_preparadas.guarda(sql, std::move(*copia));
            });
        return QSqlQuery(resultado);
    }
}

