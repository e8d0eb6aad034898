/*
 * Reads and writes the receipt-printer settings held in an INI group, turns tag-language lines
 * into bytes for plain-text, ESC/POS or Star printers, and drives a PosPort with buffered sending.
 * PosPrinter collects lines and, on each send, passes them through a PosTranslator, writes the
 * bytes to the port, then appends them to a log. A translator built for a receipt is kept between
 * partial sends, so centring state and the single start sequence carry over to later parts. When a
 * send fails, the buffer and the kept translator stay as they were, and the same send can be tried
 * again.
 */
#include "PosPrinter.h"

#include "GravaConfiguracao.h"
#include "Paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const QString grupo = QStringLiteral("PosPrinter");

// Each int is cut to a char, so only its low byte is kept.
QByteArray bytes(std::initializer_list<int> valores)
{
    QByteArray b;
    for (int v : valores)
        b.append(static_cast<char>(v));
    return b;
}

// Any text that is not a whole number, or a missing key, gives back `atual`; for example "abc"
// keeps the current value.
int lerInteiro(const QSettings &arquivo, const QString &chave, int atual)
{
    bool ok = false;
    const int valor = arquivo.value(chave).toString().trimmed().toInt(&ok);
    return ok ? valor : atual;
}

// "2" or "-1" reads as true and "0" as false, while text such as "sim" keeps `atual`.
bool lerBooleano(const QSettings &arquivo, const QString &chave, bool atual)
{
    bool ok = false;
    const int valor = arquivo.value(chave).toString().trimmed().toInt(&ok);
    return ok ? valor != 0 : atual;
}

// An unquoted value with commas ("9600,8,N,1") reads back as a list; join it again.
QString lerTexto(const QSettings &arquivo, const QString &chave, const QString &atual)
{
    // The contains() check means a key stored with an empty value reads as empty rather than
    // falling back to `atual`.
    if (!arquivo.contains(chave))
        return atual;
    const QVariant valor = arquivo.value(chave);
    if (valor.typeId() == QMetaType::QStringList)
        return valor.toStringList().join(QLatin1Char(','));
    return valor.toString();
}

} // namespace

const QStringList &printerModelNames()
{
    static const QStringList nomes = {
        QStringLiteral("ppTexto"),       QStringLiteral("ppEscPosEpson"), QStringLiteral("ppEscBematech"),
        QStringLiteral("ppEscDaruma"),   QStringLiteral("ppEscVox"),      QStringLiteral("ppEscDiebold"),
        QStringLiteral("ppEscEpsonP2"),  QStringLiteral("ppCustomPos"),   QStringLiteral("ppEscPosStar"),
        QStringLiteral("ppEscZJiang"),   QStringLiteral("ppEscGPrinter"), QStringLiteral("ppEscDatecs"),
        QStringLiteral("ppEscSunmi"),    QStringLiteral("ppExterno")};
    return nomes;
}

QString posPrinterFileCashier()
{
    return Paths::settingsFile();
}

QString posPrinterFileDesk()
{
    return Paths::workFolder() + QStringLiteral("ImpressoraCaixa.ini");
}

