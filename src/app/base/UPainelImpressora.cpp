/*
 * Provides a floating settings panel for a POS printer, laid over a window. abre fills the
 * controls from the settings file. bAtivarClick copies the controls into impressora.settings,
 * activates the driver and, only when that succeeds, writes the file; a second click deactivates.
 * impressora.settings is shared by the port box handler, activation and writing. m_regra decides
 * whether the port is stored by its position in this workstation's list or only by its name. The
 * panel stays hidden until abre and can be dragged by its title.
 */
#include "UPainelImpressora.h"

#include "Campos.h"
#include "PosPort.h"
#include "Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QSpinBox *numeroPainel(int maximo, QWidget *pai)
{
    auto *s = new QSpinBox(pai);
    // Only the column count uses 999 as its maximum, and it starts at 1 so zero columns cannot be
    // entered. The three 255 boxes start at 0.
    s->setRange(maximo == 999 ? 1 : 0, maximo);
    return s;
}

} // namespace

PainelImpressora::PainelImpressora(QWidget *janela, QString arquivo, RegraPorta regra, const QString &nomeTrabalho)
    : QFrame(janela), m_janela(janela), m_arquivo(std::move(arquivo)), m_regra(regra)
{
    setObjectName(QStringLiteral("Panel13"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    impressora.nomeTrabalho = nomeTrabalho;
    auto *titulo = rotuloNomeado(this, QStringLiteral("Panel14"), QStringLiteral("CONFIGURAÇÕES"));
    titulo->setCursor(Qt::SizeAllCursor);
    // The title's mouse events go to eventFilter, which drags the panel.
    titulo->installEventFilter(this);
    m_titulo = titulo;
    titulo->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 4px;"));
    btnFechar = new QPushButton(QStringLiteral("X"), this);
    btnFechar->setObjectName(QStringLiteral("AdvGlowButton3"));
    btnFechar->setFixedWidth(28);
    cbxModelo = new QComboBox(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    cbxPorta = new QComboBox(this);
    cbxPorta->setObjectName(QStringLiteral("cbxPorta"));
    cbxPorta->setEditable(true); // network and file ports are typed
    cbxPorta->setInsertPolicy(QComboBox::NoInsert); // a typed port is not one of this workstation's
    btSerial = new QPushButton(QStringLiteral("..."), this);
    btSerial->setObjectName(QStringLiteral("btSerial"));
    seColunas = numeroPainel(999, this);
    seEspLinhas = numeroPainel(255, this);
    seLinhasBuffer = numeroPainel(255, this);
    seLinhasPular = numeroPainel(255, this);
    const QString dicaPorta = QStringLiteral("Conecta a Porta Serial a cada comando enviado\nDesconecta da Porta Serial após o envio");
    cbControlePorta = new QCheckBox(QStringLiteral("Controle Porta"), this);
    cbControlePorta->setToolTip(dicaPorta);
    cbCortarPapel = new QCheckBox(QStringLiteral("Cortar Papel"), this);
    cbCortarPapel->setToolTip(dicaPorta);
    cbTraduzirTags = new QCheckBox(QStringLiteral("TraduzirTags"), this);
    cbTraduzirTags->setToolTip(QStringLiteral("Traduz as Tags de Formatação e Cod.Barras"));
    cbIgnorarTags = new QCheckBox(QStringLiteral("IgnorarTags"), this);
    cbIgnorarTags->setToolTip(QStringLiteral("Não processa as Tags, imprime-as como texto normal"));
    edLog = campoNomeado(this, QStringLiteral("edLog"));
    edLog->setToolTip(QStringLiteral("Arquivo de Log para gravar os comandos enviados e recebidos"));
    cbxPagCodigo = new QComboBox(this);
    cbxPagCodigo->setObjectName(QStringLiteral("cbxPagCodigo"));
    cbxPagCodigo->setToolTip(QStringLiteral("Pagina de código usada pela Impressora POS"));
    bAtivar = new QPushButton(QStringLiteral("Ativar"), this);
    bAtivar->setObjectName(QStringLiteral("bAtivar"));

    auto *l = new QGridLayout(this);
    l->addWidget(titulo, 0, 0, 1, 4);
    l->addWidget(btnFechar, 0, 4);
    l->addWidget(new QLabel(QStringLiteral("MODELO"), this), 1, 0);
    l->addWidget(cbxModelo, 1, 1, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("PORTA"), this), 2, 0);
    l->addWidget(cbxPorta, 2, 1, 1, 3);
    l->addWidget(btSerial, 2, 4);
    const std::pair<const char *, QSpinBox *> numeros[] = {
        {"Colunas", seColunas}, {"Espaços", seEspLinhas}, {"Buffer", seLinhasBuffer}, {"Linhas à Pular", seLinhasPular}};
    for (int i = 0; i < 4; ++i) {
        l->addWidget(new QLabel(QString::fromUtf8(numeros[i].first), this), 3 + i / 2, (i % 2) * 2);
        l->addWidget(numeros[i].second, 3 + i / 2, (i % 2) * 2 + 1);
    }
    l->addWidget(cbControlePorta, 5, 0, 1, 2);
    l->addWidget(cbCortarPapel, 5, 2, 1, 2);
    l->addWidget(cbTraduzirTags, 6, 0, 1, 2);
    l->addWidget(cbIgnorarTags, 6, 2, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("ARQ.LOG."), this), 7, 0);
    l->addWidget(edLog, 7, 1, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("PAG.CODIGO"), this), 8, 0);
    l->addWidget(cbxPagCodigo, 8, 1, 1, 4);
    l->addWidget(bAtivar, 9, 0, 1, 5);
    // The panel is sized once built and hidden, so it appears only through abre.
    adjustSize();
    hide();

    connect(btnFechar, &QPushButton::clicked, this, &QWidget::hide);
    connect(bAtivar, &QPushButton::clicked, this, &PainelImpressora::bAtivarClick);
    // Picking from the list and finishing typing both go through cbxPortaChange, so the driver's
    // port follows either.
    connect(cbxPorta, &QComboBox::activated, this, &PainelImpressora::cbxPortaChange);
    connect(cbxPorta->lineEdit(), &QLineEdit::editingFinished, this, &PainelImpressora::cbxPortaChange);
}

