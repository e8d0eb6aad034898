#pragma once

#include "ContextoRecebimento.h"

class QWidget;

// The receipt of a received title: on the receipt printer's text window first where the
// branch's switch `ImpCaixaTermica` is "S", then always the page receipt in the preview.
void ImprimeReciboTitulo(QWidget *owner, const ReciboTitulo &recibo);
