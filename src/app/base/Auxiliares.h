#pragma once

#include <QString>

// The workstation's public address as an IP echo page (setting "internet/enderecoIP") shows
// it; "ERRO" on any failure.
QString ObtemIPExterno();
// The digits and dots of an echo page's answer.
QString ipDaResposta(const QString &resposta);
