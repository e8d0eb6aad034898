#pragma once

#include <QString>
#include <stdexcept>

// Typed text that is not what the field expects (an amount, a date); the message is the
// one shown to the user.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