PosPrinterSettings readPosPrinterSettings(const QString &file, const PosPrinterSettings &current)
{
    QSettings arquivo(file, QSettings::IniFormat);
    arquivo.beginGroup(grupo);
    PosPrinterSettings s = current;
    s.modelo = lerInteiro(arquivo, QStringLiteral("Modelo"), current.modelo);
    s.porta = lerTexto(arquivo, QStringLiteral("Porta"), current.porta);
    // PortaNumero is touched only when the key exists; a non-numeric value then yields the current
    // number, or 0 when none was set, so the optional ends up holding a value.
    if (arquivo.contains(QStringLiteral("PortaNumero")))
        s.portaNumero = lerInteiro(arquivo, QStringLiteral("PortaNumero"), current.portaNumero.value_or(0));
    s.deviceParams = lerTexto(arquivo, QStringLiteral("DeviceParams"), current.deviceParams);
    s.colunas = lerInteiro(arquivo, QStringLiteral("Colunas"), current.colunas);
    s.espacoEntreLinhas = lerInteiro(arquivo, QStringLiteral("EspacoEntreLinhas"), current.espacoEntreLinhas);
    s.linhasBuffer = lerInteiro(arquivo, QStringLiteral("LinhasBuffer"), current.linhasBuffer);
    s.linhasPular = lerInteiro(arquivo, QStringLiteral("LinhasPular"), current.linhasPular);
    s.cortarPapel = lerBooleano(arquivo, QStringLiteral("CortarPapel"), current.cortarPapel);
    s.controlePorta = lerBooleano(arquivo, QStringLiteral("ControlePorta"), current.controlePorta);
    s.traduzirTags = lerBooleano(arquivo, QStringLiteral("TraduzirTags"), current.traduzirTags);
    s.ignorarTags = lerBooleano(arquivo, QStringLiteral("IgnorarTags"), current.ignorarTags);
    s.arqLog = lerTexto(arquivo, QStringLiteral("ArqLog"), current.arqLog);
    s.paginaDeCodigo = lerInteiro(arquivo, QStringLiteral("PaginaDeCodigo"), current.paginaDeCodigo);
    return s;
}

void writePosPrinterSettings(const QString &file, const PosPrinterSettings &s)
{
    const bool gravou = gravaConfiguracao(file, [&s](QSettings &arquivo) {
        arquivo.beginGroup(grupo);
        arquivo.setValue(QStringLiteral("Modelo"), s.modelo);
        arquivo.setValue(QStringLiteral("Porta"), s.porta);
        if (s.portaNumero)
            arquivo.setValue(QStringLiteral("PortaNumero"), *s.portaNumero);
        arquivo.setValue(QStringLiteral("DeviceParams"), s.deviceParams);
        arquivo.setValue(QStringLiteral("Colunas"), s.colunas);
        arquivo.setValue(QStringLiteral("EspacoEntreLinhas"), s.espacoEntreLinhas);
        arquivo.setValue(QStringLiteral("LinhasBuffer"), s.linhasBuffer);
        arquivo.setValue(QStringLiteral("LinhasPular"), s.linhasPular);
        arquivo.setValue(QStringLiteral("CortarPapel"), s.cortarPapel ? 1 : 0);
        arquivo.setValue(QStringLiteral("ControlePorta"), s.controlePorta ? 1 : 0);
        arquivo.setValue(QStringLiteral("TraduzirTags"), s.traduzirTags ? 1 : 0);
        arquivo.setValue(QStringLiteral("IgnorarTags"), s.ignorarTags ? 1 : 0);
        arquivo.setValue(QStringLiteral("ArqLog"), s.arqLog);
        arquivo.setValue(QStringLiteral("PaginaDeCodigo"), s.paginaDeCodigo);
        arquivo.endGroup();
    });
    // Every failure reported by gravaConfiguracao is turned into PosPrinterError, so callers
    // handle a single exception type.
    if (!gravou)
        throw PosPrinterError(QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\".").arg(file));
}

void PosTranslator::check(const PosPrinterSettings &settings)
{
    // The model and code page are used as positions in the name lists, and the rest of the code
    // casts them to enums, so anything outside those lists must be rejected here.
    if (settings.modelo < 0 || settings.modelo >= printerModelNames().size())
        throw PosPrinterError(QStringLiteral("Modelo de impressora inválido: %1").arg(settings.modelo));
    if (settings.paginaDeCodigo < 0 || settings.paginaDeCodigo >= codePageNames().size())
        throw PosPrinterError(QStringLiteral("Página de código inválida: %1").arg(settings.paginaDeCodigo));
    if (settings.colunas < 1)
        throw PosPrinterError(QStringLiteral("Número de colunas inválido: %1").arg(settings.colunas));
}

// m_codePage is cast before check() runs; if check() throws, the object is never completed, so
// that value is never used.
PosTranslator::PosTranslator(const PosPrinterSettings &settings, const QrSettings &qr)
    : m_settings(settings), m_qr(qr), m_codePage(static_cast<CodePage>(settings.paginaDeCodigo))
{
    check(settings);
    // Models other than ppTexto, ppExterno and ppEscPosStar all share the ESC/POS command set.
    switch (static_cast<PrinterModel>(settings.modelo)) {
    case PrinterModel::ppTexto:
    case PrinterModel::ppExterno: // commands kept outside the program: plain text here
        m_family = Family::Text;
        break;
    case PrinterModel::ppEscPosStar:
        m_family = Family::Star;
        break;
    default:
        m_family = Family::EscPos;
    }
}

