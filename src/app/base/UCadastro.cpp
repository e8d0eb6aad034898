/*
 * Builds the base register window: a toolbar, a detail tab, and a list tab whose grid is filled by
 * background searches through PesquisaEmFundo. Columns are bound to controls with vincula.
 * carregaRegistro writes a Row into those controls, and valoresRegistro reads them back into a
 * hash keyed by column, with each value's conversion chosen by the control's type. aplicaBotoes
 * turns buttons and bound controls on or off, and mostraRecusa shows a refusal and focuses the
 * control of its column.
 */
#include "UCadastro.h"

#include "Campos.h"
#include "Componentes.h"
#include "DataBr.h"
#include "PesquisaEmFundo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Dynamic property on each radio button that holds the value saved when that button is chosen.
const char *propriedadeValor = "valor";
// A combo keeps the loaded value that none of its items holds, so saving does not lose it.
const char *propriedadeForaDaLista = "valorForaDaLista";

void habilita(QObject *controle, bool sim)
{
    // A button group is not a widget, so each of its buttons is switched instead.
    if (auto *grupo = qobject_cast<QButtonGroup *>(controle)) {
        for (QAbstractButton *b : grupo->buttons())
            b->setEnabled(sim);
    } else if (auto *w = qobject_cast<QWidget *>(controle)) {
        w->setEnabled(sim);
    }
}

void marcaGrupo(QButtonGroup *grupo, const QString &valor)
{
    // Exclusivity is dropped while setting, so every button can be left unchecked for an empty or
    // unknown value; an exclusive group would keep one checked.
    grupo->setExclusive(false);
    for (QAbstractButton *b : grupo->buttons())
        b->setChecked(b->property(propriedadeValor).toString() == valor && !valor.isEmpty());
    grupo->setExclusive(true);
}

} // namespace

QLineEdit *campoTexto(QWidget *pai, const QString &nome)
{
    auto *e = campoNomeado(pai, nome);
    FixaMaiusculas(e);
    return e;
}

QLineEdit *campoSoLeitura(QWidget *pai, const QString &nome)
{
    auto *e = campoNomeado(pai, nome);
    e->setReadOnly(true);
    // Also kept out of the focus order.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

GrupoOpcoes criaOpcoes(const QString &titulo, const QString &nome, const QList<QPair<QString, QString>> &opcoes,
                       QWidget *pai, int porLinha)
{
    auto *caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(nome);
    auto *grupo = new QButtonGroup(caixa);
    grupo->setObjectName(nome);
    auto *g = new QGridLayout(caixa);
    g->setContentsMargins(6, 2, 6, 2);
    g->setVerticalSpacing(0);
    // porLinha ≤ 0 puts all options on one row; 5 options with porLinha 2 fill rows 0 to 2, the
    // last one alone at row 2, column 0.
    const int colunas = porLinha > 0 ? porLinha : int(opcoes.size());
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *b = new QRadioButton(opcoes.at(i).second, caixa);
        b->setProperty(propriedadeValor, opcoes.at(i).first);
        // Each button's id is its option's position.
        grupo->addButton(b, i);
        g->addWidget(b, i / colunas, i % colunas);
    }
    return {caixa, grupo};
}

TfrmCadastro::TfrmCadastro(QWidget *parent, const QList<ColunaLista> &colunas, const QString &tituloDetalhe)
    : TfrmModelo(parent)
{
    const BarraCadastro barra = criaBarraCadastro();
    btnNovo = barra.btnNovo;
    btnAlterar = barra.btnAlterar;
    btnSalvar = barra.btnSalvar;
    btnCancelar = barra.btnCancelar;
    btnSair = barra.btnSair;
    btnExcluir = botaoDaBarra(QStringLiteral("Excluir"), QStringLiteral("btnExcluir"), Panel1);
    auto *bar = static_cast<QHBoxLayout *>(Panel1->layout());
    // Excluir is placed just before Sair; the cast needs Panel1's layout to be a QHBoxLayout.
    bar->insertWidget(bar->indexOf(btnSair), btnExcluir);

    PageControl1 = new QTabWidget(Panel2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, tituloDetalhe);
    PageControl1->addTab(TabSheet2, QStringLiteral("Listagem"));
    auto *area = new QVBoxLayout(Panel2);
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(PageControl1);

    auto *l = new QVBoxLayout(TabSheet2);
    m_areaFiltro = new QHBoxLayout;
    l->addLayout(m_areaFiltro);
    lista = new ModeloLista(colunas, this);
    DBGrid1 = gradeDaLista(TabSheet2, lista, QStringLiteral("DBGrid1"));
    // The search object is owned by the grid.
    m_pesquisa = new PesquisaEmFundo(DBGrid1);
    DBGrid1->setAlternatingRowColors(true);
    // Filtered here so that Enter opens the row as a double-click does.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    l->addWidget(DBGrid1, 1);
}

