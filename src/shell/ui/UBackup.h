#pragma once

#include "UModelo.h"

class QPushButton;

// The day's backup of the database and of the photos and documents.
class TfrmBackup : public TfrmModelo {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget *parent = nullptr);

    QPushButton *Button2 = nullptr;      // "Backup"
    QPushButton *SpeedButton6 = nullptr; // "Sair"

public slots:
    void Button2Click();
};
