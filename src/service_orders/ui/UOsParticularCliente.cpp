// The editor's customer, vehicle, technician and customer-dialog handlers.
#include "Componentes.h"
#include "UOsParticular.h"

#include "Campos.h"
#include "ClienteOS.h"
#include "DataBr.h"
#include "Database.h"
#include "Prompts.h"
#include "Recusa.h"
#include "Sessao.h"
#include "TecnicosOS.h"
#include "TextHelpers.h"
#include "UDialogosOS.h"
#include "UProcuraClienteOSParticular.h"
#include "UVeiculoOS.h"
#include "VeiculoOS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace {

// Customer data is set as plain text, so a name or address that holds markup characters is shown
// as typed rather than read as rich text.
QLabel *dadoCliente(QWidget *pai, const QString &nome)
{
    auto *l = rotuloNomeado(pai, nome);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

// Builds the customer box: the code field with its search button and the name on the first row,
// then address, district, city, state, last visit and the two phones in a six-column grid where
// columns 1 and 5 take the spare width.
QWidget *TfrmOsParticular::criaCliente()
{
    auto *g = new QGroupBox(Panel2);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *f = new QGridLayout(g);
    edtCodCli = new CampoNumero(g);
    edtCodCli->setObjectName(QStringLiteral("edtCodCli"));
    edtCodCli->setToolTip(QStringLiteral("Nesse campo você deverá informar o código do cliente"));
    btnPesquisaCliente = new QPushButton(QStringLiteral("..."), g);
    btnPesquisaCliente->setObjectName(QStringLiteral("btnPesquisaCliente"));
    btnPesquisaCliente->setFixedWidth(30);
    btnPesquisaCliente->setToolTip(
        QStringLiteral("Caso não saiba o código do cliente desejado pode clicar aqui e pesquisar"));
    lblNomeCliente = dadoCliente(g, QStringLiteral("lblNomeCliente"));
    poeNegrito(lblNomeCliente, 2);
    lblEndereco = dadoCliente(g, QStringLiteral("lblEndereco"));
    lblCidade = dadoCliente(g, QStringLiteral("lblCidade"));
    lblUF = dadoCliente(g, QStringLiteral("lblUF"));
    lblUF->setMinimumWidth(30);
    lblBairro = dadoCliente(g, QStringLiteral("lblBairro"));
    DBText11 = dadoCliente(g, QStringLiteral("DBText11"));
    DBText8 = dadoCliente(g, QStringLiteral("DBText8"));
    lblUltVisita = dadoCliente(g, QStringLiteral("lblUltVisita"));
    // The phone labels look like links and go through the window's event filter, like the code
    // field and search button below.
    for (QLabel *fone : {DBText11, DBText8}) {
        fone->setCursor(Qt::PointingHandCursor);
        fone->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        fone->installEventFilter(this);
    }
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(edtCodCli);
    codigo->addWidget(btnPesquisaCliente);
    codigo->addWidget(lblNomeCliente, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("CÓDIGO DO CLIENTE:"), g), 0, 0);
    f->addLayout(codigo, 0, 1, 1, 5);
    f->addWidget(rotuloNegrito(QStringLiteral("Endereço:"), g), 1, 0);
    f->addWidget(lblEndereco, 1, 1, 1, 3);
    f->addWidget(rotuloNegrito(QStringLiteral("Bairro:"), g), 1, 4);
    f->addWidget(lblBairro, 1, 5);
    f->addWidget(rotuloNegrito(QStringLiteral("Cidade:"), g), 2, 0);
    f->addWidget(lblCidade, 2, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("UF:"), g), 2, 2);
    f->addWidget(lblUF, 2, 3);
    f->addWidget(rotuloNegrito(QStringLiteral("Última visita:"), g), 2, 4);
    f->addWidget(lblUltVisita, 2, 5);
    f->addWidget(rotuloNegrito(QStringLiteral("Fone 1:"), g), 3, 0);
    f->addWidget(DBText11, 3, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("Fone 2:"), g), 3, 2);
    f->addWidget(DBText8, 3, 3);
    f->setColumnStretch(1, 2);
    f->setColumnStretch(5, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodCli, btnPesquisaCliente})
        w->installEventFilter(this);
    DestacaFoco(edtCodCli);
    // textChanged fires both for typing and for setText, so each change of the code reloads the
    // customer; the routines that set the code themselves block this signal and then load the
    // customer once on their own.
    connect(edtCodCli, &QLineEdit::textChanged, this, &TfrmOsParticular::edtCodCliChange);
    connect(btnPesquisaCliente, &QPushButton::clicked, this, &TfrmOsParticular::btnPesquisaClienteClick);
    return g;
}

