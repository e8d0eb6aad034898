/*
 * Sends raw bytes to a receipt printer through one of four transports, chosen from the port text:
 * a file, a TCP socket, a local device node, or a CUPS queue. create picks the class, and callers
 * then open, write and close through the PosPort interface. Each failure becomes a PosPrinterError
 * naming the port and the reason, through falhaAbrir or falhaEnviar. Waits in the socket and
 * device ports are bounded by a five-second limit, so a printer that is switched off ends in an
 * error instead of a hang. available lists serial and USB device nodes followed by the CUPS
 * queues.
 */
#include "PosPort.h"

#include "PosPrinterError.h"

#include <QCollator>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>

#include <cups/cups.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// This limit is used for connecting, for each wait while writing, and for the serial drain.
constexpr int tempoLimiteMs = 5000;

const QString tempoEsgotado = QStringLiteral("tempo esgotado; verifique se a impressora está ligada e com papel");

// It reads errno, so it must run straight after the failing call. That is why the reason is taken
// before close() in configurarSerial.
QString erroDoSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

class FilePort : public PosPort {
public:
    FilePort(const QString &nome, const QString &caminho) : PosPort(nome), m_arquivo(caminho) {}
    void open() override
    {
        // Append mode keeps what the file already holds.
        if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append))
            falhaAbrir(m_arquivo.errorString());
    }
    void write(const QByteArray &bytes) override
    {
        // A short write or a failed flush is reported as a send failure.
        if (m_arquivo.write(bytes) != bytes.size() || !m_arquivo.flush())
            falhaEnviar(m_arquivo.errorString());
    }
    void close() override { m_arquivo.close(); }

private:
    QFile m_arquivo;
};

class TcpPort : public PosPort {
public:
    TcpPort(const QString &nome, QString host, quint16 porta) : PosPort(nome), m_host(std::move(host)), m_porta(porta) {}
    void open() override
    {
        m_socket.connectToHost(m_host, m_porta);
        // The socket is aborted before throwing, so it is not left trying to connect.
        if (!m_socket.waitForConnected(tempoLimiteMs)) {
            const QString motivo = m_socket.errorString();
            m_socket.abort();
            falhaAbrir(motivo);
        }
    }
    void write(const QByteArray &bytes) override
    {
        // write only queues the bytes. The loop then waits, up to the limit each time, until none
        // remain unsent.
        if (m_socket.write(bytes) != bytes.size())
            falhaEnviar(m_socket.errorString());
        while (m_socket.bytesToWrite() > 0)
            if (!m_socket.waitForBytesWritten(tempoLimiteMs))
                falhaEnviar(m_socket.errorString());
    }
    void close() override
    {
        m_socket.disconnectFromHost();
        // It waits only while not yet disconnected, and the result of the wait is ignored.
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(tempoLimiteMs);
    }

private:
    QString m_host;
    quint16 m_porta;
    QTcpSocket m_socket;
};

