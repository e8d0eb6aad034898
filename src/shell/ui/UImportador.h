#pragma once

#include "UModelo.h"

class QPushButton;

// Creates products from the price-list spreadsheet.
class TfrmImportador : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmImportador(QWidget *parent = nullptr);

    QPushButton *btnImportar = nullptr;            // checks the file only
    QPushButton *SpeedButton1 = nullptr;           // the import
    QPushButton *btnSairPesquisaProduto = nullptr; // "Sair"

public slots:
    void btnImportarClick();
    void SpeedButton1Click();
};
