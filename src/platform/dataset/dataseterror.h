#pragma once
#include <QString>
#include <stdexcept>

// A misuse of a dataset that the user can act on (a value that does not fit
// its field, a statement that lacks a field, editing what is never saved).
// The message is Greek and meant to be shown as it stands.
class DatasetError : public std::runtime_error {
public:
    explicit DatasetError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
