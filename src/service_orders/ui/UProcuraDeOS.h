#pragma once

#include "MesaOS.h"
#include "ModeloLista.h"
#include "UModelo.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTableView;
class PainelImpressora;
class PesquisaEmFundo;

// The service-order desk: the orders listed and searched, opened in the editor, moved through
// their statuses, queued for the workshop and for separation.
class TfrmProcuraDeOS : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmProcuraDeOS(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup1 = nullptr; // "Tipo de Venda:"
    QLineEdit *Edit1 = nullptr;
    QPushButton *AdvGlowButton1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // search type
    QCheckBox *CheckBox2 = nullptr; // "SÓ OS NÃO FATURADOS"
    QCheckBox *CheckBox1 = nullptr; // "Filtrar por Marca"
    QComboBox *lkcMarcas = nullptr;
    QLabel *DBText4 = nullptr;
    QLabel *Label4 = nullptr;       // "QUANTIDADE: nn"
    QPushButton *btnHistorico = nullptr;
    QPushButton *btnSair = nullptr;
    QTableView *DBGrid1 = nullptr;
    ModeloLista *qryOS = nullptr;
    QLabel *lblModelo = nullptr;
    QLabel *lblMarca = nullptr;
    QLabel *Label6 = nullptr;       // the situation line
    QPlainTextEdit *DBMemo1 = nullptr; // the internal note, shown only
    QTableView *DBGrid2 = nullptr;
    ModeloLista *qryResumo = nullptr;
    QFrame *Panel5 = nullptr;       // the change history
    QPlainTextEdit *DBMemo2 = nullptr;
    QPushButton *Button1 = nullptr; // "&X Fechar"
    QMenu *PopupMenu1 = nullptr;
    PainelImpressora *PANEL13 = nullptr; // the receipt printer's settings

    void MontaListaOS();
    void DBGrid1DblClick();
    void DBGrid1CellClick(const QModelIndex &indice);
    void HistricodesseVeculo1Click();
    void mudaStatus(MudancaStatusOS m);
    void MostrarAlteraesdestaOS1Click();
    void INFORMARFINALIZAODOSERVIO1Click();
    void ColocarOSdaFiladeProduo1Click();
    void ImprimirSeparao1Click();
    // The order's receipt document, with or without values, in the text-print window.
    void ImprimeComanda(bool comValores);
    void ImprimirOS1Click();
    void ImprimirOramento1Click();
    void ImprimirOramentocomValor1Click();
    void ImprimirRecibo1Click();
    // The order's status page with its QR code: on the receipt printer and in the preview.
    void ImprimirQrCode1Click();
    void btnSairClick();
    // The order of the list's current row; nothing (and a message) without one.
    std::optional<qint64> ordemAtual(bool avisa = true);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltrosMesaOS filtros() const;
    // The list as last asked for, read apart.
    void mostraLista();
    FiltrosMesaOS m_filtros;
    PesquisaEmFundo *m_pesquisa = nullptr;
    PesquisaEmFundo *m_pesquisaResumo = nullptr;
    void linhaAtual();
    void recarregaMarcas();
    QAction *item(const QString &texto, const QString &nome, std::function<void()> acao);
    QHash<int, QAction *> m_teclas; // the function keys of the popup's captions
};
