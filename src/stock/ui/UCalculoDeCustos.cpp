/*
 * Edits a product's cost sheet. The Listagem tab searches products as the text is typed, and a
 * double click loads one product into the Detalhes tab. Alterar enables the inputs and
 * recalculates. Leaving any input recalculates through eventFilter. Salvar checks the right,
 * recalculates, reads the stock and writes, then reloads. entradas maps each column to its
 * editable CampoValor, and resultados maps each column to its read-only field. m_codprod, the row
 * as read (m_aberto), the last result (m_ultimo) and the carried lucro zero are shared by every
 * step.
 */
#include "UCalculoDeCustos.h"

#include "Acoes.h"
#include "Campos.h"
#include "Database.h"
#include "Produtos.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One field of the sheet: the column it shows, its label, whether it is typed (entrada) or
// computed, and which group box it goes in.
struct Campo {
    const char *coluna;
    const char *rotulo;
    bool entrada;
    int caixa; // 0 purchase side, 1 costs, 2 sale side
};

// The order within each box sets the field's row. Typed fields go into entradas and computed ones
// into resultados. Each column that leEntradas, mostra and btnAlterarClick look up in entradas
// must be an input here.
const Campo camposCusto[] = {
    {"pcompra", "Pr. Compra:", true, 0},          {"perccredicms", "% Cred. ICMS", true, 0},
    {"vlcredicms", "Vl Cred. ICMS", false, 0},     {"perccredpiscofins", "% Cred Pis/Cofins", true, 0},
    {"vlcredpiscofins", "Vl Cred Pis/Cofins", false, 0}, {"percipi", "% IPI", true, 0},
    {"vlipi", "Vl IPI", false, 0},                 {"vlfrete", "Vl Frete", true, 0},
    {"percredicmsfrete", "% Cred. Icms Frete", true, 0}, {"vlcredicmsfrete", "Vl. Cred Icms Frete", false, 0},
    {"pcusto", "Pr. Custo:", false, 1},            {"lucrozero", "Lucro Zero", false, 1},
    {"perlucro", "% Lucro:", false, 1},            {"vllucro", "Valor Lucro:", false, 1},
    {"punit", "Pr. Unitário:", true, 2},           {"percdebicms", "% Deb. ICMS", true, 2},
    {"vldebicms", "Vl DEb. ICMS", false, 2},       {"percdebpiscofins", "% Deb Pis/Cofins", true, 2},
    {"vldebpiscofins", "Vl Deb Pis/Cofins", false, 2}, {"iss", "% ISS:", true, 2},
    {"vliss", "Vl ISS", false, 2},                 {"percustoop", "% Custo Operacional:", true, 2},
    {"vlcustooperacional", "Vl Custo Operacional:", false, 2}, {"percomis", "% Comissão:", true, 2},
    {"vlcomissao", "Vl Comissão:", false, 2},      {"vlmenorpreco", "Menor Preço", true, 2},
    {"perclucromenorpreco", "% Lucro Menor Preço", false, 2}, {"vllucromenpreco", "Vl. Lucro Menor Preço", false, 2},
};

// The rule of an input of the sheet: an amount or rate of 0 or more, an empty one 0; the column
// names the field a refusal puts the focus back in.
RegraNumero regraCusto(const QString &coluna, const QString &rotulo)
{
    RegraNumero r = RegraNumero::valor(rotulo);
    r.vazioEhZero = true;
    r.coluna = coluna;
    return r;
}

} // namespace

