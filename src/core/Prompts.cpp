/*
 * Keeps the installed Prompts in one pointer; prompts() throws logic_error while it is null.
 */
#include "Prompts.h"

#include <stdexcept>

namespace {
Prompts *current = nullptr;
}

Prompts &prompts()
{
    if (!current)
        throw std::logic_error("no Prompts implementation installed");
    return *current;
}

void setPrompts(Prompts *instance)
{
    current = instance;
}

Prompts *currentPrompts()
{
    return current;
}