std::function<QStringList()> &PainelImpressora::listaPortas()
{
    // A static function returned by reference: a caller can assign another source of ports, and
    // LeConfigImpressora calls whatever is held.
    static std::function<QStringList()> lista = [] { return PosPrinter::portasDisponiveis(); };
    return lista;
}

void PainelImpressora::cbxPortaChange()
{
    // The driver takes the port; the box shows what it holds; the serial button only for a
    // serial device.
    impressora.settings.porta = cbxPorta->currentText().trimmed();
    // The box's own signals are blocked while the trimmed text is written back. For example,
    // "/dev/ttyUSB0" shows the serial button and "/dev/usb/lp0" hides it.
    const QSignalBlocker b(cbxPorta);
    cbxPorta->setCurrentText(impressora.settings.porta);
    const QString &porta = impressora.settings.porta;
    btSerial->setVisible(porta.startsWith(QLatin1String("/dev/tty")));
}

void PainelImpressora::LeConfigImpressora()
{
    // Deactivates first, so each opening starts from an inactive printer labelled Ativar.
    impressora.desativar();
    bAtivar->setText(QStringLiteral("Ativar"));
    btSerial->setEnabled(true);
    // The blockers stop clearing and refilling from firing the port handler halfway; it is called
    // once, further down.
    const QSignalBlocker b1(cbxModelo), b2(cbxPagCodigo), b3(cbxPorta);
    cbxModelo->clear();
    cbxModelo->addItems(printerModelNames());
    cbxPagCodigo->clear();
    cbxPagCodigo->addItems(codePageNames());
    cbxPorta->clear();
    const QStringList portas = listaPortas()();
    cbxPorta->addItems(portas);

    // Read from m_arquivo, with the current impressora.settings passed along.
    const PosPrinterSettings s = readPosPrinterSettings(m_arquivo, impressora.settings);
    // An index outside the lists (a model above 13, a code page above 6) selects nothing.
    cbxModelo->setCurrentIndex(s.modelo < cbxModelo->count() ? s.modelo : -1);
    if (m_regra == RegraPorta::PorNumero) {
        // The position in this workstation's list wins over the name: a file from another
        // workstation gives the port at that position, or none. A port typed in the box
        // (position -1: a network printer, a file) is kept by its name.
        const int posicao = s.portaNumero.value_or(0);
        if (posicao >= 0 && posicao < portas.size())
            cbxPorta->setCurrentIndex(posicao);
        else {
            cbxPorta->setCurrentIndex(-1);
            cbxPorta->setEditText(posicao < 0 ? s.porta : QString());
        }
    } else {
        // The port by its name: the first of the list until the file names one.
        if (!portas.isEmpty())
            cbxPorta->setCurrentIndex(0);
        const int posicao = cbxPorta->findText(s.porta, Qt::MatchExactly);
        if (posicao >= 0)
            cbxPorta->setCurrentIndex(posicao);
        else if (!s.porta.isEmpty()) {
            cbxPorta->setCurrentIndex(-1);
            cbxPorta->setEditText(s.porta);
        }
    }
    // Brings impressora.settings.porta and the serial button in line with what the box now shows.
    cbxPortaChange();
    // The device parameters have no control on the panel, so they are copied straight from the
    // file.
    impressora.settings.deviceParams = s.deviceParams;
    seColunas->setValue(s.colunas);
    seEspLinhas->setValue(s.espacoEntreLinhas);
    seLinhasBuffer->setValue(s.linhasBuffer);
    seLinhasPular->setValue(s.linhasPular);
    cbCortarPapel->setChecked(s.cortarPapel);
    cbControlePorta->setChecked(s.controlePorta);
    cbTraduzirTags->setChecked(s.traduzirTags);
    cbIgnorarTags->setChecked(s.ignorarTags);
    edLog->setText(s.arqLog);
    cbxPagCodigo->setCurrentIndex(s.paginaDeCodigo < cbxPagCodigo->count() ? s.paginaDeCodigo : -1);
}