TfrmCalculoDeCustos::TfrmCalculoDeCustos(QWidget *parent) : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmCalculoDeCustos"));
    setWindowTitle(QStringLiteral("Cálculo de Custo"));
    resize(900, 600);
    btnAlterar = botaoDaBarra(QStringLiteral("Alterar"), QStringLiteral("btnAlterar"), Panel1);
    btnSalvar = botaoDaBarra(QStringLiteral("Salvar"), QStringLiteral("btnSalvar"), Panel1);
    btnCancelar = botaoDaBarra(QStringLiteral("Cancelar"), QStringLiteral("btnCancelar"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnAlterar, btnSalvar, btnCancelar, btnSair});
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnSalvarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCalculoDeCustos::btnCancelarClick);
    connect(btnSair, &QPushButton::clicked, this, &QWidget::close);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->addTab(criaDetalhes(), QStringLiteral("Detalhes"));
    auto *pagina = new QWidget(PageControl1);
    Edit1 = new QLineEdit(pagina);
    FixaMaiusculas(Edit1);
    lista = new ModeloLista({{"codprod", "Código", 70}, {"descricao", "Descrição", 300}, {"revenda", "Revenda", 60},
                             {"qtestoque", "Estoque", 80}, {"pcompra", "Pr. Compra", 90}, {"punit", "Pr. Venda", 90},
                             {"percomis", "% Comissão", 90}, {"percustoop", "% Custo Op.", 90}, {"perlucro", "% Lucro", 90},
                             {"vllucro", "Lucro"}},
                            this);
    DBGrid1 = gradeDaLista(pagina, lista);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmCalculoDeCustos::DBGrid1DblClick);
    // Each keystroke runs listaProdutosCusto again with the whole text.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { lista->setTabela(listaProdutosCusto(bancoDados(), Edit1->text())); });
    auto *l = new QVBoxLayout(pagina);
    l->addWidget(new QLabel(QStringLiteral("Digite o produto:"), pagina));
    l->addWidget(Edit1);
    l->addWidget(DBGrid1, 1);
    PageControl1->addTab(pagina, QStringLiteral("Listagem"));
    (new QVBoxLayout(Panel2))->addWidget(PageControl1);
    // With no product loaded, the inputs and Alterar start disabled, because m_codprod is empty.
    estadoAlterando(false);
    // Opens on Listagem, which is index 1 because Detalhes was added first.
    PageControl1->setCurrentIndex(1);
}

QWidget *TfrmCalculoDeCustos::criaDetalhes()
{
    auto *pagina = new QWidget(PageControl1);
    auto *g = new QGridLayout(pagina);
    const char *titulos[] = {"Despesas e Créditos da Nota", "Custos", "Venda"};
    QGridLayout *caixas[3];
    for (int i = 0; i < 3; ++i) {
        auto *caixa = new QGroupBox(QString::fromUtf8(titulos[i]), pagina);
        caixas[i] = new QGridLayout(caixa);
        // Boxes 0 and 1 stack in column 0 at rows 0 and 1. Box 2 (Venda) sits in column 1 and
        // spans both rows. The product information row goes below, at row 2, across both columns.
        g->addWidget(caixa, i == 2 ? 0 : i, i == 2 ? 1 : 0, i == 2 ? 2 : 1, 1);
    }
    auto *topo = new QGridLayout;
    const char *info[][2] = {{"codprod", "Código:"}, {"descricao", "Descrição:"}, {"dtultcusto", "Última Alteração"},
                             {"loginusuariocusto", "Usuário que o alterou:"}};
    int c = 0;
    for (const auto &[coluna, rotulo] : info) {
        auto *e = new QLineEdit(pagina);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // These read-only fields are keyed by column in resultados, so carregaProduto fills them
        // from the row like the computed ones. A date such as dtultcusto is shown as dd/MM/yyyy.
        resultados.insert(QString::fromLatin1(coluna), e);
        topo->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), 0, c);
        topo->addWidget(e, 1, c++);
    }
    // Stock may stand below zero.
    RegraNumero regraEstoque = regraCusto(QStringLiteral("qtestoque"), QStringLiteral("Qt. Estoque:"));
    regraEstoque.sinal = RegraNumero::Sinal::Qualquer;
    // The stock is a quantity, so it has no thousands separator and is capped at maiorQuantidade.
    // It gets no event filter, so leaving it does not recalculate. It is read only when saving.
    regraEstoque.milhares = false;
    regraEstoque.maximo = RegraNumero::maiorQuantidade;
    auto *estoque = new CampoValor(regraEstoque, pagina);
    entradas.insert(QStringLiteral("qtestoque"), estoque);
    topo->addWidget(new QLabel(QStringLiteral("Qt. Estoque:"), pagina), 0, c);
    topo->addWidget(estoque, 1, c);
    topo->setColumnStretch(1, 1);
    g->addLayout(topo, 2, 0, 1, 2);
    // The next free row of each of the three boxes.
    int linhas[3] = {0, 0, 0};
    for (const Campo &campo : camposCusto) {
        QLineEdit *e;
        if (campo.entrada) {
            auto *v = new CampoValor(regraCusto(QString::fromLatin1(campo.coluna), QString::fromUtf8(campo.rotulo)), pagina);
            // Only the typed fields of the sheet get this filter, so eventFilter sees their focus
            // changes.
            v->installEventFilter(this);
            DestacaFoco(v);
            entradas.insert(QString::fromLatin1(campo.coluna), v);
            e = v;
        } else {
            e = new QLineEdit(pagina);
            e->setEnabled(false);
            e->setAlignment(Qt::AlignRight);
            e->setStyleSheet(QStringLiteral("QLineEdit:disabled { background: #e8f0ff; color: #00306e; }"));
            resultados.insert(QString::fromLatin1(campo.coluna), e);
        }
        e->setObjectName(QString::fromLatin1(campo.coluna));
        QGridLayout *cx = caixas[campo.caixa];
        const int n = linhas[campo.caixa]++;
        cx->addWidget(new QLabel(QString::fromUtf8(campo.rotulo), pagina), n, 0);
        cx->addWidget(e, n, 1);
    }
    return pagina;
}