// Builds the vehicle box: plate and chassis share the first row, with limits of 7 and 17
// characters, make and model 30 and colour 20, all forced to capitals; year and mileage are number
// fields of at most 4 and 9 digits.
QWidget *TfrmOsParticular::criaVeiculo()
{
    auto *g = new QGroupBox(Panel2);
    g->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *f = new QGridLayout(g);
    lblPlaca = rotuloNegrito(QStringLiteral("Placa:"), g);
    const auto campo = [g](const QString &nome, int tamanho, bool maiusculas) {
        auto *e = campoNomeado(g, nome);
        e->setMaxLength(tamanho);
        if (maiusculas)
            FixaMaiusculas(e);
        DestacaFoco(e);
        return e;
    };
    edtPlaca = campo(QStringLiteral("edtPlaca"), 7, true);
    edtChassi = campo(QStringLiteral("edtChassi"), 17, true);
    edtMarca = campo(QStringLiteral("edtMarca"), 30, true);
    edtModelo = campo(QStringLiteral("edtModelo"), 30, true);
    edtAno = new CampoNumero(g);
    edtAno->setObjectName(QStringLiteral("edtAno"));
    edtAno->setMaxLength(4);
    DestacaFoco(edtAno);
    edtCor = campo(QStringLiteral("edtCor"), 20, true);
    edtKm = new CampoNumero(g);
    edtKm->setObjectName(QStringLiteral("edtKm"));
    edtKm->setMaxLength(9);
    DestacaFoco(edtKm);
    auto *placa = new QHBoxLayout;
    placa->addWidget(edtPlaca);
    placa->addWidget(edtChassi);
    f->addWidget(lblPlaca, 0, 0);
    f->addLayout(placa, 0, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("FABRICANTE:"), g), 0, 2);
    f->addWidget(edtMarca, 0, 3);
    f->addWidget(rotuloNegrito(QStringLiteral("MODELO:"), g), 1, 0);
    f->addWidget(edtModelo, 1, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("ANO:"), g), 1, 2);
    f->addWidget(edtAno, 1, 3);
    f->addWidget(rotuloNegrito(QStringLiteral("COR:"), g), 2, 0);
    f->addWidget(edtCor, 2, 1);
    f->addWidget(rotuloNegrito(QStringLiteral("KILOMETRAGEM:"), g), 2, 2);
    f->addWidget(edtKm, 2, 3);
    // The suggestion list is a child of the window, not of the group box, so that sugestoes can
    // place it over other controls just below the field being typed in.
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->hide();
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { escolheSugestao(false); });
    ligaVeiculo();
    return g;
}

// Ties each vehicle field to its order column through textEdited, which only the user's typing
// emits, so the text that copiaVeiculo and escolheSugestao set never writes the order twice or
// opens the list.
void TfrmOsParticular::ligaVeiculo()
{
    const QList<QPair<QLineEdit *, QString>> campos = {
        {edtPlaca, QStringLiteral("placa")},  {edtChassi, QStringLiteral("numchassi")}, {edtMarca, QStringLiteral("Marca")},
        {edtModelo, QStringLiteral("modelo")}, {edtAno, QStringLiteral("ano")},          {edtCor, QStringLiteral("Cor")},
        {edtKm, QStringLiteral("kilometragem")}};
    for (const auto &[edit, coluna] : campos) {
        edit->installEventFilter(this);
        // With no open order nothing is stored. Empty text stores a null value; year and mileage
        // are stored as integers, so typing "2019" in the year stores 2019 and text that does not
        // read as a number becomes 0. Colour and mileage never offer suggestions.
        connect(edit, &QLineEdit::textEdited, this, [this, edit = edit, coluna = coluna](const QString &texto) {
            if (!os.aberta())
                return;
            const bool numero = coluna == QLatin1String("ano") || coluna == QLatin1String("kilometragem");
            os.poe(coluna, texto.isEmpty() ? QVariant() : numero ? QVariant(texto.toLongLong()) : QVariant(texto));
            if (coluna != QLatin1String("Cor") && coluna != QLatin1String("kilometragem"))
                sugestoes(edit, coluna);
        });
    }
}

