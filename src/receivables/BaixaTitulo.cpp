/*
 * Settles receivable titles in contasreceber in four ways: in full (baixaTitulo), with
 * late-payment charges (baixaComJuros), in part leaving a new title for the balance
 * (quitaParcial), or against a customer credit (aproveitaCredito). Each runs its own Transaction
 * inside retryOnDeadlock, and tituloParaBaixa first locks the title with FOR UPDATE and refuses
 * one already settled or changed since it was shown. The full, charged and partial settlements
 * then write through baixaGuardada, which updates only while dtquitacao is still null. They record
 * a cadmovimento row with insereMovimentoTitulo and build the receipt with reciboDe from the title
 * as read before the update.
 */
#include "BaixaTitulo.h"

#include "Acoes.h"
#include "ContasReceber.h"
#include "Database.h"
#include "FormataMascara.h"
#include "LeiturasReceber.h"
#include "ParcelasPlano.h"
#include "PedidoCaixa.h"
#include "Portador.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TextHelpers.h"

namespace {

Recusa avisoBaixa(const QString &mensagem)
{
    return Recusa(mensagem, QStringLiteral("Atenção"), Recusa::Icone::Aviso);
}

QVariant ouNulo(const std::optional<qint64> &v)
{
    // An absent value binds as a typed LongLong SQL NULL rather than as an untyped invalid
    // QVariant.
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// Copies the title as it stands at that moment into cadmovimento, using the server's current date
// and time. Callers run it after their guarded update in the same transaction, so the copy carries
// the settlement's new values. entSai fills EntSai ("E" for the full settlement, "R" for the
// others), and Tipo is always 'R'.
void insereMovimentoTitulo(Database &db, qint64 codrec, const QString &entSai)
{
    db.execute(QStringLiteral("INSERT INTO cadmovimento (NumDoc, numped, Historico, CodFilial, VlBruto, VlDesconto,"
                              " VlLiquido, CodVendedor, CodRec, CodMoeda, CodCli, DtOperacao, HrOperacao, CodUsur,"
                              " Usuario, EntSai, Tipo)"
                              " SELECT codrec, numped, historico, codfilial, vlsubtotal, vldesc, vlliq, codfunc, codrec,"
                              " moedaorig, codcli, CURRENT_DATE, CURRENT_TIME, codusur, nomeusur, ?, 'R'"
                              " FROM contasreceber WHERE codrec = ?"),
               {entSai, codrec});
}

namespace {

// The till assignments of a settlement: posted into the open till when it is open.
QString noCaixaAberto(bool aberto)
{
    // The text is appended after other assignments, so it begins with a comma; when the till is
    // closed nothing is added and cxencerrado and avulso keep their stored values.
    return aberto ? QStringLiteral(", cxencerrado = NULL, avulso = 'N'") : QString();
}

// The title number on the receipt: six digits for the settlements in full, five for those with
// interest and the partial ones.
ReciboTitulo reciboDe(const Row &titulo, Money valor, int digitos = 6)
{
    ReciboTitulo r;
    // codrec is zero-padded to digitos places, e.g. 1234 becomes "001234" with six and "01234"
    // with five; a longer number is not cut.
    r.NumTituloRecibo =
        QStringLiteral("%1").arg(titulo.integer(QStringLiteral("codrec")), digitos, 10, QLatin1Char('0'));
    r.NomeClienteRecibo = titulo.text(QStringLiteral("cliente"));
    r.ValorRecibo = valor;
    r.faturamento = titulo.value(QStringLiteral("dtfaturamento")).toDate();
    r.vencimento = titulo.value(QStringLiteral("dtvencimento")).toDate();
    return r;
}

// A promissory order whose only receivable is this title has its salesperson's commission
// confirmed; the tender is read as the update left it.
void liberaComissaoPromissoria(Database &db, qint64 codrec)
{
    const std::optional<Row> t =
        db.row(QStringLiteral("SELECT contasreceber.numped, cadmoeda.tipo FROM contasreceber"
                              " JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda WHERE contasreceber.codrec = ?"),
               {codrec});
    // This runs after the caller's guarded update, so when that update replaced moeda with the
    // cash tender this join no longer sees 'PR' and nothing changes. A title without an order
    // (numped 0 or less) also stops here.
    if (!t || t->text(QStringLiteral("tipo")) != QLatin1String("PR") || t->integer(QStringLiteral("numped")) <= 0)
        return;
    const qint64 numped = t->integer(QStringLiteral("numped"));
    // An order spread over several receivables keeps its commission pending; the count includes
    // titles already settled.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM contasreceber WHERE numped = ?"), {numped}).toLongLong() != 1)
        return;
    // The order changes only while its salesperson's initial commission is unpaid, but its items
    // below are updated either way.
    db.execute(QStringLiteral("UPDATE pedido SET situacao = 'C', DtPrevComissao = CURRENT_DATE"
                              " WHERE numped = ? AND DtPagComissInicialVendedor IS NULL"),
               {numped});
    db.execute(QStringLiteral("UPDATE pedidoitens SET situacao = 'C', DtPrevComissao = CURRENT_DATE WHERE numped = ?"),
               {numped});
}

} // namespace

QuemBaixa quemBaixaDaSessao()
{
    const Sessao &s = sessao();
    QuemBaixa q;
    // Session values are strings; toLongLong gives 0 for an empty or non-numeric one, and the
    // employee code passes through SoNumeros first.
    q.codUsuario = s.CodUsuarioLogado.toLongLong();
    q.usuario = s.UsuarioLogado;
    q.codFuncionario = SoNumeros(s.CodFuncionario).toLongLong();
    q.filial = s.CodEmpresaAtual.toLongLong();
    // caixaAberto follows the session flag "S" exactly, while janelaCaixa only says whether the
    // context holds a till.
    q.caixaAberto = s.CaixaAberto == QLatin1String("S");
    q.janelaCaixa = contexto().caixa.has_value();
    return q;
}

QString tituloJaBaixado()
{
    return QStringLiteral("Título já baixado por outra estação.");
}

Row tituloParaBaixa(Database &db, qint64 codrec, std::optional<Money> valorVisto)
{
    // FOR UPDATE keeps the row locked until the caller's transaction ends, so the checks here and
    // the later update see the same values. The LEFT JOINs keep a title whose tender or customer
    // row is missing, with tipomoeda and cliente then null.
    const std::optional<Row> t = db.row(
        QStringLiteral("SELECT contasreceber.*, cadmoeda.tipo tipomoeda, cadcliente.cliente FROM contasreceber"
                       " LEFT JOIN cadmoeda ON cadmoeda.codmoeda = contasreceber.moeda"
                       " LEFT JOIN cadcliente ON cadcliente.codcli = contasreceber.codcli"
                       " WHERE contasreceber.codrec = ? FOR UPDATE"),
        {codrec});
    // A missing row is reported the same way as one already settled.
    if (!t || !t->isNull(QStringLiteral("dtquitacao")))
        throw avisoBaixa(tituloJaBaixado());
    // valorVisto is the vlliq the user saw; when it is absent, as in aproveitaCredito, the stored
    // value is not compared.
    if (valorVisto && centavos(*t, QStringLiteral("vlliq")) != *valorVisto)
        throw avisoBaixa(QStringLiteral("O valor deste título foi alterado em outra estação. Atualize a lista e "
                                        "confira o título antes de baixá-lo."));
    return *t;
}

void baixaGuardada(Database &db, qint64 codrec, const QString &atribuicoes, QVariantList valores)
{
    // codrec goes last so that it binds the WHERE placeholder after the assignments' own
    // parameters; atribuicoes must therefore hold exactly as many ? as valores. The dtquitacao
    // guard makes the update touch nothing on a settled title, and any count other than 1 throws
    // before the caller commits.
    valores << codrec;
    if (db.execute(QStringLiteral("UPDATE contasreceber SET ") + atribuicoes +
                       QStringLiteral(" WHERE codrec = ? AND dtquitacao IS NULL"),
                   valores) != 1)
        throw avisoBaixa(tituloJaBaixado());
}

void confereFuncionario(const QuemBaixa &quem)
{
    // User code 1 is exempt; any other user needs a nonzero employee code.
    if (quem.codUsuario != 1 && quem.codFuncionario == 0)
        throw avisoBaixa(QStringLiteral(
            "No cadastro deste usuário falta colocar o código do funcionário. Vá ao cadastro dele e selecione um "
            "fincionário para ele para depois continuar com a operação"));
}

void confereDuplicata(const QString &tipoMoeda, const Row &parametros)
{
    // A bank duplicate (tender type DS) needs a nonzero BancoRecebimentoDuplicata in the branch
    // parameters.
    if (tipoMoeda == QLatin1String("DS") && parametros.integer(QStringLiteral("BancoRecebimentoDuplicata")) == 0)
        throw avisoBaixa(
            QStringLiteral("Este título é uma duplicata bancária. Não está informado o banco da baixa de duplicata"));
}

RegraBaixa regraBaixa(ModoBaixa modo)
{
    // Settling in hand always replaces moeda, records the cash tender as moedaorig, takes the till
    // state from the session and issues a receipt even for a duplicate. The other mode keeps the
    // tender when the request asks, takes the till state from the till window and returns no
    // receipt for a duplicate.
    if (modo == ModoBaixa::EmMaos)
        return {.moedaOrigDinheiro = true, .mantemMoedaNaChave = false, .caixaPelaSessao = true,
                .reciboEmDuplicata = true};
    return {.moedaOrigDinheiro = false, .mantemMoedaNaChave = true, .caixaPelaSessao = false,
            .reciboEmDuplicata = false};
}

std::optional<ReciboTitulo> baixaTitulo(Database &db, const PedidoBaixa &pedido, const QuemBaixa &quem)
{
    // The checks that need no lock run before the retry loop, so a deadlock retry repeats only the
    // transactional part.
    confereFuncionario(quem);
    const QString cobrador = leCobrador(pedido.cobrador);
    const RegraBaixa regra = regraBaixa(pedido.modo);
    return retryOnDeadlock(db, [&]() -> std::optional<ReciboTitulo> {
        Transaction t(db);
        const Row titulo = tituloParaBaixa(db, pedido.codrec, pedido.valorVisto);
        const Row par = parametrosFilial(db, quem.filial);
        // The DS test uses the row read before the update, which may change moeda.
        const bool duplicata = titulo.text(QStringLiteral("tipomoeda")) == QLatin1String("DS");
        confereDuplicata(titulo.text(QStringLiteral("tipomoeda")), par);
        const QVariant dinheiro = par.value(QStringLiteral("moedadinheiro"));

        QString sets = QStringLiteral("dtquitacao = CURRENT_DATE");
        QVariantList valores;
        // The tender becomes the branch's cash tender unless the mode allows keeping it and the
        // request asks for that.
        if (!(regra.mantemMoedaNaChave && pedido.mantemMoeda)) {
            sets += QStringLiteral(", moeda = ?");
            valores << dinheiro;
        }
        if (regra.moedaOrigDinheiro) {
            sets += QStringLiteral(", moedaorig = ?");
            // moedaorig gets the cash tender's code as text, or NULL when the branch has no cash
            // tender.
            valores << (dinheiro.isNull() ? QVariant() : QVariant(dinheiro.toString()));
        }
        // A collector of "0" means none; otherwise the collector is also written as the title's
        // salesperson.
        if (cobrador != QLatin1String("0")) {
            sets += QStringLiteral(", CodCobrador = ?, codvendedor = ?");
            valores << cobrador.toLongLong() << cobrador.toLongLong();
        }
        sets += noCaixaAberto(regra.caixaPelaSessao ? quem.caixaAberto : quem.janelaCaixa);
        sets += QStringLiteral(", codfilial = ?, codbanco = ?, codcaixa = ?, codusurbaixa = ?, codusur = ?, codconta = ?");
        // The bank code fills both codbanco and codcaixa; the order of these values must match the
        // placeholders appended to sets.
        valores << quem.filial << ouNulo(pedido.banco) << ouNulo(pedido.banco) << quem.codUsuario << quem.codUsuario
                << par.value(QStringLiteral("contavendamerc"));
        baixaGuardada(db, pedido.codrec, sets, valores);

        // The commission release, the bearer record and the movement row share the transaction
        // with the guarded update, so a refused update leaves none of them behind.
        liberaComissaoPromissoria(db, pedido.codrec);
        registraPortador(db, EventoPortador::RecebimentoTotal,
                         {quem.codFuncionario, quem.codUsuario, quem.usuario}, {pedido.codrec});
        insereMovimentoTitulo(db, pedido.codrec, QStringLiteral("E"));
        t.commit();
        // A duplicate settled outside the in-hand mode returns no receipt, but the settlement is
        // already committed.
        if (duplicata && !regra.reciboEmDuplicata)
            return std::nullopt;
        // The receipt value is the vlliq read before the update.
        return reciboDe(titulo, centavos(titulo, QStringLiteral("vlliq")));
    });
}

Encargos CalculaEncargos(Money valor, int diasAtraso, Money percJuros, Money percMora, Money percMulta)
{
    // value × rate% / 30 × days, exactly, then to the cent with ties to the even cent.
    const auto encargo = [&](Money taxa) {
        // Computes valor × (rate × days) / (Scale × 100 × 30) in a single step, so nothing is
        // rounded midway; e.g. 100.00 at 3% for 10 days gives 100 × 3 × 10 / 3000 = 1.00, and
        // 100.00 at 1% for 1 day gives 0.0333, stored as 0.03.
        return valor.mulDiv(taxa.raw() * diasAtraso, Money::Scale * 100 * 30, Money::Rounding::HalfEven, 2);
    };
    // The base value comes first, followed by interest, late fee and fine, all three charged by
    // the same daily formula.
    return {valor, encargo(percJuros), encargo(percMora), encargo(percMulta)};
}

Encargos encargosDoTitulo(const Row &parametros, Money valor, int diasAtraso)
{
    // The branch rates are read as doubles and converted to Money before the calculation.
    return CalculaEncargos(valor, diasAtraso, Money::fromDouble(parametros.number(QStringLiteral("PercJuros"))),
                           Money::fromDouble(parametros.number(QStringLiteral("VlMora"))),
                           Money::fromDouble(parametros.number(QStringLiteral("vlmulta"))));
}

RegraNumero regraValorRecebido()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR RECEBIDO"));
    r.sinal = RegraNumero::Sinal::Positivo;
    return r;
}

RegraNumero regraDesconto()
{
    RegraNumero r = RegraNumero::dinheiro(QStringLiteral("VALOR DO DESCONTO"));
    // An empty discount field counts as zero instead of being refused.
    r.vazioEhZero = true;
    return r;
}

bool descontoPedeConfirmacao(Money desconto, const Encargos &e)
{
    // Confirmation is needed once the discount goes beyond interest plus late fee; e.g. charges of
    // 1.00 and 0.50 with a 2.00 discount ask for it.
    return desconto > e.juros + e.mora;
}

void confereDescontoComJuros(Money desconto, const Encargos &e)
{
    if (desconto > e.total())
        throw avisoBaixa(QStringLiteral("O desconto (%1) é maior que o total a receber (%2). Corrija o valor do desconto.")
                             .arg(FormataMascara(desconto, QStringLiteral("##,##0.00")),
                                  FormataMascara(e.total(), QStringLiteral("##,##0.00"))));
}

void confereRecebidoComJuros(Money recebido, Money total, Money desconto)
{
    // Receiving more than the total minus the discount is accepted; only less is refused, e.g. a
    // total of 101.50 with a 1.50 discount needs at least 100.00.
    if (recebido < total - desconto)
        throw avisoBaixa(
            QStringLiteral("O valor recebido é menor que o total a receber (%1). Corrija o valor recebido ou use "
                           "\"Quitar Parcial\".")
                .arg(FormataMascara(total - desconto, QStringLiteral("##,##0.00"))));
}

bool podeDarDesconto(Database &db, qint64 codUsuario)
{
    // Reads the AlteraJuros right of the user's profile; when the user has no row, the invalid
    // result turns into an empty string for direitoConcedido.
    return direitoConcedido(db.scalar(QStringLiteral("SELECT cadperfil.AlteraJuros FROM cadusuario JOIN cadperfil"
                                                     " ON cadusuario.perfil = cadperfil.codperfil"
                                                     " WHERE cadusuario.codusur = ?"),
                                      {codUsuario})
                                .toString());
}

ReciboTitulo baixaComJuros(Database &db, const PedidoBaixaJuros &pedido, const QuemBaixa &quem)
{
    // The amount checks and the discount permission run before the transaction, so a retry does
    // not repeat them.
    if (pedido.recebido <= Money())
        throw avisoBaixa(QStringLiteral("O valor recebido deve ser maior que zero."));
    if (pedido.desconto < Money())
        throw avisoBaixa(QStringLiteral("O valor do desconto não pode ser negativo."));
    confereNumero(pedido.recebido, regraValorRecebido());
    confereNumero(pedido.desconto, regraDesconto());
    // The permission is looked up only when a discount is actually given.
    if (!pedido.desconto.isZero() && !podeDarDesconto(db, quem.codUsuario))
        throw avisoBaixa(QStringLiteral("Seu perfil não permite dar desconto nos juros."));
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row titulo = tituloParaBaixa(db, pedido.codrec, pedido.valorVisto);
        // The days late are counted by the database against its own current date and are never
        // negative, so 0 means the title is not overdue and is refused.
        const int dias = db.scalar(QStringLiteral("SELECT GREATEST(DATEDIFF(CURRENT_DATE, ?), 0)"),
                                   {titulo.value(QStringLiteral("dtvencimento"))})
                             .toInt();
        if (dias <= 0)
            throw Recusa(QStringLiteral("Este título não está em atraso."), QStringLiteral("Atenção"),
                         Recusa::Icone::Erro);
        const Row par = parametrosFilial(db, quem.filial);
        // The charges are computed on valorVisto, which tituloParaBaixa has just confirmed equals
        // the stored vlliq.
        const Encargos e = encargosDoTitulo(par, pedido.valorVisto, dias);
        confereDescontoComJuros(pedido.desconto, e);
        confereRecebidoComJuros(pedido.recebido, e.total(), pedido.desconto);
        // The value before the charges stays in vltotal (the assignment reads the stored vlliq).
        QString sets = QStringLiteral("vltotal = vlliq, moeda = ?");
        QVariantList valores{par.value(QStringLiteral("moedadinheiro"))};
        sets += noCaixaAberto(quem.caixaAberto);
        sets += QStringLiteral(", codfilial = ?, codbanco = ?, codcaixa = ?, dtquitacao = CURRENT_DATE, codusurbaixa = ?,"
                               " codusur = ?, vlliq = ?, txjuros = ?, txadministrativa = ?, vldesc = ?, acertado = 'S'");
        // vlliq becomes the amount received, txjuros the interest, txadministrativa the late fee
        // and vldesc the discount.
        valores << quem.filial << ouNulo(pedido.banco) << ouNulo(pedido.banco) << quem.codUsuario << quem.codUsuario
                << Database::value(pedido.recebido) << Database::value(e.juros) << Database::value(e.mora)
                << Database::value(pedido.desconto);
        baixaGuardada(db, pedido.codrec, sets, valores);
        insereMovimentoTitulo(db, pedido.codrec, QStringLiteral("R"));
        t.commit();
        // Receipts for settlements with charges use five digits.
        return reciboDe(titulo, pedido.recebido, 5);
    });
}

