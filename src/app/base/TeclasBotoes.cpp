/*
 * Maps a key press to its bar button by scanning the pairs in order; the first pair whose key
 * matches decides.
 */
#include "TeclasBotoes.h"

#include <QKeyEvent>
#include <QPushButton>

bool teclaDoBotao(const QKeyEvent *evento, std::initializer_list<std::pair<int, QPushButton *>> teclas)
{
    for (const auto &[tecla, botao] : teclas)
        if (evento->key() == tecla) {
            if (botao->isEnabled())
                botao->click();
            return true;
        }
    return false;
}