// The field of each column that has suggestions; colour, mileage and any other column give
// nullptr, so escolheSugestao then writes only to the order.
QLineEdit *TfrmOsParticular::campoDaColuna(const QString &coluna) const
{
    if (coluna == QLatin1String("placa"))
        return edtPlaca;
    if (coluna == QLatin1String("numchassi"))
        return edtChassi;
    if (coluna == QLatin1String("Marca"))
        return edtMarca;
    if (coluna == QLatin1String("modelo"))
        return edtModelo;
    if (coluna == QLatin1String("ano"))
        return edtAno;
    return nullptr;
}

// Remembers which column the list belongs to, so that escolheSugestao writes the choice back to
// the right field and column. A lookup with no values hides the list; otherwise it sits right
// under the field, as wide as the field and five field-heights tall.
void TfrmOsParticular::sugestoes(QLineEdit *campo, const QString &coluna)
{
    static const QHash<QString, CampoVeiculo> campos = {{QStringLiteral("placa"), CampoVeiculo::Placa},
                                                        {QStringLiteral("numchassi"), CampoVeiculo::Chassi},
                                                        {QStringLiteral("Marca"), CampoVeiculo::Marca},
                                                        {QStringLiteral("modelo"), CampoVeiculo::Modelo},
                                                        {QStringLiteral("ano"), CampoVeiculo::Ano}};
    CampoAutoCompleta = coluna;
    const QStringList valores = sugestoesVeiculo(bancoDados(), campos.value(coluna), campo->text());
    ListBox1->clear();
    ListBox1->addItems(valores);
    if (valores.isEmpty()) {
        ListBox1->hide();
        return;
    }
    const QPoint abaixo = campo->mapTo(this, QPoint(0, campo->height()));
    ListBox1->setGeometry(abaixo.x(), abaixo.y(), campo->width(), campo->height() * 5);
    ListBox1->show();
    ListBox1->raise();
}

// Does nothing without a current entry or an open order. A double click only fills the field;
// Enter also returns focus to it and, for the plate, looks up the last order of that plate.
void TfrmOsParticular::escolheSugestao(bool peloEnter)
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !os.aberta())
        return;
    QString valor = item->text();
    QLineEdit *campo = campoDaColuna(CampoAutoCompleta);
    if (campo) {
        const QSignalBlocker b(campo);
        campo->setText(valor);
        // What the field holds, within its column (a registered vehicle's plate may be longer).
        valor = campo->text();
    }
    // Only the year is stored as an integer; the other suggested columns are stored as text.
    const bool ano = CampoAutoCompleta == QLatin1String("ano");
    os.poe(CampoAutoCompleta, ano ? QVariant(valor.toLongLong()) : QVariant(valor));
    ListBox1->hide();
    if (!peloEnter)
        return;
    if (campo)
        campo->setFocus();
    if (CampoAutoCompleta == QLatin1String("placa"))
        BuscaUltimaOSPelaPlaca();
}

