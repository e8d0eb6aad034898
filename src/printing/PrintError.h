#pragma once

#include <QString>
#include <stdexcept>

// A print, PDF or spreadsheet that could not be produced; the message is for the user.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
