/*
 * Declares the on-screen Prompts: each of its five overrides opens a blocking message box and,
 * where it asks a question, returns the user's choice.
 */
#pragma once

#include "Prompts.h"

class QWidget;

// Message boxes on screen, parented to the active window.
class QtPrompts : public Prompts {
public:
    void info(const QString &text, const QString &title) override;
    void warning(const QString &text, const QString &title) override;
    void error(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    Answer questionYesNoCancel(const QString &text, const QString &title) override;
};
