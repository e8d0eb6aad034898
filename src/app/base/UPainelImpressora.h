#pragma once

#include "PosPrinter.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The desk's receipt printer and its settings panel ("CONFIGURAÇÕES"): the settings read from
// the desk's file into the controls, applied and written back when the printer is switched on.
class PainelImpressoraMesa : public QFrame {
    Q_OBJECT
public:
    explicit PainelImpressoraMesa(QWidget *janela);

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

    // The settings file and the ports of this workstation; tests put their own.
    static QString arquivoConfig();
    static std::function<QStringList()> &listaPortas();

    // Switches the printer off and fills the controls from the file.
    void LeConfigImpressora();
    // Opens the panel at the centre of the window, with the file read again.
    void abre();
    // Switches the printer on with the controls' settings and writes them, or switches it off.
    void bAtivarClick();
    void GravaConfigImpressora();
    void cbxPortaChange();

private:
    void mostraDoDriver();
    QWidget *m_janela;
};