void TfrmCalculoDeCustos::estadoAlterando(bool alterando)
{
    for (CampoValor *e : std::as_const(entradas))
        e->setEnabled(alterando);
    // Alterar needs a loaded product and no edit under way. Sair is blocked while editing, so the
    // edit must end with Salvar or Cancelar.
    btnAlterar->setEnabled(!alterando && m_codprod.has_value());
    btnSair->setEnabled(!alterando);
    btnSalvar->setEnabled(alterando);
    btnCancelar->setEnabled(alterando);
}

void TfrmCalculoDeCustos::DBGrid1DblClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Ignored while editing (Salvar enabled), so a double click cannot replace values that are not
    // saved.
    if (!i.isValid() || btnSalvar->isEnabled())
        return;
    carregaProduto(lista->valor(i.row(), QStringLiteral("codprod")).toLongLong());
    PageControl1->setCurrentIndex(0);
}

void TfrmCalculoDeCustos::carregaProduto(qint64 codprod)
{
    // One product is read, not the whole table.
    const auto p = produtoPorCodigo(bancoDados(), codprod);
    // A code that is not found clears m_codprod and loads an empty row. This empties every field
    // and disables Alterar.
    m_codprod = p ? std::optional<qint64>(codprod) : std::nullopt;
    m_aberto = p.value_or(Row());
    const Row &linha = m_aberto;
    for (auto it = entradas.cbegin(); it != entradas.cend(); ++it)
        linha.isNull(it.key()) ? it.value()->clear() : it.value()->setValor(Money::fromDouble(linha.number(it.key())));
    for (auto it = resultados.cbegin(); it != resultados.cend(); ++it) {
        const QVariant v = linha.value(it.key());
        // Doubles are shown as money amounts, dates as dd/MM/yyyy, and anything else as its text.
        it.value()->setText(v.isNull() ? QString()
                            : v.typeId() == QMetaType::Double ? Money::fromDouble(v.toDouble()).toString()
                            : v.typeId() == QMetaType::QDate  ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                              : v.toString());
    }
    // The stored lucro zero becomes the value passed to the next calculation as lucroZeroAnterior.
    m_lucroZero = Money::fromDouble(linha.number(QStringLiteral("lucrozero")));
    // No result is kept from a previous product. Salvar always recalculates before it uses
    // m_ultimo.
    m_ultimo.reset();
    estadoAlterando(false);
}

EntradaCusto TfrmCalculoDeCustos::leEntradas() const
{
    EntradaCusto e;
    // Amounts are read as Money, and rates go through Money and then to double. A field that does
    // not read raises Recusa, which CalculaDebitosDoCusto catches.
    const auto dinheiro = [this](const char *c) { return entradas.value(QString::fromLatin1(c))->valor(); };
    const auto taxa = [&](const char *c) { return dinheiro(c).toDouble(); };
    e.pcompra = dinheiro("pcompra");
    e.vlfrete = dinheiro("vlfrete");
    e.punit = dinheiro("punit");
    e.vlmenorpreco = dinheiro("vlmenorpreco");
    e.perccredicms = taxa("perccredicms");
    e.perccredpiscofins = taxa("perccredpiscofins");
    e.percipi = taxa("percipi");
    e.percredicmsfrete = taxa("percredicmsfrete");
    e.percdebicms = taxa("percdebicms");
    e.percdebpiscofins = taxa("percdebpiscofins");
    e.iss = taxa("iss");
    e.percustoop = taxa("percustoop");
    e.percomis = taxa("percomis");
    e.lucroZeroAnterior = m_lucroZero;
    return e;
}

