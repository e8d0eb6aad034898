#pragma once

#include "PosPrinter.h"

#include <QFrame>
#include <QPoint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// A window's receipt printer and its settings panel ("CONFIGURAÇÕES"), dragged by its title: the
// settings read from the window's file into the controls, applied and written back when the
// printer is switched on.
class PainelImpressora : public QFrame {
    Q_OBJECT
public:
    // How the file keeps the port: by its position in this workstation's list ("PortaNumero",
    // the service-order desk) or by its name ("Porta" alone, the cashier).
    enum class RegraPorta { PorNumero, PorNome };

    PainelImpressora(QWidget *janela, QString arquivo, RegraPorta regra, const QString &nomeTrabalho);

    PosPrinter impressora;
    QComboBox *cbxModelo = nullptr;
    QComboBox *cbxPorta = nullptr;
    QPushButton *btSerial = nullptr;
    QSpinBox *seColunas = nullptr;
    QSpinBox *seEspLinhas = nullptr;
    QSpinBox *seLinhasBuffer = nullptr;
    QSpinBox *seLinhasPular = nullptr;
    QCheckBox *cbControlePorta = nullptr;
    QCheckBox *cbCortarPapel = nullptr;
    QCheckBox *cbTraduzirTags = nullptr;
    QCheckBox *cbIgnorarTags = nullptr;
    QLineEdit *edLog = nullptr;
    QComboBox *cbxPagCodigo = nullptr;
    QPushButton *bAtivar = nullptr;
    QPushButton *btnFechar = nullptr; // "X"

    const QString &arquivoConfig() const { return m_arquivo; }
    // The ports of this workstation (devices and printer queues); tests put their own.
    static std::function<QStringList()> &listaPortas();

    // Switches the printer off and fills the controls from the file.
    void LeConfigImpressora();
    // Opens the panel at the centre of the window, with the file read again.
    void abre();
    // Switches the printer on with the controls' settings and writes them, or switches it off.
    void bAtivarClick();
    void GravaConfigImpressora();
    void cbxPortaChange();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostraDoDriver();
    QWidget *m_janela;
    QString m_arquivo;
    RegraPorta m_regra;
    QWidget *m_titulo = nullptr;
    QPoint m_arrasto; // where the title was grabbed, in the panel
};