QByteArray PosTranslator::start() const
{
    // Plain-text printers get no initial bytes, so the first text reaches them unchanged.
    if (m_family == Family::Text)
        return {};
    QByteArray b = bytes({0x1B, 0x40});
    if (m_family == Family::EscPos) {
        // The table is indexed in CodePage order, and an entry of -1 means no code-page command is
        // sent for that page.
        static const int tabela[] = {-1, 0, 2, 18, 3, -1, 16}; // ESC t n per code page
        if (const int n = tabela[static_cast<int>(m_codePage)]; n >= 0)
            b += bytes({0x1B, 0x74, n});
        // A positive spacing is capped at 255 because it must fit in one byte, so a setting of 300
        // sends 255; zero or less sends the printer's default-spacing command. The Star branch
        // sends no spacing at all.
        b += m_settings.espacoEntreLinhas > 0 ? bytes({0x1B, 0x33, qMin(255, m_settings.espacoEntreLinhas)}) : bytes({0x1B, 0x32});
    } else {
        static const int tabela[] = {-1, 1, 4, 5, 6, -1, 32}; // ESC GS t n; 850 is served by 858
        if (const int n = tabela[static_cast<int>(m_codePage)]; n >= 0)
            b += bytes({0x1B, 0x1D, 0x74, n});
    }
    return b;
}

QByteArray PosTranslator::end() const
{
    // A negative linhasPular counts as 0; with a value of 3, three line feeds come before any cut.
    QByteArray b(qMax(0, m_settings.linhasPular), '\n');
    if (m_settings.cortarPapel)
        b += command(PosTag::CorteTotal, QString());
    return b;
}

QByteArray PosTranslator::command(PosTag tag, const QString &payload) const
{
    const bool star = m_family == Family::Star;
    // Rules are characters on every model.
    if (tag == PosTag::LinhaSimples || tag == PosTag::LinhaDupla)
        return QByteArray(m_settings.colunas, tag == PosTag::LinhaSimples ? '-' : '=') + '\n';
    // Plain-text printers get bytes only for a QR code, printed as its trimmed text on a line of
    // its own; every other tag produces nothing.
    if (m_family == Family::Text)
        return tag == PosTag::QrCode ? encodeText(payload.trimmed(), m_codePage) + '\n' : QByteArray();
    switch (tag) {
    // Zera sends the whole start sequence again, which restores the code page and line spacing
    // after the reset.
    case PosTag::Zera: return start();
    case PosTag::Fn: return star ? bytes({0x1B, 0x46}) : bytes({0x1B, 0x21, 0x00});
    case PosTag::Ce: return star ? bytes({0x1B, 0x1D, 0x61, 1}) : bytes({0x1B, 0x61, 1});
    case PosTag::Ae: return star ? bytes({0x1B, 0x1D, 0x61, 0}) : bytes({0x1B, 0x61, 0});
    case PosTag::NegritoLiga: return star ? bytes({0x1B, 0x45}) : bytes({0x1B, 0x45, 1});
    case PosTag::NegritoDesliga: return star ? bytes({0x1B, 0x46}) : bytes({0x1B, 0x45, 0});
    case PosTag::CorteTotal: return star ? bytes({0x1B, 0x64, 2}) : bytes({0x1D, 0x56, 0x41, 0});
    case PosTag::LinhaSimples:
    case PosTag::LinhaDupla:
    case PosTag::QrCode:
        break;
    }
    // The QR code's text goes as UTF-8 to the printer's own QR command.
    const QByteArray dados = payload.toUtf8();
    QByteArray b;
    if (star) {
        const int n = static_cast<int>(dados.size());
        b += bytes({0x1B, 0x1D, 0x79, 0x53, 0x30, m_qr.tipo});
        b += bytes({0x1B, 0x1D, 0x79, 0x53, 0x31, m_qr.errorLevel});
        b += bytes({0x1B, 0x1D, 0x79, 0x53, 0x32, m_qr.larguraModulo});
        // The data length goes in two bytes, low byte first; for 300 bytes of data that is 44, 1.
        b += bytes({0x1B, 0x1D, 0x79, 0x44, 0x31, 0x00, n & 0xFF, n >> 8}) + dados;
        b += bytes({0x1B, 0x1D, 0x79, 0x50});
    } else {
        // The length field also counts the three bytes that follow it before the data, so a
        // payload of "abc" gives n = 6.
        const int n = static_cast<int>(dados.size()) + 3;
        b += bytes({0x1D, 0x28, 0x6B, 4, 0, 0x31, 0x41, 48 + m_qr.tipo, 0});
        b += bytes({0x1D, 0x28, 0x6B, 3, 0, 0x31, 0x43, m_qr.larguraModulo});
        b += bytes({0x1D, 0x28, 0x6B, 3, 0, 0x31, 0x45, 48 + m_qr.errorLevel});
        b += bytes({0x1D, 0x28, 0x6B, n & 0xFF, n >> 8, 0x31, 0x50, 0x30}) + dados;
        b += bytes({0x1D, 0x28, 0x6B, 3, 0, 0x31, 0x51, 0x30});
    }
    return b + '\n';
}

