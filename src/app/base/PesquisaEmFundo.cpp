/*
 * Runs a list's searches on a reader of their own and hands each answer back to the grid only if
 * it is still the latest, judged by a generation counter that every start and cancel moves on. A
 * repeating timer shows a centred bar with the elapsed seconds and a cancel button once a search
 * passes EsperaAvisoMs, and the grid's event filter keeps that bar centred. While a modal window
 * or a pop-up covers the window, answers are tried again every 100 ms. A full list that follows a
 * first page restores the line the user moved to. leituraComCancelar is the blocking form: it
 * waits in a local event loop behind a progress dialog.
 */
#include "PesquisaEmFundo.h"

#include "Aplicacao.h"
#include "MensagensBanco.h"
#include "Prompts.h"
#include "Sessao.h"
#include "Tabela.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

// Uses the program's installed connection, so bancoDados() throws here if setBancoDados has not
// set one yet.
PesquisaEmFundo::PesquisaEmFundo(QAbstractScrollArea *grade) : PesquisaEmFundo(grade, bancoDados()) {}

// The object is a child of the grid and the bar a child widget of it, so both go when the grid
// goes; the bar starts hidden and only the timer shows it.
PesquisaEmFundo::PesquisaEmFundo(QAbstractScrollArea *grade, Database &principal)
    : QObject(grade), m_grade(grade), m_leitura(new LeituraEmFundo(principal, this))
{
    m_aviso = new QFrame(grade);
    m_aviso->setObjectName(QStringLiteral("avisoPesquisa"));
    m_aviso->setFrameShape(QFrame::Box);
    m_aviso->setAutoFillBackground(true);
    m_aviso->setStyleSheet(QStringLiteral("QFrame#avisoPesquisa { background: #ffffe1; border: 1px solid #808080; }"));
    m_texto = new QLabel(m_aviso);
    auto *barra = new QProgressBar(m_aviso);
    barra->setRange(0, 0); // no end known: the bar only moves
    barra->setTextVisible(false);
    barra->setMinimumWidth(30); // narrower over a narrow list
    barra->setMaximumWidth(160);
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), m_aviso);
    m_cancelar->setObjectName(QStringLiteral("btnCancelarPesquisa"));
    auto *l = new QHBoxLayout(m_aviso);
    l->setContentsMargins(10, 6, 10, 6);
    l->addWidget(m_texto);
    l->addWidget(barra);
    l->addWidget(m_cancelar);
    m_aviso->hide();
    connect(m_cancelar, &QPushButton::clicked, this, &PesquisaEmFundo::cancela);
    // Not single-shot: after the first EsperaAvisoMs it keeps firing at that interval, so the
    // seconds in the bar keep counting.
    m_relogio = new QTimer(this);
    connect(m_relogio, &QTimer::timeout, this, &PesquisaEmFundo::mostraAviso);
    grade->installEventFilter(this);
}

void PesquisaEmFundo::inicia(LeituraEmFundo::Trabalho trabalho, bool emPaginas)
{
    // Every start takes a new generation, and entrega drops an answer that carries an older one:
    // search 1 answering after search 2 started finds 1 ≠ 2.
    const quint64 geracao = ++m_geracao;
    // These flags describe only the running search, so they are reset before it starts.
    m_entregaPendente = false;
    m_paginaMostrada = false;
    m_completa = false;
    m_desde.start();
    // A timer still running for a search just replaced is left alone, so typing does not keep
    // delaying the bar, while the seconds count from this start.
    if (!m_relogio->isActive())
        m_relogio->start(EsperaAvisoMs);
    m_leitura->inicia(
        [trabalho = std::move(trabalho), this, geracao](Database &db) -> std::function<void()> {
            // Runs on the search's thread: only the answer is made here, shown later on the window's.
            std::function<void()> mostra = trabalho(db);
            // Asked on the search's thread right after the work ran, and carried into the answer
            // as its page flag.
            const bool pagina = PrimeiraPagina::cortada();
            return [this, mostra, geracao, pagina] { entrega(mostra, geracao, pagina); };
        },
        [this](std::exception_ptr erro) { falhou(erro); }, emPaginas ? LinhasDaPagina : 0);
}

void PesquisaEmFundo::entrega(const std::function<void()> &mostra, quint64 geracao, bool pagina)
{
    // A page that arrives late is also dropped once the full list has been shown, so it cannot
    // replace it.
    if (geracao != m_geracao || (pagina && m_completa))
        return; // a newer search was asked for meanwhile, or the whole list is already shown
    // A question or another window open over this one may be reading the rows shown, and a
    // pop-up menu acts on the row it was opened on: the new ones wait until it is closed. (A
    // search waited for in its call is shown within it.)
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *janela = m_grade->window();
    // Covered means a modal window that is neither this window nor one of its parents, or any open
    // pop-up.
    const bool coberta = (modal && modal != janela && !modal->isAncestorOf(janela)) || QApplication::activePopupWidget();
    if (!LeituraEmFundo::aguardaNaChamada() && coberta) {
        // Only a waiting full list keeps emAndamento true, so the bar and pesquisando() still
        // count the search as running after the reader has finished.
        m_entregaPendente = !pagina;
        // Retried with the same generation, so a newer search started meanwhile still wins.
        QTimer::singleShot(100, this, [this, mostra, geracao, pagina] { entrega(mostra, geracao, pagina); });
        return;
    }
    auto *vista = qobject_cast<QAbstractItemView *>(m_grade);
    // -1 when the grid is not an item view or has no current row; this also keeps a null vista
    // from being used below.
    const auto linhaAtual = [vista] { return vista && vista->currentIndex().isValid() ? vista->currentIndex().row() : -1; };
    if (pagina) {
        mostra();
        m_paginaMostrada = true;
        // Remembered so the full list can tell whether the window or the user moved the current
        // line.
        m_linhaDaPagina = linhaAtual();
        return;
    }
    m_entregaPendente = false;
    // Marks the search complete so that any page still in flight is dropped.
    m_completa = true;
    escondeAviso();
    // The whole list after its first page: where the window puts the grid on the same line as
    // it did on the page, the grid stays on the line the user went to meanwhile.
    const int linhaDoUsuario = m_paginaMostrada ? linhaAtual() : -1;
    const int rolagem = m_grade->verticalScrollBar()->value();
    mostra();
    if (linhaDoUsuario >= 0 && linhaDoUsuario != m_linhaDaPagina && linhaAtual() == m_linhaDaPagina &&
        linhaDoUsuario < vista->model()->rowCount()) {
        vista->setCurrentIndex(vista->model()->index(linhaDoUsuario, 0));
        m_grade->verticalScrollBar()->setValue(rolagem);
    }
}