class DevicePort : public PosPort {
public:
    DevicePort(const QString &nome, QString parametros) : PosPort(nome), m_parametros(std::move(parametros)) {}
    // The qualified call closes the descriptor without virtual dispatch, which a destructor needs.
    ~DevicePort() override { DevicePort::close(); }
    // Non-blocking, so that a printer switched off or out of paper cannot hold the
    // program: every wait below has a time limit.
    void open() override
    {
        // The port name itself is the device path, such as "/dev/ttyUSB0".
        m_fd = ::open(m_nome.toLocal8Bit().constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            falhaAbrir(erroDoSistema());
        // Only terminals get line settings. A USB printer node such as /dev/usb/lp0 is written to
        // as is.
        if (isatty(m_fd))
            configurarSerial();
    }
    void write(const QByteArray &bytes) override
    {
        qsizetype enviados = 0;
        while (enviados < bytes.size()) {
            pollfd espera{m_fd, POLLOUT, 0};
            // Each round waits up to the limit for the device to accept data.
            const int pronto = ::poll(&espera, 1, tempoLimiteMs);
            if (pronto < 0) {
                // An interrupted poll is retried without counting as a failure.
                if (errno == EINTR)
                    continue;
                falhaEnviar(erroDoSistema());
            }
            // A timeout drops what is queued and fails.
            if (pronto == 0)
                desistir(tempoEsgotado);
            // Readiness without POLLOUT means an error or a hang-up on the device.
            if (!(espera.revents & POLLOUT))
                desistir(QStringLiteral("a porta foi desconectada"));
            const ssize_t n = ::write(m_fd, bytes.constData() + enviados, static_cast<size_t>(bytes.size() - enviados));
            if (n < 0) {
                // A non-blocking write can still refuse with EAGAIN after poll. The loop then
                // polls again.
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                    continue;
                falhaEnviar(erroDoSistema());
            }
            // A partial write moves forward by what was taken, and the rest is sent in the next
            // round.
            enviados += n;
        }
        if (isatty(m_fd))
            esperarEsvaziar();
    }
    void close() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    // tcdrain has no time limit, so the serial output queue is watched instead.
    void esperarEsvaziar()
    {
        QElapsedTimer relogio;
        relogio.start();
        int pendentes = 0;
        // TIOCOUTQ gives the bytes still waiting in the serial output queue. If the ioctl fails,
        // the loop ends. The queue is checked every 10 ms.
        while (::ioctl(m_fd, TIOCOUTQ, &pendentes) == 0 && pendentes > 0) {
            if (relogio.hasExpired(tempoLimiteMs))
                desistir(tempoEsgotado);
            QThread::msleep(10);
        }
    }

    // What is still queued for the device is dropped, so that closing the port does
    // not wait for the printer either.
    [[noreturn]] void desistir(const QString &motivo)
    {
        // Only a terminal has an output queue to flush.
        if (isatty(m_fd))
            tcflush(m_fd, TCOFLUSH);
        falhaEnviar(motivo);
    }

    void configurarSerial()
    {
        // The expected form is speed, data bits, parity, stop bits and an optional flow control,
        // such as "9600,8,N,1" or "19200,8,E,1,H".
        const QStringList p = m_parametros.split(QLatin1Char(','));
        static const QList<QPair<int, speed_t>> velocidades = {
            {1200, B1200}, {2400, B2400}, {4800, B4800}, {9600, B9600},
            {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
        speed_t velocidade = 0;
        // There must be 4 or 5 fields, and the speed must be one of those listed, or the whole
        // text is invalid.
        bool valido = p.size() == 4 || p.size() == 5;
        if (valido) {
            const int v = p[0].trimmed().toInt();
            for (const auto &par : velocidades)
                if (par.first == v)
                    velocidade = par.second;
            valido = velocidade != 0;
        }
        const int dados = valido ? p[1].trimmed().toInt() : 0;
        const QString paridade = valido ? p[2].trimmed().toUpper() : QString();
        const QString parada = valido ? p[3].trimmed() : QString();
        // Without a fifth field, flow control is N (none).
        const QString fluxo = valido && p.size() == 5 ? p[4].trimmed().toUpper() : QStringLiteral("N");
        valido = valido && dados >= 5 && dados <= 8
                 && (paridade == QLatin1String("N") || paridade == QLatin1String("E") || paridade == QLatin1String("O"))
                 && (parada == QLatin1String("1") || parada == QLatin1String("2"))
                 && (fluxo == QLatin1String("N") || fluxo == QLatin1String("X") || fluxo == QLatin1String("H"));
        if (!valido) {
            // The descriptor is closed before throwing, so invalid settings do not leave the
            // device open.
            close();
            throw PosPrinterError(QStringLiteral("Parâmetros da porta serial inválidos: \"%1\"").arg(m_parametros));
        }

        termios t{};
        if (tcgetattr(m_fd, &t) != 0) {
            const QString motivo = erroDoSistema();
            close();
            falhaAbrir(motivo);
        }
        // Raw mode turns off echo and line processing, so bytes reach the printer unchanged.
        cfmakeraw(&t);
        cfsetispeed(&t, velocidade);
        cfsetospeed(&t, velocidade);
        static const tcflag_t tamanhos[] = {CS5, CS6, CS7, CS8};
        // The size, parity, stop-bit and RTS/CTS bits are cleared before being set again. dados -
        // 5 indexes 0 to 3 because dados was checked to be 5 to 8. CLOCAL ignores the modem
        // control lines.
        t.c_cflag = (t.c_cflag & ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS)) | tamanhos[dados - 5] | CLOCAL;
        if (paridade != QLatin1String("N"))
            t.c_cflag |= PARENB | (paridade == QLatin1String("O") ? PARODD : 0);
        if (parada == QLatin1String("2"))
            t.c_cflag |= CSTOPB;
        if (fluxo == QLatin1String("H"))
            t.c_cflag |= CRTSCTS;
        // X enables XON/XOFF in both directions. H, above, uses RTS/CTS.
        if (fluxo == QLatin1String("X"))
            t.c_iflag |= IXON | IXOFF;
        if (tcsetattr(m_fd, TCSANOW, &t) != 0) {
            const QString motivo = erroDoSistema();
            close();
            falhaAbrir(motivo);
        }
    }

    QString m_parametros;
    int m_fd = -1;
};

// CUPS takes whole jobs, so each write is one raw job; opening checks the queue exists.
class CupsPort : public PosPort {
public:
    CupsPort(const QString &fila, QString nomeTrabalho) : PosPort(fila), m_nomeTrabalho(std::move(nomeTrabalho)) {}
    void open() override
    {
        // This only checks that the queue exists, and the destination is freed at once.
        cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_nome.toUtf8().constData(), nullptr);
        if (!destino) {
            const QString motivo = QString::fromUtf8(cupsLastErrorString());
            // A missing queue can report either OK or not found, and both get the same plain
            // message. Other errors keep the CUPS text.
            falhaAbrir(cupsLastError() == IPP_STATUS_OK || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                           ? QStringLiteral("impressora não encontrada")
                           : motivo);
        }
        cupsFreeDests(1, destino);
    }
    void write(const QByteArray &bytes) override
    {
        const QByteArray fila = m_nome.toUtf8();
        const QByteArray titulo = m_nomeTrabalho.toUtf8();
        // Each write is a separate job, and 0 means CUPS refused to create it.
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, fila.constData(), titulo.constData(), 0, nullptr);
        if (job == 0)
            falhaEnviar(QString::fromUtf8(cupsLastErrorString()));
        // The raw format skips CUPS filters. The final 1 marks this as the job's last document, so
        // the job ends when it is finished.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, fila.constData(), job, titulo.constData(), CUPS_FORMAT_RAW, 1)
                != HTTP_STATUS_CONTINUE
            || cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size()))
                   != HTTP_STATUS_CONTINUE) {
            const QString motivo = QString::fromUtf8(cupsLastErrorString());
            // The document is finished and then the job is cancelled, so a partly sent receipt
            // does not print.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData());
            cupsCancelJob(fila.constData(), job);
            falhaEnviar(motivo);
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData()) != IPP_STATUS_OK)
            falhaEnviar(QString::fromUtf8(cupsLastErrorString()));
    }
    void close() override {}

