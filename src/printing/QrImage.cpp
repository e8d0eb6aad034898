/*
 * Encodes the text's UTF-8 bytes with libqrencode and copies the module grid into a square RGB
 * image. Bit 0 of each module byte marks a dark pixel, and a white border one module wide
 * surrounds the grid. Version 0 lets the library pick the smallest symbol that fits.
 */
#include "QrImage.h"

#include "PrintError.h"

#include <qrencode.h>

QImage qrCodeImage(const QString &text)
{
    const QByteArray dados = text.toUtf8();
    QRcode *codigo = QRcode_encodeData(static_cast<int>(dados.size()), reinterpret_cast<const unsigned char *>(dados.constData()),
                                       0, QR_ECLEVEL_L);
    if (!codigo)
        throw PrintError(QStringLiteral("Não foi possível gerar o QR Code."));
    constexpr int margem = 1;
    // Example: a 21-module code gives a 23 × 23 pixel image.
    const int lado = codigo->width + 2 * margem;
    QImage imagem(lado, lado, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    for (int y = 0; y < codigo->width; ++y)
        for (int x = 0; x < codigo->width; ++x)
            if (codigo->data[y * codigo->width + x] & 1)
                imagem.setPixel(x + margem, y + margem, qRgb(0, 0, 0));
    QRcode_free(codigo);
    return imagem;
}