std::optional<QString> recusaSaldoParcial(Money valorTitulo, Money recebido)
{
    // Returns a refusal text or nothing. An amount equal to the open value would leave a zero
    // balance and is refused, because a partial settlement must leave a remainder.
    if (recebido > valorTitulo)
        return QStringLiteral("O valor recebido (%1) é maior que o valor em aberto do título (%2). Por favor, corrija o "
                              "valor recebido.")
            .arg(FormataMascara(recebido, QStringLiteral("##,##0.00")),
                 FormataMascara(valorTitulo, QStringLiteral("##,##0.00")));
    if (recebido == valorTitulo)
        return QStringLiteral("Não posso receber um valor menor ou igual a zero. Por favor, corrija o valor recebido.");
    return std::nullopt;
}

ResultadoParcial quitaParcial(Database &db, const PedidoParcial &pedido, const QuemBaixa &quem)
{
    if (pedido.recebido <= Money())
        throw avisoBaixa(QStringLiteral("O valor recebido deve ser maior que zero."));
    confereNumero(pedido.recebido, regraValorRecebido());
    confereFuncionario(quem);
    return retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row titulo = tituloParaBaixa(db, pedido.codrec, pedido.valorVisto);
        const Money valor = centavos(titulo, QStringLiteral("vlliq"));
        // saldo is used only after the refusal check has passed, so it always lies strictly
        // between zero and the title's value.
        const Money saldo = valor - pedido.recebido;
        if (const auto recusa = recusaSaldoParcial(valor, pedido.recebido))
            throw avisoBaixa(*recusa);
        const Row par = parametrosFilial(db, quem.filial);
        const std::optional<Row> moeda =
            db.row(QStringLiteral("SELECT codmoeda, moeda, txadministrativa FROM cadmoeda WHERE codmoeda = ?"),
                   {pedido.moedaRecebimento});
        // An unknown tender code refuses the whole operation.
        if (!moeda)
            throw avisoBaixa(QStringLiteral("Escolha a moeda do recebimento."));
        // The rest of the title carries the fee of the tender it was received in.
        const double taxa = taxaDaMoeda(*moeda);
        const Money perc = Money::fromDouble(titulo.number(QStringLiteral("perccomiss")));

        // The settled title is rewritten to the received amount in the chosen tender, with its
        // commission recomputed on that amount; the rest becomes a new title below.
        QString sets = QStringLiteral("moeda = ?");
        QVariantList valores{pedido.moedaRecebimento};
        sets += noCaixaAberto(quem.caixaAberto);
        sets += QStringLiteral(", codfilial = ?, codbanco = ?, codcaixa = ?, dtquitacao = CURRENT_DATE, codusurbaixa = ?,"
                               " codusur = ?, codconta = ?, vlliq = ?, acertado = 'S', vlcomissao = ?, perccomiss = ?");
        valores << quem.filial << ouNulo(pedido.banco) << ouNulo(pedido.banco) << quem.codUsuario << quem.codUsuario
                << par.value(QStringLiteral("contavendamerc")) << Database::value(pedido.recebido)
                << Database::value(pedido.recebido.percent(perc)) << Database::value(perc);
        baixaGuardada(db, pedido.codrec, sets, valores);

        // Null or blank text columns become a typed NULL in the new title instead of being copied.
        const auto textoOuNulo = [&](const QString &coluna) {
            const QVariant v = titulo.value(coluna);
            return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::LongLong)) : v;
        };
        LancamentoReceber l;
        l.define(QStringLiteral("numped"), titulo.integer(QStringLiteral("numped")));
        l.define(QStringLiteral("codcli"), titulo.value(QStringLiteral("codcli")));
        // A parcel whose number reads as 0 is recorded as "1".
        l.define(QStringLiteral("parcela"), Parcela::comoNumero(titulo.text(QStringLiteral("parcela"))) == 0
                                                ? QStringLiteral("1")
                                                : titulo.text(QStringLiteral("parcela")));
        l.define(QStringLiteral("vlliq"), saldo);
        l.define(QStringLiteral("dtfaturamento"), titulo.value(QStringLiteral("dtfaturamento")));
        l.define(QStringLiteral("dtvencimento"), titulo.value(QStringLiteral("dtvencimento")));
        l.define(QStringLiteral("acertado"), QStringLiteral("S"));
        l.define(QStringLiteral("txadministrativa"), Money::fromDouble(taxa));
        l.define(QStringLiteral("moeda"), titulo.value(QStringLiteral("moeda")));
        // moedaorig holds the received tender's code as text, while moeda keeps the settled
        // title's original tender.
        l.define(QStringLiteral("moedaorig"), QString::number(pedido.moedaRecebimento));
        l.define(QStringLiteral("lote"), textoOuNulo(QStringLiteral("lote")));
        l.define(QStringLiteral("numerodocumento"), titulo.value(QStringLiteral("numerodocumento")));
        l.define(QStringLiteral("codusur"), quem.codUsuario);
        l.define(QStringLiteral("nomeusur"), quem.usuario);
        // Values taken from titulo come from the row read before the update, so the new title
        // inherits the original till and batch data.
        l.define(QStringLiteral("cxencerrado"), titulo.value(QStringLiteral("cxencerrado")));
        // CodRecOrig links the balance to the title it came from.
        l.define(QStringLiteral("CodRecOrig"), pedido.codrec);
        l.define(QStringLiteral("historico"), RemoveAcentos(titulo.text(QStringLiteral("historico"))));
        l.define(QStringLiteral("avulso"), titulo.value(QStringLiteral("avulso")));
        // Each part carries the commission on its own amount: the settled title on recebido, the
        // new one on saldo.
        l.define(QStringLiteral("vlcomissao"), saldo.percent(perc));
        l.define(QStringLiteral("perccomiss"), perc);
        l.define(QStringLiteral("codcaixa"), textoOuNulo(QStringLiteral("codcaixa")));
        l.define(QStringLiteral("codbanco"), ouNulo(pedido.banco));
        l.define(QStringLiteral("NumPedOrig"), textoOuNulo(QStringLiteral("NumPedOrig")));
        l.define(QStringLiteral("tipo"), QStringLiteral("R"));
        l.define(QStringLiteral("codfilial"), quem.filial);
        ResultadoParcial r;
        // insereLancamento returns the new title's code, which the bearer record stores with the
        // original code.
        r.codRecSaldo = insereLancamento(db, l);
        registraPortador(db, EventoPortador::SaldoParcial, {quem.codFuncionario, quem.codUsuario, quem.usuario},
                         {r.codRecSaldo}, pedido.codrec);
        insereMovimentoTitulo(db, pedido.codrec, QStringLiteral("R"));
        t.commit();
        // Receipts for partial settlements use five digits and show only the amount received.
        r.recibo = reciboDe(titulo, pedido.recebido, 5);
        return r;
    });
}

