#pragma once

#include <QString>
#include <stdexcept>

// A receipt printer that cannot be reached or set up; the message is for the user.
class PosPrinterError : public std::runtime_error {
public:
    explicit PosPrinterError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};
