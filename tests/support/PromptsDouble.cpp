/*
 * While alive it stands in for the installed Prompts, logging every message and question into
 * `shown` and answering questions from a queue the test fills through answer. The constructor
 * saves the prompts it replaces and the destructor puts them back, then fails the test if queued
 * answers remain.
 */
#include "PromptsDouble.h"

#include <QTest>
#include <stdexcept>

PromptsDouble::PromptsDouble()
{
    m_previous = currentPrompts();
    setPrompts(this);
}

PromptsDouble::~PromptsDouble()
{
    setPrompts(m_previous);
    // An answer nobody asked for means a question the test expected never came.
    if (!m_answers.isEmpty())
        QTest::qFail("scripted answers were left unused", __FILE__, __LINE__);
}

void PromptsDouble::info(const QString &text, const QString &title) { shown.append({QStringLiteral("info"), title, text}); }
void PromptsDouble::warning(const QString &text, const QString &title) { shown.append({QStringLiteral("warning"), title, text}); }
void PromptsDouble::error(const QString &text, const QString &title) { shown.append({QStringLiteral("error"), title, text}); }

Prompts::Answer PromptsDouble::next(const QString &text)
{
    // An unexpected question throws, carrying its text, instead of getting a made-up answer.
    if (m_answers.isEmpty())
        throw std::logic_error(("unexpected question: " + text).toStdString());
    return m_answers.takeFirst();
}

bool PromptsDouble::question(const QString &text, const QString &title)
{
    shown.append({QStringLiteral("question"), title, text});
    // Only Yes gives true; No or Cancel queued for a yes/no question both count as false.
    return next(text) == Answer::Yes;
}

Prompts::Answer PromptsDouble::questionYesNoCancel(const QString &text, const QString &title)
{
    shown.append({QStringLiteral("question"), title, text});
    return next(text);
}

void PromptsDouble::answer(std::initializer_list<Answer> answers)
{
    for (Answer a : answers)
        m_answers.append(a);
}

QStringList PromptsDouble::texts() const
{
    QStringList list;
    for (const Shown &s : shown)
        list.append(s.text);
    return list;
}