void aproveitaCredito(Database &db, qint64 codrec, qint64 codCred, const QuemBaixa &quem)
{
    // No valorVisto is passed, so the title's value is not compared with what the user saw.
    retryOnDeadlock(db, [&] {
        Transaction t(db);
        const Row titulo = tituloParaBaixa(db, codrec);
        // The credit must belong to the title's customer, and it is locked after the title.
        const std::optional<Row> credito =
            db.row(QStringLiteral("SELECT * FROM credcli WHERE CodCred = ? AND codcli = ? FOR UPDATE"),
                   {codCred, titulo.value(QStringLiteral("codcli"))});
        if (!credito || !credito->isNull(QStringLiteral("DtBaixaCredito")))
            throw avisoBaixa(QStringLiteral("Crédito já aproveitado por outra estação."));
        const Money valorCredito = centavos(*credito, QStringLiteral("valor"));
        const Money valorTitulo = centavos(titulo, QStringLiteral("vlliq"));
        // A credit equal to the title is accepted; it leaves vlliq at zero without setting
        // dtquitacao.
        if (valorCredito > valorTitulo)
            throw avisoBaixa(QStringLiteral("Crédito supera o valor do título"));
        // The update also requires dtlancamento to be set, so an unlaunched credit is refused with
        // the same already-used message.
        if (db.execute(QStringLiteral("UPDATE credcli SET DtBaixaCredito = CURRENT_DATE, UsuarioBaixaCredito = ?,"
                                      " CodUsuarioBaixaCredito = ?, NumPedDest = ?"
                                      " WHERE CodCred = ? AND DtBaixaCredito IS NULL AND dtlancamento IS NOT NULL"),
                       {quem.usuario, quem.codUsuario, titulo.value(QStringLiteral("numped")), codCred}) != 1)
            throw avisoBaixa(QStringLiteral("Crédito já aproveitado por outra estação."));
        // The value before a discount the title carries (an exchange's) goes down with it, so the
        // discount stays readable after a settlement with charges writes its own.
        if (db.execute(QStringLiteral("UPDATE contasreceber SET vlliq = ?, vlsubtotal = vlsubtotal - ?"
                                      " WHERE codrec = ? AND dtquitacao IS NULL"),
                       {Database::value(valorTitulo - valorCredito), Database::value(valorCredito), codrec}) != 1)
            throw avisoBaixa(tituloJaBaixado());
        // The credit's write-off and the title's reduction are committed together, or neither is.
        t.commit();
    });
}
