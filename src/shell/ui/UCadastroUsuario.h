#pragma once

#include "Row.h"
#include "UModelo.h"

#include <optional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The users who may log in: login, password, profile, department and a few rights. Users
// are created and changed here, never deleted; the administrator changes only itself.
class TfrmCadastroUsuario : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadastroUsuario(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtLogin = nullptr;
    QLineEdit *edtSenha = nullptr;
    QLineEdit *edtPerfil = nullptr;
    QComboBox *lcbPerfil = nullptr;
    QLineEdit *edtDepto = nullptr;
    QButtonGroup *rgStatus = nullptr;           // "Ativo:"
    QButtonGroup *rgExcluiItem = nullptr;       // "Excluir Item da Venda"
    QButtonGroup *rgControleCarrossel = nullptr; // "Acesso Controle Carrossel"

public slots:
    void btnNovoClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnSairClick();
    void DBGrid1DblClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    enum class Estado { Navegando, Editando, Inserindo };
    void FormCreate();
    void carregaLista(std::optional<qint64> selecionar = std::nullopt);
    void carregaPerfis();
    void mostraAtual();
    void DataSource1DataChange();
    std::optional<qint64> atual() const;
    QWidget *criaDetalhes();
    QWidget *criaListagem();

    QStandardItemModel *m_lista = nullptr;
    QList<Row> m_linhas;
    Estado m_estado = Estado::Navegando;
    std::optional<qint64> m_editado; // the user whose row is being edited
};