// Copies only the columns the row has, and the colour only when comCor is set; the chassis and
// mileage are never copied here. Each field is set with its signals blocked, so the order is
// written once, by this loop.
void TfrmOsParticular::copiaVeiculo(const Row &veiculo, bool comCor)
{
    const QList<QPair<QLineEdit *, QString>> campos = {{edtPlaca, QStringLiteral("placa")},
                                                      {edtMarca, QStringLiteral("Marca")},
                                                      {edtModelo, QStringLiteral("modelo")},
                                                      {edtAno, QStringLiteral("ano")},
                                                      {edtCor, QStringLiteral("Cor")}};
    for (const auto &[edit, coluna] : campos) {
        if (!veiculo.has(coluna) || (coluna == QLatin1String("Cor") && !comCor))
            continue;
        os.poe(coluna, veiculo.value(coluna));
        const QSignalBlocker b(edit);
        edit->setText(veiculo.text(coluna));
    }
}

// Stores the typed code in an open order, reloads the customer from the text as typed, and puts
// "0" in the product code field.
void TfrmOsParticular::edtCodCliChange()
{
    if (os.aberta())
        os.poe(QStringLiteral("codcli"), codigoCliente());
    qryClientesAfterOpen(clienteOS(bancoDados(), edtCodCli->text()));
    edtCodProd->setText(QStringLiteral("0"));
}

// Without a customer the timer stops and lblCliente is left shown; with one the timer runs. The
// arrears warning is skipped when avisaAtraso is false.
void TfrmOsParticular::qryClientesAfterOpen(std::optional<Row> cliente, bool avisaAtraso)
{
    qryClientes = std::move(cliente);
    mostraCliente();
    lblCliente->setText(textoTipoVenda(qryClientes));
    if (!qryClientes) {
        Timer2->stop();
        lblCliente->show();
        return;
    }
    Timer2->start();
    if (avisaAtraso && clientePodeEstarEmAtraso(bancoDados(), qryClientes->integer(QStringLiteral("codcli"))))
        prompts().warning(QStringLiteral("Este cliente pode estar em atraso."));
}

// An empty Row when there is no customer, so every label is cleared rather than left showing the
// previous customer.
void TfrmOsParticular::mostraCliente()
{
    const Row c = qryClientes.value_or(Row());
    lblNomeCliente->setText(c.text(QStringLiteral("cliente")));
    lblEndereco->setText(c.text(QStringLiteral("endereco")));
    lblCidade->setText(c.text(QStringLiteral("cidade")));
    lblUF->setText(c.text(QStringLiteral("uf")));
    lblBairro->setText(c.text(QStringLiteral("bairro")));
    DBText11->setText(c.text(QStringLiteral("tel1")));
    DBText8->setText(c.text(QStringLiteral("tel2")));
    lblUltVisita->setText(DataBr::format(c.value(QStringLiteral("dtultvisita")).toDate()));
}

// A blank or unknown code opens the customer search, and the search calls this routine again with
// the code chosen, so the two repeat until a customer is found or the search is closed without a
// choice.
void TfrmOsParticular::CarregaClienteEVeiculos()
{
    if (edtCodCli->text().trimmed().isEmpty()) {
        btnPesquisaClienteClick();
        return;
    }
    Database &db = bancoDados();
    qryClientesAfterOpen(clienteOS(db, edtCodCli->text()));
    if (!qryClientes) {
        // The search hands its choice back through this routine again.
        btnPesquisaClienteClick();
        return;
    }
    // With a customer found, its consumption and overdue debts are loaded, the second tab of
    // PageControl1 and the first of PageControl2 are shown, and the vehicle step follows.
    const qint64 codcli = qryClientes->integer(QStringLiteral("codcli"));
    qryConsumo->setTabela(consumoCliente(db, codcli));
    PageControl2->setCurrentIndex(0);
    PageControl1->setCurrentIndex(1);
    qryDebitosEmAtraso->setTabela(debitosEmAtraso(db, codcli));
    passoVeiculo();
}

