#pragma once

#include <QImage>
#include <QString>

// A QR code as a picture for printouts drawn as pages: the text in byte mode as UTF-8
// (no signature bytes), error level L, one pixel per module, dark modules black on
// white, with a quiet zone of one module. Throws PrintError.
QImage qrCodeImage(const QString &text);
