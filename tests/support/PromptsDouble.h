#pragma once

#include "Prompts.h"

#include <QList>
#include <QString>

// Records every message and answers questions from a script; installs itself while alive.
class PromptsDouble : public Prompts {
public:
    struct Shown {
        QString kind; // "info", "warning", "error", "question"
        QString title;
        QString text;
    };

    PromptsDouble();
    ~PromptsDouble() override;

    void info(const QString &text, const QString &title) override;
    void warning(const QString &text, const QString &title) override;
    void error(const QString &text, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    Answer questionYesNoCancel(const QString &text, const QString &title) override;

    // Answers for the coming questions, in order. A question with no answer left fails the test.
    void answer(std::initializer_list<Answer> answers);
    void answer(Answer a) { m_answers.append(a); }

    QList<Shown> shown;
    QStringList texts() const;
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    void clear() { shown.clear(); m_answers.clear(); }

private:
    Answer next(const QString &text);
    QList<Answer> m_answers;
    Prompts *m_previous = nullptr;
};