void PesquisaEmFundo::falhou(std::exception_ptr erro)
{
    escondeAviso();
    try {
        // Rethrown only so the message can be chosen by the exception's type.
        std::rethrow_exception(erro);
    } catch (const DbError &e) {
        const QString explicado = explicaErroDoBanco(e);
        // When explicaErroDoBanco gives no explanation, the server's own message is shown instead.
        prompts().error(
            explicado.isEmpty()
                ? QStringLiteral("A pesquisa não foi concluída: erro no banco de dados.\n%1").arg(e.serverMessage())
                : QStringLiteral("A pesquisa não foi concluída.\n\n") + explicado,
            QStringLiteral("Erro"));
    } catch (...) {
        // Any other failure goes to the program's common handler, with no widget.
        trataExcecaoDaAcao(nullptr);
    }
}

void PesquisaEmFundo::cancela()
{
    // A new generation makes any answer already queued or retrying be dropped when it arrives.
    ++m_geracao;
    m_entregaPendente = false;
    escondeAviso();
    m_leitura->cancela();
}

void PesquisaEmFundo::mostraAviso()
{
    // The timer can fire after the search has ended; then it only stops and hides the bar.
    if (!emAndamento()) {
        escondeAviso();
        return;
    }
    // Whole seconds: 1800 ms shows "1 s", and under one second the text has no number.
    const qint64 segundos = m_desde.elapsed() / 1000;
    m_texto->setText(segundos > 0 ? QStringLiteral("Pesquisando... %1 s").arg(segundos) : QStringLiteral("Pesquisando..."));
    // Size and place are set only when the bar appears; later ticks change only the text.
    if (!m_aviso->isVisible()) {
        m_aviso->adjustSize();
        posicionaAviso();
        m_aviso->show();
        m_aviso->raise();
    }
}

void PesquisaEmFundo::escondeAviso()
{
    m_relogio->stop();
    m_aviso->hide();
}

void PesquisaEmFundo::posicionaAviso()
{
    const QRect area = m_grade->rect();
    // The width is capped 8 px under the grid's, 4 on each side: a 400 px hint over a 300 px grid
    // gives 292 px, with the left edge at 150 − 146 = 4.
    const QSize tamanho(qMin(m_aviso->sizeHint().width(), area.width() - 8), m_aviso->sizeHint().height());
    m_aviso->setGeometry(QRect(QPoint(area.center().x() - tamanho.width() / 2, area.center().y() - tamanho.height() / 2),
                               tamanho));
}

bool PesquisaEmFundo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_grade && evento->type() == QEvent::Resize && m_aviso->isVisible())
        posicionaAviso();
    // The event is never consumed; the grid still handles it.
    return QObject::eventFilter(objeto, evento);
}

bool leituraComCancelar(QWidget *janela, const QString &texto, const std::function<std::function<void()>(Database &)> &leitura)
{
    // A reader of its own for this one read, living on the stack with no parent.
    LeituraEmFundo apart(bancoDados(), nullptr);
    QEventLoop espera;
    bool fim = false;
    bool lida = false;
    std::exception_ptr erro;
    // Both the answer and the failure end here; fim also tells whether the end came before the
    // dialog was built.
    const auto termina = [&] {
        fim = true;
        espera.quit();
    };
    apart.inicia(
        [&leitura, &lida, &termina](Database &db) -> std::function<void()> {
            std::function<void()> conclui = leitura(db);
            // Runs on the window's thread: the caller's finishing step first, then success is
            // noted.
            return [conclui, &lida, &termina] {
                conclui();
                lida = true;
                termina();
            };
        },
        [&erro, &termina](std::exception_ptr e) {
            erro = e;
            termina();
        });
    // The read may already have ended inside inicia; then no dialog is made.
    if (!fim) {
        QProgressDialog caixa(texto, QStringLiteral("Cancelar"), 0, 0, janela);
        caixa.setObjectName(QStringLiteral("avisoLeitura"));
        caixa.setWindowTitle(QStringLiteral("Aguarde"));
        caixa.setWindowModality(Qt::WindowModal);
        // The dialog shows itself only after EsperaAvisoMs, so a quick read never shows it.
        caixa.setMinimumDuration(PesquisaEmFundo::EsperaAvisoMs);
        caixa.setValue(0); // shows itself once the moment has passed
        // Cancel stops the read and ends the wait with lida still false, so the function returns
        // false.
        QObject::connect(&caixa, &QProgressDialog::canceled, &espera, [&] {
            apart.cancela();
            termina();
        });
        // Checked again because the end may have come while the dialog was being set up.
        if (!fim)
            espera.exec();
    }
    // A failure from the reader is rethrown here, on the caller's thread.
    if (erro)
        std::rethrow_exception(erro);
    return lida;
}
