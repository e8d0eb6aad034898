#pragma once

#include "UModelo.h"

class CampoData;
class QPushButton;

// "IMRESSÃO DE CAIXAS ANTERIORES": the conference of an earlier day's till, from the extract its
// closing wrote.
class TfrmImpCaixaAntigo : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImpCaixaAntigo(QWidget *parent = nullptr);

    CampoData *d1 = nullptr; // "DATA DO CAIXA"
    QPushButton *btnImprimir = nullptr, *btnSair = nullptr;

public slots:
    void btnImprimirClick();
};
