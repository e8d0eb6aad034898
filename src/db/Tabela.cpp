/*
 * Turns a query's answer into a Tabela whose lines become QVariantLists only when first asked for,
 * sharing one Fonte between copies. leTabela either reads every line at once or keeps the live
 * query for lazy reads: at once when the driver gives no size, a LeituraInteira guard is alive, or
 * a PrimeiraPagina guard cuts the answer to a page. linha converts lines in order up to the one
 * asked for, and percorre walks them without storing those it reads straight from the cursor.
 * ordenada, filtrada and comColuna convert every line into a new Fonte with no query behind it.
 */
#include "Tabela.h"

#include "Database.h"

#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>
#include <exception>

namespace {

// Per-thread switches set by the guard objects, read by every leTabela call on the same thread; a
// reader thread's guards never affect another thread.
thread_local bool leituraInteira = false;
thread_local int linhasDaPagina = 0;
thread_local bool paginaCortada = false;

struct SemPagina : std::exception {
    const char *what() const noexcept override { return "a statement with a LIMIT of its own has no first page"; }
};

} // namespace

PrimeiraPagina::PrimeiraPagina(int linhas)
{
    // The page is not nested: its destructor sets the count back to 0, not to an earlier page's
    // count.
    linhasDaPagina = linhas;
    paginaCortada = false;
}

PrimeiraPagina::~PrimeiraPagina()
{
    // A reader thread reads pages and whole lists in turn: a whole read after a cut page is
    // not cut.
    linhasDaPagina = 0;
    paginaCortada = false;
}

bool PrimeiraPagina::cortada()
{
    return paginaCortada;
}

LeituraInteira::LeituraInteira() : m_antes(leituraInteira)
{
    // The previous value is kept, so nested LeituraInteira guards restore the outer one's state
    // when they end.
    leituraInteira = true;
}

LeituraInteira::~LeituraInteira()
{
    leituraInteira = m_antes;
}