void TfrmCadastro::mostraLista(Tabela tabela)
{
    // A search still running would cover this list when it ends.
    m_pesquisa->cancela();
    exibeLista(std::move(tabela));
}

void TfrmCadastro::pesquisaLista(std::function<Tabela(Database &)> leitura, std::function<void()> depois)
{
    // Always asked for in pages, so a first page can show before the full list; depois runs after
    // each delivery, both the page and the full list.
    m_pesquisa->pesquisa<Tabela>(std::move(leitura), [this, depois = std::move(depois)](Tabela &t) {
        exibeLista(t);
        if (depois)
            depois();
    }, true);
}

bool TfrmCadastro::pesquisando() const
{
    return m_pesquisa->emAndamento();
}

void TfrmCadastro::exibeLista(Tabela tabela)
{
    lista->setTabela(std::move(tabela));
    // Selecting row 0 after every fill is what PesquisaEmFundo detects when it restores the user's
    // line.
    if (lista->rowCount() > 0)
        DBGrid1->setCurrentIndex(lista->index(0, 0));
}

QVariant TfrmCadastro::valorAtual(const QString &coluna) const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // No current row gives an invalid QVariant.
    if (!i.isValid())
        return {};
    return lista->valor(i.row(), coluna);
}

bool TfrmCadastro::localiza(const QString &coluna, const QVariant &valor)
{
    for (int i = 0; i < lista->rowCount(); ++i)
        if (lista->valor(i, coluna).toString() == valor.toString()) {
            DBGrid1->setCurrentIndex(lista->index(i, 0));
            return true;
        }
    return false;
}

void TfrmCadastro::aplicaBotoes(const EstadoBotoes &e)
{
    // An optional left empty leaves its button as it was.
    const std::pair<const std::optional<bool> &, QPushButton *> botoes[] = {
        {e.novo, btnNovo},         {e.editar, btnAlterar}, {e.salvar, btnSalvar},
        {e.cancelar, btnCancelar}, {e.excluir, btnExcluir}, {e.sair, btnSair}};
    for (const auto &[estado, botao] : botoes)
        if (estado)
            botao->setEnabled(*estado);
    // When controles is set, every bound control is switched.
    if (e.controles)
        for (QObject *c : std::as_const(m_controles))
            habilita(c, *e.controles);
}

void TfrmCadastro::vincula(const QString &coluna, QObject *controle)
{
    // The lowered name is the lookup key, and the original spelling is kept in the ordered list
    // that loading and reading walk. Binding a column twice replaces its control but lists the
    // column twice.
    m_vinculos.insert(coluna.toLower(), controle);
    m_colunasVinculadas.append(coluna);
}

void TfrmCadastro::carregaRegistro(const Row &linha)
{
    for (const QString &coluna : std::as_const(m_colunasVinculadas)) {
        QObject *c = m_vinculos.value(coluna.toLower());
        const QVariant v = linha.value(coluna);
        // The first cast that fits decides, so the order matters wherever one of these classes
        // derives from another.
        if (auto *data = qobject_cast<CampoData *>(c))
            data->setData(v.toDate());
        else if (auto *mascara = qobject_cast<CampoMascara *>(c))
            mascara->setValor(v.toString());
        else if (auto *valor = qobject_cast<CampoValor *>(c))
            v.isNull() ? valor->clear() : valor->setValor(Money::fromDouble(v.toDouble()));
        else if (auto *edit = qobject_cast<QLineEdit *>(c))
            // A NULL number reads as 0: the field stays empty, and so does the column when saved.
            edit->setText(v.isNull() ? QString() : v.typeId() == QMetaType::QDate ? DataBr::format(v.toDate()) : v.toString());
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(c))
            memo->setPlainText(v.isNull() ? QString() : v.toString());
        else if (auto *caixa = qobject_cast<QCheckBox *>(c))
            caixa->setChecked(v.toString() == QLatin1String("S"));
        else if (auto *combo = qobject_cast<QComboBox *>(c)) {
            // A value the combo has no item for leaves it unselected (-1) and is kept in a
            // property, so saving writes it back unchanged; a value that is found clears that
            // property.
            combo->setCurrentIndex(v.isNull() ? -1 : combo->findData(v.toString()));
            combo->setProperty(propriedadeForaDaLista, combo->currentIndex() < 0 ? v : QVariant());
        }
        else if (auto *grupo = qobject_cast<QButtonGroup *>(c))
            marcaGrupo(grupo, v.toString());
    }
}

