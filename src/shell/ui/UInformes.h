#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The about box: who makes the system and how to write to them.
class TfrmInformes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInformes(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

public slots:
    void Button1Click();
};
