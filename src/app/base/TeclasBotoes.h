#pragma once

#include <initializer_list>
#include <utility>

class QKeyEvent;
class QPushButton;

// A window's function keys for its bar: the key's button is clicked while it is enabled, and the
// key is used up either way. False for a key that is none of them.
bool teclaDoBotao(const QKeyEvent *evento, std::initializer_list<std::pair<int, QPushButton *>> teclas);
