#pragma once

#include <QtGlobal>
#include <optional>

class QWidget;

// The registers' pick lists that other folders call: each opens modally over the owner and
// gives back the code chosen, or nothing when the user leaves.
std::optional<qint64> escolheFornecedor(QWidget *owner);
// The counter sale's product pick list: services or goods by the start of the description.
std::optional<qint64> escolheProdutoVenda(QWidget *owner);
// The same list as the employee sale shows it, under its own caption.
std::optional<qint64> escolheProdutoFuncionario(QWidget *owner);
