#pragma once

#include "CodePages.h"
#include "PosPort.h"
#include "PosPrinterError.h"
#include "PosTags.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Receipt-printer models, in the order the settings files store them.
enum class PrinterModel {
    ppTexto, ppEscPosEpson, ppEscBematech, ppEscDaruma, ppEscVox, ppEscDiebold, ppEscEpsonP2,
    ppCustomPos, ppEscPosStar, ppEscZJiang, ppEscGPrinter, ppEscDatecs, ppEscSunmi, ppExterno
};

const QStringList &printerModelNames();

// The keys of section "PosPrinter" of a receipt-printer settings file; models and code
// pages are positions in printerModelNames() and codePageNames().
struct PosPrinterSettings {
    int modelo = static_cast<int>(PrinterModel::ppEscPosEpson);
    QString porta;
    std::optional<int> portaNumero; // only the service-order desk's file keeps it
    QString deviceParams = QStringLiteral("9600,8,N,1");
    int colunas = 48;
    int espacoEntreLinhas = 0;
    int linhasBuffer = 0;
    int linhasPular = 0;
    bool cortarPapel = false;
    bool controlePorta = false;
    bool traduzirTags = true;
    bool ignorarTags = false;
    QString arqLog;
    int paginaDeCodigo = static_cast<int>(CodePage::pc850);

    bool operator==(const PosPrinterSettings &) const = default;
};

// The cashier's file: the installation settings file beside the program.
QString posPrinterFileCashier();
// The service-order desk's file: "ImpressoraCaixa.ini" in the work folder.
QString posPrinterFileDesk();
// Keys missing from the file, or not numbers where numbers are due, keep the values of
// `current`; booleans are true for any whole number but 0.
PosPrinterSettings readPosPrinterSettings(const QString &file, const PosPrinterSettings &current);
// Writes every key (PortaNumero only when set); booleans as "1" and "0".
void writePosPrinterSettings(const QString &file, const PosPrinterSettings &settings);

// QR codes printed by the printer's own command.
struct QrSettings {
    int tipo = 2;          // model 1 or 2
    int larguraModulo = 4; // dots per module
    int errorLevel = 0;    // 0 L, 1 M, 2 Q, 3 H
};

// Turns lines of the tag language into the bytes of one model and code page.
// Translation state (alignment, for models that align with blanks) runs across lines.
class PosTranslator {
public:
    // Throws PosPrinterError for a model, code page or width out of range.
    static void check(const PosPrinterSettings &settings);
    PosTranslator(const PosPrinterSettings &settings, const QrSettings &qr);
    QByteArray start() const; // the printer's initial state, code page and line spacing
    QByteArray line(const QString &line);
    QByteArray end() const;   // blank lines between receipts and the paper cut

private:
    enum class Family { Text, EscPos, Star };
    QByteArray command(PosTag tag, const QString &payload) const;
    QByteArray finishLine();

    PosPrinterSettings m_settings;
    QrSettings m_qr;
    Family m_family;
    CodePage m_codePage;
    bool m_centered = false;
    QByteArray m_line;        // bytes of the line being built
    qsizetype m_lineText = 0; // characters of text in it
};

// The receipt-printer driver: lines are added to a buffer and sent when the program
// prints, or by the driver itself once the buffer holds more than `linhasBuffer` lines
// (when that setting is above 0). A send that fails keeps the buffer, so nothing
// composed is lost and the print can be tried again.
class PosPrinter {
public:
    PosPrinterSettings settings;
    QrSettings qr;
    QString nomeTrabalho; // print-job name where the port has jobs (CUPS)

    ~PosPrinter();

    // Checks the settings and that the port opens; keeps it open unless controlePorta.
    void ativar();
    void desativar();
    bool ativo() const { return m_ativo; }

    void adicionarLinha(const QString &linha);
    // Sends the buffer and ends the receipt (blank lines, cut).
    void imprimir();
    const QStringList &buffer() const { return m_buffer; }

    static QStringList portasDisponiveis() { return PosPort::available(); }

private:
    void enviar(bool fimDoCupom);
    void registrar(const QByteArray &bytes) const;

    bool m_ativo = false;
    std::unique_ptr<PosPort> m_porta;
    bool m_portaAberta = false;
    QStringList m_buffer;
    std::optional<PosTranslator> m_cupom; // the receipt under way after a partial send
};
