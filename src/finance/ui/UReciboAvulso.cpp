/*
 * Types and prints a receipt without recording anything. The customer search fills the name and
 * address. The value field is read when left, reformatted and spelled out in words. Printing
 * rereads the value, asks for confirmation and previews a report built from the typed texts, the
 * issuer row, the logged user and today's date. m_valor holds the last amount read, so a field
 * still showing its formatted text is not parsed again.
 */
#include "UReciboAvulso.h"

#include "Campos.h"
#include "Extenso.h"
#include "GradeFinanceiro.h"
#include "Prompts.h"
#include "ReciboAvulso.h"
#include "Sessao.h"
#include "Visualizacao.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QGridLayout>

TfrmPesquisaClienteAvulso::TfrmPesquisaClienteAvulso(QWidget *parent)
    : TfrmEscolha(parent, QStringLiteral("DIGITE O NOME DO CLIENTE DESEJADO:"), QStringLiteral("Sair"),
                  {{"codcli", "Código"}, {"cliente", "Cliente", 300}}, QStringLiteral("codcli"))
{
    setObjectName(QStringLiteral("frmPesquisaClienteAvulso"));
    setWindowTitle(QStringLiteral("Pesquisa Cliente Recibo Avulso"));
}

// Hands the typed text to the customer query; the codcli of the chosen row is what
// btnPesquisarClick receives.
Tabela TfrmPesquisaClienteAvulso::leLista(const QString &texto)
{
    return clientesRecibo(bancoDados(), texto);
}

TfrmReciboAvulso::TfrmReciboAvulso(QWidget *parent)
    : TfrmModelo(parent)
{
    setObjectName(QStringLiteral("frmReciboAvulso"));
    setWindowTitle(QStringLiteral("Emissão de Recibo Avulso"));
    resize(640, 360);
    btnPesquisar = botaoDaBarra(QStringLiteral("Pesquisar"), QStringLiteral("btnPesquisar"), Panel1);
    btnImprimir = botaoDaBarra(QStringLiteral("Imprimir"), QStringLiteral("btnImprimir"), Panel1);
    btnSair = botaoDaBarra(QStringLiteral("Sair"), QStringLiteral("btnSair"), Panel1);
    poeNaBarra({btnPesquisar, btnImprimir, btnSair});
    setBotaoSair(btnSair);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmReciboAvulso::btnPesquisarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmReciboAvulso::btnImprimirClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmReciboAvulso::btnSairClick);

    // Each plain text field is found by name in Panel2, kept in capitals and highlighted on focus;
    // edtVlExtenso is left out because only formataValor writes it.
    const auto campo = [this](const char *nome) {
        auto *e = campoNomeado(Panel2, QString::fromLatin1(nome));
        FixaMaiusculas(e);
        DestacaFoco(e);
        return e;
    };
    edtCliente = campo("edtCliente");
    edtEndereco = campo("edtEndereco");
    edtBairro = campo("edtBairro");
    edtCidade = campo("edtCidade");
    edtUF = campo("edtUF");
    edtUF->setMaxLength(2);
    edtValor = new CampoValor(regraValorRecibo(), Panel2);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    DestacaFoco(edtValor);
    // The window watches this field to turn a comma into a point, clear it on click and read the
    // value on leaving.
    edtValor->installEventFilter(this);
    edtReferencia = campo("edtReferencia");
    edtVlExtenso = campoNomeado(Panel2, QStringLiteral("edtVlExtenso"));
    edtVlExtenso->setReadOnly(true);
    QGridLayout *g = camposRotulados(Panel2, {{"Cliente:", edtCliente},
                                          {"Endereço:", edtEndereco},
                                          {"Bairro:", edtBairro},
                                          {"Cidade:", edtCidade},
                                          {"UF", edtUF},
                                          {"Valor:", edtValor},
                                          {"Valor por extenso:", edtVlExtenso},
                                          {"Referente a:", edtReferencia}});
    g->setRowStretch(g->rowCount(), 1);
}

bool TfrmReciboAvulso::formataValor()
{
    const QString texto = edtValor->text().trimmed();
    // After a read the field shows m_valor in currency form, so leaving it again unchanged keeps
    // the value without parsing.
    if (m_valor && texto == m_valor->toCurrency())
        return true;
    m_valor.reset();
    edtVlExtenso->clear();
    // An empty field counts as read: no value, no words, and printing goes ahead.
    if (texto.isEmpty())
        return true;
    const auto valor = confereCampo(edtValor);
    // An unreadable value returns false with the cache and the words already cleared.
    if (!valor)
        return false;
    m_valor = *valor;
    edtValor->setText(valor->toCurrency());
    edtVlExtenso->setText(ValorPorExtenso(*valor));
    return true;
}

bool TfrmReciboAvulso::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtValor) {
        if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->text() == QLatin1String(",")) {
            // In this field the decimal sign is typed as a point, whichever key gives it.
            edtValor->insert(QStringLiteral("."));
            return true;
        }
        // A click empties the field to start over; the event is not consumed, so the click still
        // reaches the field.
        if (evento->type() == QEvent::MouseButtonPress) {
            edtValor->clear();
            m_valor.reset();
            edtVlExtenso->clear();
        }
        // The false from an unreadable value is dropped here; the text stays until printing reads
        // it again.
        if (evento->type() == QEvent::FocusOut && saidaDoCampo(evento))
            formataValor();
    }
    return TfrmModelo::eventFilter(objeto, evento);
}

// Modal search; with no choice or no customer row the fields stay as they were, and the value and
// reference are never touched.
void TfrmReciboAvulso::btnPesquisarClick()
{
    TfrmPesquisaClienteAvulso pesquisa(this);
    pesquisa.exec();
    const auto codcli = pesquisa.escolhido();
    if (!codcli)
        return;
    const auto c = clienteRecibo(bancoDados(), *codcli);
    if (!c)
        return;
    edtCliente->setText(c->text(QStringLiteral("cliente")));
    edtEndereco->setText(c->text(QStringLiteral("endereco")));
    edtBairro->setText(c->text(QStringLiteral("bairro")));
    edtCidade->setText(c->text(QStringLiteral("cidade")));
    edtUF->setText(c->text(QStringLiteral("uf")));
}

void TfrmReciboAvulso::btnImprimirClick()
{
    // Rereads the value so that text typed without leaving the field is checked too.
    if (!formataValor())
        return;
    const Row emitente = emitenteRecibo(bancoDados());
    if (!prompts().question(QStringLiteral("Deseja imprimir o Recibo agora?")))
        return;
    // The receipt takes the value as the shown text, not m_valor, with the fields passed by
    // position.
    const ReciboAvulso dados{edtCliente->text(), edtEndereco->text(), edtBairro->text(), edtCidade->text(),
                             edtUF->text(),      edtValor->text(),    edtVlExtenso->text(), edtReferencia->text()};
    visualizaRelatorio(reciboAvulso(emitente, dados, sessao().UsuarioLogado, QDate::currentDate()), this);
}

void TfrmReciboAvulso::btnSairClick()
{
    close();
}

#include "moc_UReciboAvulso.cpp"