void TfrmCalculoDeCustos::mostra(const ResultadoCusto &r)
{
    const EntradaCusto &e = r.usado;
    // The inputs are rewritten with the values the calculation used, so a field read as 0 when
    // empty now shows 0.
    const std::pair<const char *, Money> dinheiro[] = {{"pcompra", e.pcompra}, {"vlfrete", e.vlfrete}, {"punit", e.punit}};
    for (const auto &[c, v] : dinheiro)
        entradas.value(QString::fromLatin1(c))->setValor(v);
    // The lowest price is shown again only when there is one, so an empty one can still take the price.
    if (e.vlmenorpreco > Money())
        entradas.value(QStringLiteral("vlmenorpreco"))->setValor(e.vlmenorpreco);
    const std::pair<const char *, double> taxas[] = {
        {"perccredicms", e.perccredicms}, {"perccredpiscofins", e.perccredpiscofins}, {"percipi", e.percipi},
        {"percredicmsfrete", e.percredicmsfrete}, {"percdebicms", e.percdebicms}, {"percdebpiscofins", e.percdebpiscofins},
        {"iss", e.iss}, {"percustoop", e.percustoop}, {"percomis", e.percomis}};
    for (const auto &[c, v] : taxas)
        entradas.value(QString::fromLatin1(c))->setValor(Money::fromDouble(v));
    // Each computed field is overwritten on every calculation. The profit fields below are
    // overwritten only when a result is given.
    const std::pair<const char *, Money> calculados[] = {
        {"vlcredicms", r.vlcredicms}, {"vlcredpiscofins", r.vlcredpiscofins}, {"vlipi", r.vlipi},
        {"vlcredicmsfrete", r.vlcredicmsfrete}, {"pcusto", r.pcusto}, {"lucrozero", r.lucrozero},
        {"vldebicms", r.vldebicms}, {"vldebpiscofins", r.vldebpiscofins}, {"vliss", r.vliss},
        {"vlcustooperacional", r.vlcustooperacional}, {"vlcomissao", r.vlcomissao}};
    for (const auto &[c, v] : calculados)
        resultados.value(QString::fromLatin1(c))->setText(v.toString());
    // Without a price the profit fields keep what they showed.
    if (r.vllucro) {
        resultados.value(QStringLiteral("vllucro"))->setText(r.vllucro->toString());
        resultados.value(QStringLiteral("perlucro"))->setText(Money::fromDouble(*r.perlucro).toString());
    }
    if (r.vllucromenpreco) {
        resultados.value(QStringLiteral("vllucromenpreco"))->setText(r.vllucromenpreco->toString());
        resultados.value(QStringLiteral("perclucromenorpreco"))->setText(Money::fromDouble(*r.perclucromenorpreco).toString());
    }
}

bool TfrmCalculoDeCustos::CalculaDebitosDoCusto()
{
    EntradaCusto e;
    try {
        // Reading the inputs is the step that can refuse. calculaCusto itself is not guarded here.
        e = leEntradas();
    } catch (const Recusa &recusa) {
        // The refusal is shown, and the focus goes to the field named in recusa.campo. A name that
        // is not in entradas gives a null field, and the focus is left where it was.
        recusa.mostra();
        if (CampoValor *campo = entradas.value(recusa.campo))
            campo->setFocus();
        return false;
    }
    const ResultadoCusto r = calculaCusto(e);
    // The new lucro zero is carried into the next calculation. The result is kept in m_ultimo for
    // Salvar to write.
    m_lucroZero = r.lucrozero;
    m_ultimo = r;
    mostra(r);
    return true;
}