// With several vehicles the choice window opens only when OSNovaAberta is 1; with exactly one
// vehicle it is copied straight into an open order. With none, or several on an order that is not
// new, the vehicle fields are left as they are. The colour is never copied here.
void TfrmOsParticular::passoVeiculo()
{
    const Tabela veiculos = veiculosDoCliente(bancoDados(), codigoCliente());
    if (veiculos.tamanho() > 1 && os.OSNovaAberta == 1) {
        TfrmLocalizarVeiculo escolha(codigoCliente(), this);
        escolha.exec();
        if (const std::optional<Row> v = escolha.veiculoEscolhido(); v && os.aberta())
            copiaVeiculo(*v, false);
    } else if (veiculos.tamanho() == 1 && os.aberta()) {
        Row v;
        for (const QString &c : {QStringLiteral("placa"), QStringLiteral("modelo"), QStringLiteral("ano")})
            v.set(c, veiculos.valor(0, c));
        // The vehicle list gives the make as "marca" while copiaVeiculo reads "Marca", so it is
        // renamed on the way in.
        v.set(QStringLiteral("Marca"), veiculos.valor(0, QStringLiteral("marca")));
        copiaVeiculo(v, false);
    }
    ListBox1->hide();
}

// The code is set with its signals blocked so that edtCodCliChange does not load the customer a
// second time before CarregaClienteEVeiculos does.
void TfrmOsParticular::btnPesquisaClienteClick()
{
    TfrmProcuraClienteOSParticular busca(this);
    busca.exec();
    if (!busca.escolhido())
        return;
    {
        const QSignalBlocker b(edtCodCli);
        edtCodCli->setText(QString::number(*busca.escolhido()));
    }
    if (os.aberta())
        os.poe(QStringLiteral("codcli"), *busca.escolhido());
    CarregaClienteEVeiculos();
}

// For an open order, verificaTrocaClienteOS may refuse a change of customer by throwing Recusa;
// the refusal is shown and the search does not open.
void TfrmOsParticular::btnPesquisarClick()
{
    EditandoItem = false;
    if (os.aberta()) {
        try {
            verificaTrocaClienteOS(bancoDados(), os.NumOSAtual);
        } catch (const Recusa &r) {
            r.mostra();
            return;
        }
    }
    TfrmBuscaClienteChassi busca(usaChassi, this);
    busca.exec();
    if (!busca.escolhido())
        return;
    {
        const QSignalBlocker b(edtCodCli);
        edtCodCli->setText(QString::number(*busca.escolhido()));
    }
    // The vehicle the search returns goes into the chassis or the plate column, as usaChassi
    // chooses; an empty one clears that column to null.
    if (os.aberta()) {
        os.poe(QStringLiteral("codcli"), *busca.escolhido());
        const QString coluna = usaChassi ? QStringLiteral("numchassi") : QStringLiteral("placa");
        const QString veiculo = busca.veiculoEscolhido();
        os.poe(coluna, veiculo.isEmpty() ? QVariant() : QVariant(veiculo));
        QLineEdit *campo = usaChassi ? edtChassi : edtPlaca;
        const QSignalBlocker b(campo);
        campo->setText(veiculo);
    }
    CarregaClienteEVeiculos();
}

// A plate with no earlier order warns and opens the customer search only when no customer is set
// yet; with a customer already set, nothing happens.
void TfrmOsParticular::BuscaUltimaOSPelaPlaca()
{
    const std::optional<Row> achada = ultimaOSPelaPlaca(bancoDados(), edtPlaca->text());
    if (!achada) {
        if (codigoCliente() == 0) {
            prompts().warning(QStringLiteral("Essa placa não está vinculada a um cliente!"));
            btnPesquisaClienteClick();
        }
        return;
    }
    {
        const QSignalBlocker b(edtCodCli);
        edtCodCli->setText(achada->text(QStringLiteral("codcli")));
    }
    edtCodCliChange();
    copiaVeiculo(*achada, true);
    edtKm->setFocus();
}

// Skipped with no open order or a blank chassis. Unlike the plate, a chassis that is not found
// always warns and opens the customer search.
void TfrmOsParticular::buscaPeloChassi()
{
    if (!os.aberta() || edtChassi->text().trimmed().isEmpty())
        return;
    const std::optional<Row> achada = ultimaOSPeloChassi(bancoDados(), edtChassi->text());
    if (!achada) {
        prompts().warning(QStringLiteral("Esse chassi não está vinculada a um cliente!"));
        btnPesquisaClienteClick();
        return;
    }
    {
        const QSignalBlocker b(edtCodCli);
        edtCodCli->setText(achada->text(QStringLiteral("codcli")));
    }
    edtCodCliChange();
    Row veiculo = *achada;
    copiaVeiculo(veiculo, true);
    // The focus change is queued to run once control returns to the event loop, after the event
    // now being handled is finished.
    QTimer::singleShot(0, edtCodProd, [this] { edtCodProd->setFocus(); });
}