QByteArray PosTranslator::finishLine()
{
    // In the plain-text family, a centred line with 20 characters on 48 columns gets (48 - 20) / 2
    // = 14 leading blanks; a line with 48 or more characters is not padded.
    QByteArray linha = m_line;
    // Printers without commands centre with blanks.
    if (m_family == Family::Text && m_centered && m_lineText < m_settings.colunas)
        linha.prepend(QByteArray((m_settings.colunas - m_lineText) / 2, ' '));
    m_line.clear();
    m_lineText = 0;
    return linha + '\n';
}

// A line ends with a line feed, except when it ends with a rule, a QR code or a cut,
// which stand on their own; text after them starts a new line.
QByteArray PosTranslator::line(const QString &line)
{
    // When ignorarTags is set, the whole line becomes one text token and any tags in it are
    // printed literally; the Zera value is only a placeholder.
    QList<PosToken> tokens;
    if (m_settings.ignorarTags)
        tokens.append({PosToken::Kind::Text, PosTag::Zera, line});
    else
        tokens = tokenizePosLine(line);

    QByteArray out;
    bool terminouEmBloco = false;
    auto texto = [&](const QString &t) {
        // Carriage returns are dropped and each embedded line feed ends a line, so in "a\nb" the
        // "a" is finished and the "b" stays pending.
        const QStringList partes = QString(t).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0)
                out += finishLine();
            m_line += encodeText(partes[i], m_codePage);
            // The count is in characters, not encoded bytes, so centring is worked out on visible
            // width.
            m_lineText += partes[i].size();
        }
        terminouEmBloco = false;
    };
    for (const PosToken &t : tokens) {
        if (t.kind == PosToken::Kind::Text) {
            texto(t.text);
            continue;
        }
        // With tag translation off, tags are dropped, except that a QR code's text is still
        // printed as ordinary text.
        if (!m_settings.traduzirTags) {
            if (t.tag == PosTag::QrCode)
                texto(t.text);
            continue;
        }
        switch (t.tag) {
        case PosTag::LinhaSimples:
        case PosTag::LinhaDupla:
        case PosTag::QrCode:
        case PosTag::CorteTotal:
            // Pending text is finished as a line, with centring, before the block. If only command
            // bytes are pending, they are flushed without a line feed, so the block never follows
            // an empty line.
            if (m_lineText > 0) {
                out += finishLine();
            } else {
                out += m_line;
                m_line.clear();
            }
            out += command(t.tag, t.text);
            terminouEmBloco = true;
            break;
        case PosTag::Zera:
        case PosTag::Ae:
            // Alignment state persists across calls to line(), and only Zera or Ae clears it.
            m_centered = false;
            m_line += command(t.tag, QString());
            break;
        case PosTag::Ce:
            m_centered = true;
            m_line += command(t.tag, QString());
            break;
        case PosTag::Fn:
        case PosTag::NegritoLiga:
        case PosTag::NegritoDesliga:
            m_line += command(t.tag, QString());
            break;
        }
    }
    // When the last token was a block, any later commands are flushed without a line feed, because
    // the block already ended its own line.
    if (terminouEmBloco) {
        out += m_line;
        m_line.clear();
    } else {
        out += finishLine();
    }
    return out;
}

