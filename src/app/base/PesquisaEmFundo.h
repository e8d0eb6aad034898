#pragma once

#include "LeituraEmFundo.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QAbstractScrollArea;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// A list a user searches by typing, read apart: on a connection of its own (LeituraEmFundo), so
// the window answers while a large shop's list is read. After a moment "Pesquisando..." shows
// over the list with "Cancelar"; a search started again drops the one before; a stopped or
// failed search leaves the rows shown before, and a failure is told. Closing the window stops it.
class PesquisaEmFundo : public QObject {
public:
    // The searches fill the list shown by `grade` (which owns this object); `principal` is the
    // window's connection.
    explicit PesquisaEmFundo(QAbstractScrollArea *grade, Database &principal);
    explicit PesquisaEmFundo(QAbstractScrollArea *grade);

    // Reads with `leitura` on the search's own connection, then shows the answer with `mostra`
    // on the window's thread (and not while a question, another window or a pop-up menu is open
    // over this one).
    // A list of one statement may come `emPaginas`: its first lines are shown as soon as they
    // are read, while the whole is read on a second connection, and then the whole, the grid
    // kept on the line the user moved to.
    template <class T>
    void pesquisa(std::function<T(Database &)> leitura, std::function<void(T &)> mostra, bool emPaginas = false)
    {
        inicia(
            [leitura = std::move(leitura), mostra = std::move(mostra)](Database &db) -> std::function<void()> {
                auto resposta = std::make_shared<T>(leitura(db));
                return [resposta, mostra] { mostra(*resposta); };
            },
            emPaginas);
    }
    // Stops the running search (KILL QUERY); the list keeps what it showed.
    void cancela();
    bool emAndamento() const { return m_leitura->emAndamento() || m_entregaPendente; }

    // The bar shown over the list while a search runs long, its text and its button.
    QFrame *aviso() const { return m_aviso; }
    QLabel *textoAviso() const { return m_texto; }
    QPushButton *botaoCancelar() const { return m_cancelar; }

    // How long a search runs before its bar shows.
    static constexpr int EsperaAvisoMs = 300;
    // The lines of a first page: a screenful and more.
    static constexpr int LinhasDaPagina = 50;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void inicia(LeituraEmFundo::Trabalho trabalho, bool emPaginas);
    void entrega(const std::function<void()> &mostra, quint64 geracao, bool pagina);
    void falhou(std::exception_ptr erro);
    void mostraAviso();
    void escondeAviso();
    void posicionaAviso();

    QAbstractScrollArea *m_grade;
    LeituraEmFundo *m_leitura;
    QFrame *m_aviso;
    QLabel *m_texto;
    QPushButton *m_cancelar;
    QTimer *m_relogio;
    QElapsedTimer m_desde;
    quint64 m_geracao = 0;
    bool m_entregaPendente = false;
    bool m_paginaMostrada = false; // of the running search
    int m_linhaDaPagina = -1;      // the line the window put the grid on with the page
    bool m_completa = false;       // the running search's whole list was shown
};

// A read a window waits for before it goes on (a printout's rows, say), made apart on a connection
// of its own: after a moment a box says `texto` with "Cancelar", and the window answers meanwhile.
// `leitura` runs on that connection and returns what then runs on the window's thread. True once
// both ran; false when the user cancelled (the statement is stopped on the server). A failure is
// thrown here.
bool leituraComCancelar(QWidget *janela, const QString &texto, const std::function<std::function<void()>(Database &)> &leitura);

template <class T>
std::optional<T> leComCancelar(QWidget *janela, const QString &texto, std::function<T(Database &)> leitura)
{
    std::optional<T> resposta;
    const bool lida = leituraComCancelar(janela, texto, [&leitura, &resposta](Database &db) -> std::function<void()> {
        auto lido = std::make_shared<T>(leitura(db));
        return [lido, &resposta] { resposta = std::move(*lido); };
    });
    return lida ? std::move(resposta) : std::nullopt;
}
