/*
 * Reads and writes appointments in cadagenda and derives what the agenda window shows from them.
 * Saving checks the text sizes and the agenda day, then writes through gravaLinha; the status and
 * the agenda day are written only for a new appointment and later change through mudaStatusAgenda
 * and remarcaAgendamento. Listings share one SELECT joined to the customer and one ordering. The
 * rest are pure mappings from a status, mode or date to colours, button states, file paths and
 * display text.
 */
#include "Agendamento.h"

#include "DataBr.h"
#include "Database.h"
#include "GravaLinha.h"
#include "Recusa.h"

#include <QFileInfo>

namespace {

QVariant dataOuNula(const QDate &d)
{
    // An invalid date becomes a null of the date type, so the column receives NULL instead of an
    // invalid value.
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

QVariant textoOuNulo(const QString &t)
{
    // Empty text is stored as NULL, not as an empty string.
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Each appointment with its customer; one with no customer row is not listed.
const QString selectAgenda = QStringLiteral(
    "SELECT cadagenda.*, cadcliente.cliente, cadcliente.tel1, cadcliente.tel2, cadcliente.tel3, cadcliente.cidade, "
    "cadcliente.uf, cadcliente.endereco, cadcliente.bairro FROM cadagenda JOIN cadcliente ON cadagenda.codcli = cadcliente.codcli ");
// codagenda as the last key gives rows with equal dates and time a fixed order.
const QString ordemAgenda = QStringLiteral(" ORDER BY cadagenda.dtagendamento, cadagenda.dtservico, cadagenda.hrservico, cadagenda.codagenda");

} // namespace

qint64 gravaAgendamento(Database &db, const Agendamento &agenda)
{
    // Refusals come in this order: plate over 8, service over 1000, then a missing agenda day; the
    // day is required even on an edit that does not write it.
    if (auto r = recusaTamanho(QStringLiteral("Placa"), agenda.placa, 8, QStringLiteral("placa")))
        throw *r;
    if (auto r = recusaTamanho(QStringLiteral("Serviço:"), agenda.servico, 1000, QStringLiteral("servico")))
        throw *r;
    if (!agenda.dtagendamento.isValid())
        throw Recusa(QStringLiteral("Informe a data do agendamento."), QStringLiteral("Atenção"), Recusa::Icone::Aviso,
                     QStringLiteral("dtagendamento"));
    QStringList colunas = {QStringLiteral("codcli"), QStringLiteral("placa"), QStringLiteral("servico"), QStringLiteral("dtservico"),
                           QStringLiteral("hrservico")};
    // codcli is bound as it is, with no null mapping, unlike the other columns.
    QVariantList valores = {agenda.codcli, textoOuNulo(agenda.placa), textoOuNulo(agenda.servico), dataOuNula(agenda.dtservico),
                            agenda.hrservico.isValid() ? QVariant(agenda.hrservico) : QVariant(QMetaType(QMetaType::QTime))};
    // The state and the agenda day change by their own actions, also on other workstations:
    // an edit does not write back what they were when it began.
    if (!agenda.codagenda) {
        colunas << QStringLiteral("status") << QStringLiteral("dtagendamento");
        valores << agenda.status << agenda.dtagendamento;
    }
    // A codagenda of zero marks a new appointment; the returned key comes from chaveGravada over
    // what gravaLinha reports.
    return chaveGravada(gravaLinha(db, QStringLiteral("cadagenda"), QStringLiteral("codagenda"), agenda.codagenda, colunas, valores));
}

std::optional<Agendamento> leAgendamento(Database &db, qint64 codagenda)
{
    const std::optional<Row> r = db.row(QStringLiteral("SELECT * FROM cadagenda WHERE codagenda = ?"), {codagenda});
    // No row for the key gives std::nullopt; a NULL date or time column reads back as an invalid
    // QDate or QTime.
    if (!r)
        return std::nullopt;
    Agendamento a;
    a.codagenda = codagenda;
    a.codcli = r->integer(QStringLiteral("codcli"));
    a.placa = r->text(QStringLiteral("placa"));
    a.dtagendamento = r->value(QStringLiteral("dtagendamento")).toDate();
    a.servico = r->text(QStringLiteral("servico"));
    a.dtservico = r->value(QStringLiteral("dtservico")).toDate();
    a.hrservico = r->value(QStringLiteral("hrservico")).toTime();
    a.status = r->text(QStringLiteral("status"));
    return a;
}

Tabela agendaDoDia(Database &db, const QDate &dia)
{
    // selectAgenda ends in a space, so the WHERE can be appended directly.
    return leTabela(db, selectAgenda + QStringLiteral("WHERE cadagenda.dtagendamento = ?") + ordemAgenda, {dia});
}

Tabela pesquisaAgenda(Database &db, const FiltroAgenda &filtro)
{
    QString sql = selectAgenda;
    QVariantList v;
    if (filtro.periodo) {
        // BETWEEN includes both ends of the period; without a period only the single day in
        // filtro.dia is listed.
        sql += QStringLiteral("WHERE cadagenda.dtagendamento BETWEEN ? AND ?");
        v << filtro.periodo->first << filtro.periodo->second;
    } else {
        sql += QStringLiteral("WHERE cadagenda.dtagendamento = ?");
        v << filtro.dia;
    }
    // Nothing typed lists every row, also one with neither name nor plate.
    if (!filtro.texto.isEmpty()) {
        sql += QStringLiteral(" AND (cadcliente.cliente LIKE ? OR cadagenda.placa LIKE ?)");
        // The same text is bound twice, once for the name and once for the plate, so a row matches
        // on either.
        v << Database::likeContains(filtro.texto) << Database::likeContains(filtro.texto);
    }
    return leTabela(db, sql + ordemAgenda, v);
}

QString statusDaMudanca(MudancaAgenda m)
{
    switch (m) {
    case MudancaAgenda::Confirmar: return QStringLiteral("C");
    case MudancaAgenda::Descartar: return QStringLiteral("D");
    // Reabrir, and any value outside the enum, falls through to "A".
    case MudancaAgenda::Reabrir: break;
    }
    return QStringLiteral("A");
}

QString perguntaDaMudanca(MudancaAgenda m)
{
    switch (m) {
    case MudancaAgenda::Confirmar: return QStringLiteral("Tem certeza de que quer confirmar a visita desse cliente?");
    case MudancaAgenda::Descartar: return QStringLiteral("Tem certeza de que quer descartar esse agendamento?");
    case MudancaAgenda::Reabrir: break;
    }
    return QStringLiteral("Tem certeza de que quer reabrir a visita desse cliente?");
}

void mudaStatusAgenda(Database &db, qint64 codagenda, MudancaAgenda m)
{
    // Only the status changes; the agenda day stays as it was.
    db.execute(QStringLiteral("UPDATE cadagenda SET status = ? WHERE codagenda = ?"), {statusDaMudanca(m), codagenda});
}

void remarcaAgendamento(Database &db, qint64 codagenda, const QDate &dia)
{
    // A moved appointment is open again, whatever its status was.
    db.execute(QStringLiteral("UPDATE cadagenda SET dtagendamento = ?, status = 'A' WHERE codagenda = ?"), {dia, codagenda});
}

CorAgenda corDaAgenda(const QString &status, const QDate &dtagendamento, const QDate &hoje)
{
    CorAgenda c;
    // An empty agenda day is the earliest day there is.
    const QDate dia = dtagendamento.isValid() ? dtagendamento : QDate(1, 1, 1);
    // The checks run in order and a later one overwrites an earlier one. Example: status "A" with
    // an agenda day before today is first green, then red with white text. A status other than
    // "A", "C" or "D" keeps CorAgenda's defaults.
    if (status == QLatin1String("A")) {
        c.fundo = QColor(0, 128, 0);
        c.texto = QColor(Qt::white);
    }
    if (status == QLatin1String("C")) {
        c.fundo = QColor(Qt::black);
        c.texto = QColor(Qt::white);
        c.riscado = true;
    }
    if (status == QLatin1String("D"))
        c.fundo = QColor(0, 0, 255);
    if (status == QLatin1String("A") && dia < hoje) {
        c.fundo = QColor(255, 0, 0);
        c.texto = QColor(Qt::white);
    }
    return c;
}

BotoesAgenda botoesAgenda(ModoAgenda modo, bool temAtual)
{
    //                       novo   editar salvar cancelar sair   descartar confirmar reabrir campos
    static const BotoesAgenda consulta{true, false, false, false, true, true, true, false, false};
    static const BotoesAgenda edicao{false, false, true, true, false, false, false, false, true};
    // Any mode other than Consulta takes the editing set. reabrir is false in both sets.
    BotoesAgenda b = modo == ModoAgenda::Consulta ? consulta : edicao;
    // Before any appointment is opened there is none for them to act on.
    b.descartar = b.descartar && temAtual;
    b.confirmar = b.confirmar && temAtual;
    return b;
}

QString fotoDoCliente(const QString &pastaFotos, const QString &foto)
{
    QString pasta = pastaFotos;
    // An empty folder gets no separator, so the names stay relative.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    // The default path is returned without checking that its file exists.
    const QString padrao = pasta + QStringLiteral("ORVANE.BMP");
    // The name comes from the customer row: a file of the folder, never one elsewhere.
    if (foto.isEmpty() || foto.contains(QLatin1Char('/')) || foto.contains(QLatin1Char('\\')) || foto.contains(QStringLiteral("..")))
        return padrao;
    const QString caminho = pasta + foto;
    return QFileInfo(caminho).isFile() ? caminho : padrao;
}

QString diaPorExtenso(const QDate &dia)
{
    if (!dia.isValid())
        return QString();
    // The day is padded to two digits, so day 5 shows as "05"; an invalid date gives empty text.
    return QStringLiteral("%1, %2 de %3 de %4")
        .arg(DataBr::diaDaSemana(dia))
        .arg(dia.day(), 2, 10, QLatin1Char('0'))
        .arg(DataBr::nomeDoMes(dia.month()))
        .arg(dia.year());
}

QString textoCompromissos(int quantos)
{
    // The count goes in as given, zero and one included.
    return QStringLiteral("temos:\n\n%1 compromissos\nagendados").arg(quantos);
}
