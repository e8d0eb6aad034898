#pragma once

#include <QString>
#include <functional>

class Database;

// Tenders whose card fee is outside 0..100 % (saved before the register bounded it): every line
// that would copy that fee is refused until the fee is corrected in the tenders' register. Tells
// `aviso`, one tender at a time by code, which they are and where to correct them; returns how
// many there are. Changes nothing: the fee the shop meant is not known.
int avisaTaxasForaDoLimite(Database &db, const std::function<void(const QString &)> &aviso = {});