private:
    QString m_nomeTrabalho;
};

QStringList dispositivos(const QString &pasta, const QStringList &filtros)
{
    // QDir::System is needed because device nodes are not regular files.
    QStringList nomes = QDir(pasta).entryList(filtros, QDir::System | QDir::Files);
    QCollator ordem;
    // Numeric collation puts ttyS2 before ttyS10.
    ordem.setNumericMode(true);
    std::sort(nomes.begin(), nomes.end(), ordem);
    for (QString &n : nomes)
        n = pasta + QLatin1Char('/') + n;
    return nomes;
}

} // namespace

void PosPort::falhaAbrir(const QString &motivo) const
{
    throw PosPrinterError(QStringLiteral("Não foi possível abrir a porta \"%1\" da impressora: %2").arg(m_nome, motivo));
}

void PosPort::falhaEnviar(const QString &motivo) const
{
    throw PosPrinterError(QStringLiteral("Não foi possível enviar à porta \"%1\" da impressora: %2").arg(m_nome, motivo));
}

bool PosPort::ehPorta(const QString &porta)
{
    const QString nome = porta.trimmed();
    // Only these three prefixes mark a port. Any other name is taken as a CUPS queue.
    return nome.startsWith(QLatin1String("/dev/")) || nome.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive)
           || nome.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive);
}

std::unique_ptr<PosPort> PosPort::create(const QString &porta, const QString &deviceParams, const QString &nomeTrabalho)
{
    const QString nome = porta.trimmed();
    // A blank port fails at once, before any transport is chosen.
    if (nome.isEmpty())
        throw PosPrinterError(QStringLiteral("A porta da impressora não foi informada."));
    if (!ehPorta(nome))
        return std::make_unique<CupsPort>(nome, nomeTrabalho);
    if (nome.startsWith(QLatin1String("FILE:"), Qt::CaseInsensitive))
        return std::make_unique<FilePort>(nome, nome.mid(5));
    if (nome.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive)) {
        const QString endereco = nome.mid(4);
        // The port follows the last colon: "TCP:host:9101" gives host "host" and port 9101.
        // Without a colon the port is 9100.
        const qsizetype doisPontos = endereco.lastIndexOf(QLatin1Char(':'));
        quint16 numero = 9100;
        QString host = endereco;
        if (doisPontos >= 0) {
            bool ok = false;
            numero = endereco.mid(doisPontos + 1).toUShort(&ok);
            host = endereco.left(doisPontos);
            // A port that is not a number, does not fit 16 bits, or is zero is rejected.
            if (!ok || numero == 0)
                throw PosPrinterError(QStringLiteral("Endereço de impressora inválido: \"%1\"").arg(nome));
        }
        return std::make_unique<TcpPort>(nome, host, numero);
    }
    return std::make_unique<DevicePort>(nome, deviceParams);
}

QStringList PosPort::available()
{
    QStringList portas = dispositivos(QStringLiteral("/dev"), {QStringLiteral("ttyS*"), QStringLiteral("ttyUSB*"),
                                                               QStringLiteral("ttyACM*")});
    // At most 64 serial nodes are listed, before the USB printer nodes.
    if (portas.size() > 64)
        portas.resize(64);
    portas += dispositivos(QStringLiteral("/dev/usb"), {QStringLiteral("lp*")});
    cups_dest_t *destinos = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinos);
    for (int i = 0; i < n; ++i)
        if (!destinos[i].instance)
            portas.append(QString::fromUtf8(destinos[i].name));
    cupsFreeDests(n, destinos);
    return portas;
}
