#pragma once

#include "UCadastro.h"

#include <functional>
#include <optional>

class QLineEdit;

// A register of one small table whose buttons follow a table of moments: Novo, Alterar, Salvar,
// Cancelar and Sair act on the row shown in the detail page; the list is re-read after a save.
class TfrmCadastroSimples : public TfrmCadastro {
    Q_OBJECT
public:
    // The row in the detail page, if any.
    std::optional<qint64> codigoAtual() const { return m_codigo; }
    EstadoRegistro estado() const { return m_estado; }

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void DBGrid1DblClick() override;
    void recarregaLista();

protected:
    TfrmCadastroSimples(QWidget *parent, const QList<ColunaLista> &colunas, const QString &tituloDetalhe,
                        const TabelaBotoes &botoes, const QString &chave);

    // The list as the filter (if any) asks for it.
    virtual Tabela leLista() = 0;
    virtual std::optional<Row> leRegistro(qint64 codigo) = 0;
    virtual qint64 grava(std::optional<qint64> codigo, const QHash<QString, QVariant> &valores) = 0;
    // Values a new row starts with.
    virtual QHash<QString, QVariant> valoresNovos() { return {}; }
    // What the window says after a completed save or cancel ("" says nothing).
    virtual QString mensagemSalvou() { return QString(); }
    virtual QString mensagemCancelou() { return QString(); }
    // Whether the detail page still shows the row once it is saved.
    virtual bool mostraGravado() { return true; }
    // The field a new row is typed from.
    virtual QWidget *campoInicial() { return nullptr; }

    // "Excluir": asks, deletes the row shown through `exclui` (which refuses by throwing Recusa),
    // and says it was deleted; after a refusal the row stays shown and the register browses.
    void excluiRegistro(const std::function<void(qint64 codigo)> &exclui);
    // A filter field over the list, re-read at every change.
    QLineEdit *criaFiltro(const QString &rotulo, const QString &nome);
    void aplica(Momento momento);
    void mostraRegistro(std::optional<qint64> codigo);
    // Called once the subclass has made its controls: fills the list and sets the opening state.
    void abre(bool mostraDetalhes);

    EstadoRegistro m_estado = EstadoRegistro::Navegando;
    std::optional<qint64> m_codigo;

private:
    const TabelaBotoes &m_botoes;
    QString m_chave;
    QLineEdit *m_filtro = nullptr;
};
