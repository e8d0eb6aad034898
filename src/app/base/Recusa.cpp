#include "Recusa.h"

#include "Prompts.h"

void Recusa::mostra() const
{
    switch (icone) {
    case Icone::Informacao: prompts().info(mensagem, titulo); break;
    case Icone::Aviso: prompts().warning(mensagem, titulo); break;
    case Icone::Erro: prompts().error(mensagem, titulo); break;
    }
}