void PainelImpressora::abre()
{
    LeConfigImpressora();
    adjustSize();
    // Centred in the window: a window 800 wide with a panel 300 wide gives x = 250.
    move((m_janela->width() - width()) / 2, (m_janela->height() - height()) / 2);
    raise();
    show();
}

void PainelImpressora::mostraDoDriver()
{
    const QSignalBlocker b1(cbxModelo), b2(cbxPorta);
    // Shows the model and port as the driver holds them after an activation, whether it succeeded
    // or failed.
    cbxModelo->setCurrentIndex(impressora.settings.modelo);
    cbxPorta->setCurrentText(impressora.settings.porta);
}

void PainelImpressora::bAtivarClick()
{
    if (impressora.ativo()) {
        impressora.desativar();
        bAtivar->setText(QStringLiteral("Ativar"));
        btSerial->setEnabled(true);
        hide();
        return;
    }
    // The window takes no input while the driver activates. It is enabled again after success or a
    // PrintError.
    m_janela->setEnabled(false);
    bool ok = false;
    try {
        PosPrinterSettings &s = impressora.settings;
        s.modelo = cbxModelo->currentIndex();
        s.porta = cbxPorta->currentText().trimmed();
        s.arqLog = edLog->text();
        s.linhasBuffer = seLinhasBuffer->value();
        s.linhasPular = seLinhasPular->value();
        s.espacoEntreLinhas = seEspLinhas->value();
        s.colunas = seColunas->value();
        s.controlePorta = cbControlePorta->isChecked();
        s.cortarPapel = cbCortarPapel->isChecked();
        s.traduzirTags = cbTraduzirTags->isChecked();
        s.ignorarTags = cbIgnorarTags->isChecked();
        s.paginaDeCodigo = cbxPagCodigo->currentIndex();
        // The settings are set before ativar so the driver uses them. The file is written only
        // after ativar returns, so a setting that fails to activate is never stored.
        impressora.ativar();
        btSerial->setEnabled(false);
        bAtivar->setText(QStringLiteral("Desativar"));
        GravaConfigImpressora();
        ok = true;
    } catch (const PrintError &e) {
        // After an error the panel stays open with Ativar, so the values can be changed and tried
        // again.
        prompts().error(e.message(), QStringLiteral("Erro"));
    }
    m_janela->setEnabled(true);
    mostraDoDriver();
    if (ok)
        hide();
}

void PainelImpressora::GravaConfigImpressora()
{
    // A copy, so portaNumero is set only in what is written and not in the driver's settings.
    PosPrinterSettings s = impressora.settings;
    s.modelo = cbxModelo->currentIndex();
    s.porta = cbxPorta->currentText().trimmed();
    // The position of the port in this workstation's list; -1 for a port typed in the box.
    if (m_regra == RegraPorta::PorNumero)
        s.portaNumero = cbxPorta->findText(s.porta, Qt::MatchExactly);
    else
        s.portaNumero.reset();
    s.colunas = seColunas->value();
    s.espacoEntreLinhas = seEspLinhas->value();
    s.linhasBuffer = seLinhasBuffer->value();
    s.linhasPular = seLinhasPular->value();
    s.cortarPapel = cbCortarPapel->isChecked();
    s.controlePorta = cbControlePorta->isChecked();
    s.traduzirTags = cbTraduzirTags->isChecked();
    s.ignorarTags = cbIgnorarTags->isChecked();
    s.arqLog = edLog->text();
    s.paginaDeCodigo = cbxPagCodigo->currentIndex();
    writePosPrinterSettings(m_arquivo, s);
}

bool PainelImpressora::eventFilter(QObject *objeto, QEvent *evento)
{
    // The panel moves over its window while its title is dragged.
    if (objeto == m_titulo) {
        if (evento->type() == QEvent::MouseButtonPress) {
            // The press point in the title plus the title's position in the panel gives the grab
            // point in panel coordinates. Example: a press at (10,5) on a title at (9,9) gives
            // (19,14).
            m_arrasto = static_cast<QMouseEvent *>(evento)->position().toPoint() + m_titulo->pos();
            return true;
        }
        // Without mouse tracking, moves arrive only while a button is held. Subtracting the grab
        // point keeps that spot under the cursor: a cursor at (300,200) in the window puts the
        // panel at (281,186).
        if (evento->type() == QEvent::MouseMove) {
            const QPoint global = static_cast<QMouseEvent *>(evento)->globalPosition().toPoint();
            move(parentWidget()->mapFromGlobal(global) - m_arrasto);
            return true;
        }
    }
    return QFrame::eventFilter(objeto, evento);
}

#include "moc_UPainelImpressora.cpp"
