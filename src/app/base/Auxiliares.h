#pragma once

#include <QString>

// Downloads an address to a file; the file appears only when the whole download succeeded.
bool BaixaArquivo(const QString &endereco, const QString &destino);

// The workstation's public address as an IP echo page (setting "internet/enderecoIP") shows
// it; "ERRO" on any failure.
QString ObtemIPExterno();
// The digits and dots of an echo page's answer.
QString ipDaResposta(const QString &resposta);