void TfrmCalculoDeCustos::btnAlterarClick()
{
    if (!m_codprod)
        return;
    PageControl1->setCurrentIndex(0);
    // These five fields, when empty, are set to 0 before editing, so the first calculation shows
    // zeros in them instead of blanks.
    for (const char *c : {"pcompra", "punit", "percomis", "percustoop", "iss"})
        if (entradas.value(QString::fromLatin1(c))->text().trimmed().isEmpty())
            entradas.value(QString::fromLatin1(c))->setValor(Money());
    estadoAlterando(true);
    // Recalculates at once, so the computed fields agree with the inputs before anything is typed.
    // The focus then goes to the price.
    CalculaDebitosDoCusto();
    entradas.value(QStringLiteral("punit"))->setFocus();
}

void TfrmCalculoDeCustos::btnSalvarClick()
{
    // Acts only while editing a loaded product, whatever triggered the click.
    if (!m_codprod || !btnSalvar->isEnabled())
        return;
    // The OpCalculoCustos right is checked before anything is recalculated or written.
    exigeDireito(sessao().QueryLogin, QStringLiteral("OpCalculoCustos"));
    // Nothing is saved from a field that does not read.
    if (!CalculaDebitosDoCusto())
        return;
    // confereCampo gives nothing when the stock does not read. The save then stops and the edit
    // stays open.
    const std::optional<Money> estoque = confereCampo(entradas.value(QStringLiteral("qtestoque")));
    if (!estoque)
        return;
    try {
        // Writes from the row as it was read, the last calculation and the stock, with the
        // logged-in user's code and name and today's date on the workstation.
        salvaCusto(bancoDados(), m_aberto, *m_ultimo, estoque->toDouble(), sessao().CodUsuarioLogado, sessao().UsuarioLogado,
                   QDate::currentDate());
    } catch (const Recusa &r) {
        // A refusal keeps the edit open with what was typed.
        r.mostra();
        return;
    }
    prompts().info(QStringLiteral("Alteração salva com sucesso."), QStringLiteral("Informação"));
    // Reloading shows the saved values and leaves the editing state.
    carregaProduto(*m_codprod);
}

void TfrmCalculoDeCustos::btnCancelarClick()
{
    if (!m_codprod)
        return;
    // Discards the edit by reading the product again from the database.
    carregaProduto(*m_codprod);
    prompts().info(QStringLiteral("Alteração cancelada com sucesso."), QStringLiteral("Informação"));
}

bool TfrmCalculoDeCustos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Acts only while editing. m_verificando blocks a second pass while a prompt or setFocus here
    // makes the field lose focus again, and the scope guard clears it on every return.
    if (saidaDoCampo(evento) && btnSalvar->isEnabled() && !m_verificando) {
        auto *campo = qobject_cast<CampoValor *>(objeto);
        if (campo && entradas.key(campo) != QLatin1String("qtestoque")) {
            m_verificando = true;
            const auto fim = qScopeGuard([this] { m_verificando = false; });
            // An input left empty becomes 0 before the calculation.
            if (campo->text().trimmed().isEmpty())
                campo->setValor(Money());
            if (campo == entradas.value(QStringLiteral("punit"))) {
                // An unreadable price makes CalculaDebitosDoCusto refuse it, so no lowest price is
                // copied from it.
                const std::optional<Money> preco = valorSeLegivel(campo);
                if (!preco) {
                    CalculaDebitosDoCusto(); // says why, and puts the focus back
                    return TfrmModelo::eventFilter(objeto, evento);
                }
                const bool zero = preco->isZero();
                // An empty lowest price takes the price as typed. For example, with a price of
                // 12,50 and no lowest price, the lowest price becomes 12,50.
                if (entradas.value(QStringLiteral("vlmenorpreco"))->text().trimmed().isEmpty())
                    entradas.value(QStringLiteral("vlmenorpreco"))->setText(campo->text());
                // A zero price is still calculated. Answering yes only returns the focus to the
                // price.
                if (zero && prompts().question(QStringLiteral("Não se pode deixar esse valor igual a zero. Deseja informar um "
                                                              "valor válido agora?"),
                                               QStringLiteral("Informação")))
                    campo->setFocus();
            }
            CalculaDebitosDoCusto();
        }
    }
    // The event always goes on to the base filter, so the focus change itself goes ahead.
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UCalculoDeCustos.cpp"
