/*
 * Keeps one process-wide mail sender, set by defineEnvioEmailEmpresa, and passes every send to it.
 */
#include "EnvioEmailEmpresa.h"

namespace {
EnvioEmailEmpresa &envioEmailEmpresa()
{
    // Created on first use, so it exists whenever the setter or a sender first reaches it.
    static EnvioEmailEmpresa envio;
    return envio;
}
} // namespace

void defineEnvioEmailEmpresa(EnvioEmailEmpresa envio)
{
    envioEmailEmpresa() = std::move(envio);
}

QString enviaEmailEmpresa(Database &db, const QString &codEmpresa, const QString &para, const QString &assunto,
                          const QString &corpo)
{
    // No sender has been set, so a reason comes back instead.
    if (!envioEmailEmpresa())
        return QStringLiteral("O envio de e-mail não está disponível nesta instalação.");
    return envioEmailEmpresa()(db, codEmpresa, para, assunto, corpo);
}
