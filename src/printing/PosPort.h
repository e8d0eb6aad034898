#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// Where a receipt printer's bytes go. The port text names it:
//   "/dev/..."        a serial or USB device (serial parameters from DeviceParams)
//   "TCP:host[:port]" a network printer, port 9100 unless given
//   "FILE:path"       a file, appended to
//   anything else     a CUPS queue, printed raw
// Every failure throws PosPrinterError with a message in Portuguese.
class PosPort {
public:
    virtual ~PosPort() = default;

    // deviceParams: "speed,data bits,parity,stop bits[,flow]", for example "9600,8,N,1";
    // parity N, E or O; flow N (none), X (XON/XOFF) or H (RTS/CTS). Serial devices only.
    static std::unique_ptr<PosPort> create(const QString &porta, const QString &deviceParams,
                                           const QString &nomeTrabalho);
    // Whether the text names a device, network or file port rather than a CUPS queue.
    static bool ehPorta(const QString &porta);
    // The ports of this workstation: serial ports (up to 64), USB printer ports, CUPS queues.
    static QStringList available();

    virtual void open() = 0;
    virtual void write(const QByteArray &bytes) = 0;
    virtual void close() = 0;

protected:
    explicit PosPort(QString nome) : m_nome(std::move(nome)) {}
    [[noreturn]] void falhaAbrir(const QString &motivo) const;
    [[noreturn]] void falhaEnviar(const QString &motivo) const;
    QString m_nome;
};
