#include "Sessao.h"

Sessao &sessao()
{
    static Sessao instance;
    return instance;
}

Contexto &contexto()
{
    static Contexto instance;
    return instance;
}

LayoutImpressao &layoutImpressao()
{
    static LayoutImpressao instance;
    return instance;
}
