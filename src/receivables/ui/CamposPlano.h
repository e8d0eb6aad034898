#pragma once

#include "ParcelasPlano.h"

class ModeloLista;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QWidget;

// What the conciliation and exchange windows share on screen: the grid of plan lines, the tender
// data fields a tender opens, the bank check and the deletion of a line.

// The grid's columns: "PARCELA", "FORMA", "VENCIMENTO", "VALOR" and the tender data.
ModeloLista *modeloLinhasPlano(QObject *parent);

// The tender data fields of the entry panel.
struct CamposMoeda {
    QLineEdit *documento;
    QLineEdit *autorizacao;
    QLineEdit *cheque;
    QLineEdit *banco;
    QLineEdit *nossoNumero;
};
// Opens the fields the tender takes; the others are closed with "0" (the bank-slip number keeps
// its text).
void abreCamposMoeda(const RegraMoeda &regra, const CamposMoeda &campos);

// The cheque's bank: an empty field becomes "0"; a bank not in the list is refused ("O banco
// informado não existe."), "&Adicionar" closed and the bank list opened, each choice written
// into the field and "&Adicionar" opened again. Returns whether the bank exists.
bool confereBancoDigitado(QWidget *dono, QLineEdit *numBanco, QPushButton *adicionar);

// "Excluir Lançamento": without lines the operator is told; otherwise, on Yes, the selected line
// is deleted. Returns whether it was.
bool excluiLinhaDaGrade(QTableView *grade, const ModeloLista *linhas);
