#pragma once

#include <QString>

// Every message box of the program goes through this interface, so tests can answer
// questions from a script and read what was said.
class Prompts {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompts() = default;
    virtual void info(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    virtual void warning(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    virtual void error(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    // Yes/No question; true for "Sim".
    virtual bool question(const QString &text, const QString &title = QStringLiteral("Atenção")) = 0;
    virtual Answer questionYesNoCancel(const QString &text,
                                       const QString &title = QStringLiteral("Atenção")) = 0;
};

// The program's prompts; the application installs its implementation at start-up.
Prompts &prompts();
void setPrompts(Prompts *instance);
// The installed implementation, or null.
Prompts *currentPrompts();

// Ends the current user action silently after its message was shown; the event
// boundary catches it.
struct Abort {};
