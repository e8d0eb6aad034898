#pragma once

#include "UModelo.h"

#include <QHash>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// The profiles: their names and the yes/no rights that enable the main window's actions and
// that the windows check before they act.
// Profiles are created and changed here, never deleted.
class TfrmCadPerfil : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmCadPerfil(QWidget *parent = nullptr);

    QPushButton *btnNovo = nullptr;
    QPushButton *btnAlterar = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnSair = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QFrame *Panel3 = nullptr;      // the pop-up with the profile's name
    QLabel *Panel4 = nullptr;      // its title
    QLineEdit *Edit1 = nullptr;
    QCheckBox *direito(const QString &coluna) const { return m_direitos.value(coluna); }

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
    void FormCreate();
    void carregaLista();
    void mostraPerfil(std::optional<qint64> codperfil);
    void editando(bool sim);
    void mostraPopup(const QString &titulo);

    QStandardItemModel *m_lista = nullptr;
    QHash<QString, QCheckBox *> m_direitos;
    QLabel *m_nome = nullptr;
    QLabel *m_codigo = nullptr;
    QTabWidget *m_paginasDireitos = nullptr;
    std::optional<qint64> m_mostrado;  // the profile shown on "Detalhes"
    std::optional<qint64> m_editado;   // the profile being changed; none while a new one is typed
    bool m_novo = false;
    QPoint m_arrasto;
};
