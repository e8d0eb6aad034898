#pragma once

class Database;
class QComboBox;
class Row;

// "BANCO / CAIXA DA BAIXA" of the desk and its settlement windows: every bank by name, the
// receiving bank of the branch preselected.
void preencheBancosBaixa(QComboBox *combo, Database &db, const Row &parametros);
