#pragma once

#include "PageReport.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

class Database;

// The status page of an order in the workshop queue: a QR code with the link to the page the
// shop's web service shows for the order, on a small page and on the receipt printer.

// Whether the order has a row in the workshop queue.
bool ordemNaFilaServicos(Database &db, qint64 numped);
// "http://<address>:9087/situacaooss?pedido=<numped>".
QString linkSituacaoOS(const QString &enderecoExterno, qint64 numped);
// What the QR code holds: the link and a line break (CR LF).
QString conteudoQrSituacao(const QString &link);

struct DadosQrOS {
    qint64 numped = 0;
    QString placa, modelo;
    QString fantasia; // the company, as stored
    QString codUsuario, usuario;
    QDateTime emissao;
    QString conteudoQr;
};
// The 17 tagged lines for the receipt printer.
QStringList linhasQrSituacao(const DadosQrOS &d);
// The 75 x 123 mm page with the QR picture.
PageReport paginaQrSituacao(const DadosQrOS &d, const QImage &qr);