void TfrmOsParticular::AdvGlowButton2Click()
{
    abreHistoricoVeiculo(edtPlaca->text(), this);
}

// Shows the name of the technician whose code is typed, or clears it when no technician has that
// code.
void TfrmOsParticular::tecnicoChange()
{
    const std::optional<Row> tecnico = tecnicoOS(bancoDados(), edtCodfunc->text());
    Nome->setText(tecnico ? tecnico->text(QStringLiteral("nome")) : QString());
}

// A blank code becomes "0" before the look-up. An unknown code opens the technician search and
// keeps the focus in the field; a known one moves on to the next control.
void TfrmOsParticular::edtCodfuncEnter()
{
    if (edtCodfunc->text().trimmed().isEmpty())
        edtCodfunc->setText(QStringLiteral("0"));
    tecnicoChange();
    if (!tecnicoOS(bancoDados(), edtCodfunc->text())) {
        btnFuncClick();
        edtCodfunc->setFocus();
        return;
    }
    focusNextChild();
}

void TfrmOsParticular::btnFuncClick()
{
    TfrmPesquisaTecnicoOS busca(this);
    busca.exec();
    if (busca.escolhido())
        edtCodfunc->setText(QString::number(*busca.escolhido()));
}

// The item is the current grid line's coditem, or 0 without a current line. The items are read
// again before that is checked, and after the write they are read again and the line with the same
// coditem is made current, since reading again moves the current line.
void TfrmOsParticular::DIRECIONARTCNICO1Click()
{
    if (!os.aberta())
        return;
    const QModelIndex atual = DBGrid1->currentIndex();
    const qint64 coditem = atual.isValid() ? qryItensPedido->valor(atual.row(), QStringLiteral("coditem")).toLongLong() : 0;
    podeDirecionarTecnico(bancoDados(), os.NumOSAtual);
    mostraItensETotais();
    if (coditem == 0)
        return;
    TfrmPesquisaTecnicoOS2 busca(this);
    busca.exec();
    if (!busca.escolhido())
        return;
    // escreveNaOS returns false when the order was invoiced, cancelled or deleted elsewhere, and
    // then the grid is not refreshed here.
    if (!escreveNaOS([&] { direcionaTecnico(bancoDados(), os.NumOSAtual, coditem, *busca.escolhido()); }))
        return;
    mostraItensETotais();
    for (int i = 0; i < qryItensPedido->rowCount(); ++i)
        if (qryItensPedido->valor(i, QStringLiteral("coditem")).toLongLong() == coditem)
            DBGrid1->setCurrentIndex(qryItensPedido->index(i, 0));
}

// qual 1 edits the first phone (DBText11); any other value edits the second. After a save only the
// panel is refreshed, so the arrears warning is not shown again and the timer is left as it was.
void TfrmOsParticular::alteraTelefone(int qual)
{
    if (!qryClientes)
        return;
    const qint64 codcli = qryClientes->integer(QStringLiteral("codcli"));
    TfrmAlteraTelefone janela(codcli, qual, qual == 1 ? DBText11->text() : DBText8->text(), this);
    janela.exec();
    if (janela.gravado()) {
        qryClientes = clienteOS(bancoDados(), QString::number(codcli), true);
        mostraCliente();
    }
}

// Scheduling needs a customer; it gets the customer row and the plate as typed.
void TfrmOsParticular::AdvGlowButton1Click()
{
    if (!qryClientes) {
        prompts().warning(QStringLiteral("Informe o cliente da OS antes de agendar o próximo serviço."));
        return;
    }
    TfrmAgendaRapida agenda(*qryClientes, edtPlaca->text(), this);
    agenda.exec();
}