PosPrinter::~PosPrinter()
{
    // A port that was already closed is closed again here; no check is made first.
    if (m_porta)
        m_porta->close();
}

void PosPrinter::ativar()
{
    // The settings are checked before the current port is released, so invalid settings leave any
    // previous activation in place.
    PosTranslator::check(settings);
    desativar();
    const QString trabalho = nomeTrabalho.isEmpty() ? QStringLiteral("Taliscar") : nomeTrabalho;
    auto porta = PosPort::create(settings.porta, settings.deviceParams, trabalho);
    // The open doubles as a test of the port. With controlePorta set, the port is closed again at
    // once and reopened for each send.
    porta->open();
    if (settings.controlePorta)
        porta->close();
    m_portaAberta = !settings.controlePorta;
    m_porta = std::move(porta);
    m_ativo = true;
}

void PosPrinter::desativar()
{
    if (m_porta)
        m_porta->close();
    m_porta.reset();
    m_portaAberta = false;
    m_ativo = false;
    // The buffer is not cleared here, so lines already composed survive a reactivation.
    m_cupom.reset(); // a later activation, maybe with another model, starts a new receipt
}

void PosPrinter::adicionarLinha(const QString &linha)
{
    m_buffer.append(linha);
    // With linhasBuffer at 10, adding the 11th line triggers a partial send, without blank lines
    // or a cut.
    if (settings.linhasBuffer > 0 && m_buffer.size() > settings.linhasBuffer)
        enviar(false);
}

void PosPrinter::imprimir()
{
    enviar(true);
}

void PosPrinter::enviar(bool fimDoCupom)
{
    if (!m_ativo)
        throw PosPrinterError(QStringLiteral("A impressora não está ativa."));
    // The translator is worked on as a copy, so a failed send leaves m_cupom untouched and the
    // same lines translate the same way on a retry.
    PosTranslator cupom = m_cupom ? *m_cupom : PosTranslator(settings, qr);
    // The start sequence goes only with the first part of a receipt; later parts continue the
    // printer state already set.
    QByteArray dados = m_cupom ? QByteArray() : cupom.start();
    for (const QString &linha : std::as_const(m_buffer))
        dados += cupom.line(linha);
    if (fimDoCupom)
        dados += cupom.end();

    try {
        if (!m_portaAberta) {
            m_porta->open();
            m_portaAberta = true;
        }
        m_porta->write(dados);
    } catch (...) {
        m_porta->close();
        m_portaAberta = false;
        throw;
    }
    if (settings.controlePorta) {
        m_porta->close();
        m_portaAberta = false;
    }
    registrar(dados);
    m_buffer.clear();
    // The translator is kept only while the receipt is unfinished, so the next print after
    // imprimir() begins again with start().
    m_cupom.reset();
    if (!fimDoCupom)
        m_cupom = cupom;
}

// The log keeps what was sent, control bytes written as <1B>.
void PosPrinter::registrar(const QByteArray &dados) const
{
    if (settings.arqLog.isEmpty())
        return;
    // A relative arqLog is resolved against the program folder; an absolute path is used as it is.
    QFile log(QDir(Paths::programFolder()).filePath(settings.arqLog));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a log that cannot be written must not stop the receipt

    QByteArray texto;
    // Bytes from 0x20 to 0x7E are written unchanged, and every other byte becomes two upper-case
    // hex digits, for example a line feed becomes <0A>.
    for (char c : dados) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F)
            texto += c;
        else
            texto += '<' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0') + '>';
    }
    // Each send takes one log line: a timestamp with milliseconds, " TX: ", then the escaped
    // bytes.
    log.write(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss.zzz")).toUtf8() + " TX: " + texto
              + '\n');
}
