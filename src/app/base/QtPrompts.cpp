/*
 * Implements the prompt interface with modal message boxes parented to the active window. All five
 * methods go through one helper that sets Portuguese button captions and the default button, and
 * each method then maps the button pressed to its own result.
 */
#include "QtPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Returns what exec() gives, the standard button pressed; with no active window the box has no
// parent.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, const QString &text, const QString &title,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    // Portuguese captions whatever the machine's language.
    if (auto *b = box.button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
    if (auto *b = box.button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
    if (auto *b = box.button(QMessageBox::Cancel)) b->setText(QStringLiteral("&Cancelar"));
    if (auto *b = box.button(QMessageBox::Ok)) b->setText(QStringLiteral("OK"));
    box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QtPrompts::info(const QString &text, const QString &title)
{
    ask(QMessageBox::Information, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::warning(const QString &text, const QString &title)
{
    ask(QMessageBox::Warning, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::error(const QString &text, const QString &title)
{
    ask(QMessageBox::Critical, text, title, QMessageBox::Ok, QMessageBox::Ok);
}

bool QtPrompts::question(const QString &text, const QString &title)
{
    // Yes is the default button, so Enter answers yes.
    return ask(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

Prompts::Answer QtPrompts::questionYesNoCancel(const QString &text, const QString &title)
{
    switch (ask(QMessageBox::Question, text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Yes)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Anything other than Yes or No, such as Cancel, counts as Cancel.
    default: return Answer::Cancel;
    }
}