int Tabela::coluna(const QString &nome) const
{
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas.at(i).compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Tabela::tamanho() const
{
    return m_fonte ? m_fonte->total : 0;
}

const QVariantList &Tabela::linha(int i) const
{
    Fonte &f = *m_fonte;
    const int n = int(colunas.size());
    while (f.linhas.size() <= i && f.posiciona(int(f.linhas.size()))) {
        QVariantList l;
        l.reserve(n);
        for (int c = 0; c < n; ++c)
            l.append(f.query.value(c));
        f.linhas.append(std::move(l));
    }
    // Once every line is held the query is released; later calls only read f.linhas.
    if (f.linhas.size() == f.total)
        f.query.finish();
    // A result cut short (the connection was lost meanwhile) shows empty lines, never a crash.
    if (i >= f.linhas.size()) {
        if (f.vazia.size() != n)
            f.vazia = QVariantList(n);
        return f.vazia;
    }
    return f.linhas.at(i);
}

void Tabela::percorre(const QList<int> &posicoes, const std::function<void(const QVariantList &valores)> &f) const
{
    if (!m_fonte)
        return;
    Fonte &fonte = *m_fonte;
    QVariantList valores(posicoes.size());
    // Lines already converted come first, so the walk gives every line in order whichever way the
    // rest is read.
    const int lidas = int(fonte.linhas.size());
    for (int i = 0; i < lidas; ++i) {
        for (qsizetype p = 0; p < posicoes.size(); ++p)
            valores[p] = fonte.linhas.at(i).at(posicoes.at(p));
        f(valores);
    }
    if (lidas >= fonte.total)
        return;
    // An answer that cannot be walked back is converted line by line as linha() does.
    if (fonte.query.isForwardOnly()) {
        for (int i = lidas; i < fonte.total; ++i) {
            const QVariantList &l = linha(i);
            for (qsizetype p = 0; p < posicoes.size(); ++p)
                valores[p] = l.at(posicoes.at(p));
            f(valores);
        }
        return;
    }
    // The cursor is read in place and nothing is stored, so the later lines stay unconverted.
    for (int i = lidas; fonte.posiciona(i); ++i) {
        for (qsizetype p = 0; p < posicoes.size(); ++p)
            valores[p] = fonte.query.value(posicoes.at(p));
        f(valores);
    }
}

bool Tabela::Fonte::posiciona(int i)
{
    // When the cursor sits just before `i` (at() is 4, i is 5), next() is enough; otherwise it
    // seeks, as after another walk moved it.
    return query.at() == i - 1 ? query.next() : query.seek(i);
}

QVariant Tabela::valor(int linha, const QString &nomeColuna) const
{
    const int c = coluna(nomeColuna);
    // tamanho() is 0 without a Fonte, so this also keeps a default Tabela from being read.
    if (c < 0 || linha < 0 || linha >= tamanho())
        return {};
    return this->linha(linha).at(c);
}

Tabela Tabela::ordenada(const QString &nomeColuna, bool decrescente) const
{
    const int c = coluna(nomeColuna);
    if (c < 0 || tamanho() == 0)
        return *this;
    Tabela t;
    t.colunas = colunas;
    t.m_fonte = std::make_shared<Fonte>();
    // Every line is converted and copied; the sorted table holds no query.
    for (int i = 0; i < tamanho(); ++i)
        t.m_fonte->linhas.append(linha(i));
    t.m_fonte->total = tamanho();
    const auto menor = [c](const QVariantList &a, const QVariantList &b) {
        const QVariant &x = a.at(c);
        const QVariant &y = b.at(c);
        // A NULL sorts before any value, and two NULLs count as equal. Descending swaps the
        // arguments, so NULLs go last there.
        if (x.isNull() || y.isNull())
            return x.isNull() && !y.isNull();
        const QPartialOrdering o = QVariant::compare(x, y);
        // Values that cannot be compared as values, such as a number and a text, are compared by
        // their text.
        if (o == QPartialOrdering::Unordered)
            return x.toString() < y.toString();
        return o == QPartialOrdering::Less;
    };
    std::stable_sort(t.m_fonte->linhas.begin(), t.m_fonte->linhas.end(),
                     [&](const QVariantList &a, const QVariantList &b) { return decrescente ? menor(b, a) : menor(a, b); });
    return t;
}

Tabela Tabela::filtrada(const std::function<bool(const QVariantList &linha)> &manter) const
{
    Tabela t;
    t.colunas = colunas;
    t.m_fonte = std::make_shared<Fonte>();
    for (int i = 0; i < tamanho(); ++i)
        if (manter(linha(i)))
            t.m_fonte->linhas.append(linha(i));
    // The new total is the count kept, not the source's size.
    t.m_fonte->total = int(t.m_fonte->linhas.size());
    return t;
}

Tabela Tabela::comColuna(const QString &nome, const std::function<QVariant(const QVariantList &linha)> &valor) const
{
    Tabela t;
    t.colunas = colunas;
    t.colunas.append(nome);
    t.m_fonte = std::make_shared<Fonte>();
    for (int i = 0; i < tamanho(); ++i) {
        QVariantList l = linha(i);
        // The new value is worked out from the line before it is appended, so `valor` never sees
        // its own column.
        l.append(valor(l));
        t.m_fonte->linhas.append(std::move(l));
    }
    t.m_fonte->total = tamanho();
    return t;
}

Tabela leTabela(Database &db, const QString &sql, const QVariantList &values)
{
    Tabela t;
    t.m_fonte = std::make_shared<Tabela::Fonte>();
    Tabela::Fonte &f = *t.m_fonte;
    // A first page asks for one line more than it shows, to know whether the list goes on.
    static const QRegularExpression temLimite(QStringLiteral("\\bLIMIT\\b"), QRegularExpression::CaseInsensitiveOption);
    // A statement with a LIMIT of its own is read whole only once, by the whole list's reading.
    if (linhasDaPagina > 0 && sql.contains(temLimite))
        throw SemPagina();
    const bool pagina = linhasDaPagina > 0;
    if (pagina)
        f.query = db.exec(sql + QStringLiteral(" LIMIT ?"), QVariantList(values) << linhasDaPagina + 1);
    else
        f.query = db.execRelendo(sql, values);
    const QSqlRecord registro = f.query.record();
    for (int i = 0; i < registro.count(); ++i)
        t.colunas.append(registro.fieldName(i));
    // The driver holds the whole answer and knows its size; one that does not is read at once.
    f.total = f.query.size();
    if (f.total < 0 || leituraInteira || pagina) {
        while (f.query.next()) {
            QVariantList l;
            for (int c = 0; c < t.colunas.size(); ++c)
                l.append(f.query.value(c));
            f.linhas.append(std::move(l));
        }
        f.query.finish();
        if (leituraInteira)
            f.query = QSqlQuery();
        // Getting 51 lines back for a page of 50 keeps 50 and marks the page cut for
        // PrimeiraPagina::cortada().
        if (pagina && f.linhas.size() > linhasDaPagina) {
            f.linhas.resize(linhasDaPagina);
            paginaCortada = true;
        }
        f.total = int(f.linhas.size());
    } else if (f.total == 0) {
        // An empty answer is released at once, since linha() never runs to release it.
        f.query.finish();
    }
    return t;
}

Money somaDaColuna(const Tabela &t, const QString &coluna)
{
    Money total;
    const int c = t.coluna(coluna);
    if (c >= 0)
        t.percorre({c}, [&total](const QVariantList &v) { total += Money::fromDoubleCents(v.at(0).toDouble()); });
    return total;
}

QString somaEmCentavos(const QString &coluna)
{
    // Example: "valor" gives "SUM(ROUND(CAST(valor AS DECIMAL(20, 4)), 2))"; the text is inserted
    // verbatim.
    return QStringLiteral("SUM(ROUND(CAST(%1 AS DECIMAL(20, 4)), 2))").arg(coluna);
}
