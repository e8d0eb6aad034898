#pragma once

#include "UModelo.h"

class QLabel;
class QPushButton;

// How to reach the maker's support and finance departments.
class TfrmSuporte : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmSuporte(QWidget *parent = nullptr);

    QLabel *lblTelefone = nullptr;
    QPushButton *btnSair = nullptr;

public slots:
    void btnSairClick();
};