void TfrmCadastro::carregaValores(const QHash<QString, QVariant> &valores)
{
    Row linha;
    // Goes through carregaRegistro, so only bound columns are loaded and other keys in valores are
    // ignored.
    for (auto [coluna, valor] : valores.asKeyValueRange())
        linha.set(coluna, valor);
    carregaRegistro(linha);
}

QHash<QString, QVariant> TfrmCadastro::valoresRegistro() const
{
    QHash<QString, QVariant> valores;
    for (const QString &coluna : std::as_const(m_colunasVinculadas)) {
        QObject *c = m_vinculos.value(coluna.toLower());
        QVariant v;
        if (auto *data = qobject_cast<CampoData *>(c)) {
            // Read-only date fields, like read-only line edits below, are left out of the hash and
            // so are not saved.
            if (data->isReadOnly())
                continue;
            if (data->vazio()) {
                // An empty field gives a NULL of date type.
                v = QVariant(QMetaType(QMetaType::QDate));
            } else {
                const auto lida = DataBr::tryParse(data->text());
                // An unparsable date is refused with its column named, so mostraRecusa can focus
                // the field.
                if (!lida)
                    throw Recusa(QStringLiteral("'%1' não é uma data válida").arg(data->text()), QStringLiteral("Atenção"),
                                 Recusa::Icone::Erro, coluna);
                v = *lida;
            }
        } else if (auto *mascara = qobject_cast<CampoMascara *>(c)) {
            v = mascara->valor();
        } else if (auto *valor = qobject_cast<CampoValor *>(c)) {
            if (valor->text().trimmed().isEmpty()) {
                v = QVariant(QMetaType(QMetaType::Double));
            } else {
                try {
                    v = valor->valor().toDouble();
                } catch (Recusa &r) {
                    r.campo = coluna;
                    throw;
                }
            }
        } else if (auto *numero = qobject_cast<CampoNumero *>(c)) {
            // An empty number gives a NULL int; otherwise the text itself is passed.
            v = numero->text().trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(numero->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(c)) {
            if (edit->isReadOnly())
                continue;
            v = edit->text();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(c)) {
            v = memo->toPlainText();
        } else if (auto *caixa = qobject_cast<QCheckBox *>(c)) {
            v = caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        } else if (auto *combo = qobject_cast<QComboBox *>(c)) {
            // Takes the selected item's data, else the value kept from loading, else an empty
            // string.
            v = combo->currentIndex() >= 0 ? combo->currentData()
                : combo->property(propriedadeForaDaLista).isValid() ? combo->property(propriedadeForaDaLista)
                                                                      : QVariant(QString());
        } else if (auto *grupo = qobject_cast<QButtonGroup *>(c)) {
            // No checked button saves an empty string.
            v = grupo->checkedButton() ? grupo->checkedButton()->property(propriedadeValor) : QVariant(QString());
        }
        valores.insert(coluna, v);
    }
    return valores;
}

void TfrmCadastro::mostraRecusa(const Recusa &recusa)
{
    recusa.mostra();
    QObject *c = controle(recusa.campo);
    // A group gets the focus on its first button, since the group itself cannot hold focus.
    if (auto *grupo = qobject_cast<QButtonGroup *>(c); grupo && !grupo->buttons().isEmpty())
        grupo->buttons().first()->setFocus();
    else if (auto *w = qobject_cast<QWidget *>(c))
        w->setFocus();
}

bool TfrmCadastro::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter on the grid is consumed and acts as a double-click.
    if (objeto == DBGrid1 && teclaEnter(evento)) {
        DBGrid1DblClick();
        return true;
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

#include "moc_UCadastro.cpp"
