#pragma once

#include <QString>
#include <QVariant>

#include <stdexcept>

// The domain's failure types. Messages are English and stable: callers and tests match on them,
// and only page code turns them into the Chinese texts a user sees. No message ever carries a
// token, code or other secret.

// A failure that is its message. The domain's own failures below carry English messages; the
// recording mode's and AI generation's carry the Chinese sentence the page shows as it is.
class MessageError : public std::runtime_error {
public:
    explicit MessageError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

class StateError : public MessageError {
public:
    using MessageError::MessageError;
};

class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const QString& name, const QString& message, const QVariant& value = {})
        : std::invalid_argument(message.toStdString()), name_(name), message_(message), value_(value) {}

    const QString& name() const { return name_; }
    const QString& message() const { return message_; }
    // The rejected value; invalid when the caller gave none.
    const QVariant& value() const { return value_; }

private:
    QString name_;
    QString message_;
    QVariant value_;
};

class RangeError : public std::out_of_range {
public:
    explicit RangeError(const QString& message)
        : std::out_of_range(message.toStdString()), message_(message) {}
    RangeError(const QString& name, const QString& message, const QVariant& value)
        : std::out_of_range(message.toStdString()), name_(name), message_(message), value_(value) {}

    // The argument out of range; empty when the thrower named none.
    const QString& name() const { return name_; }
    const QString& message() const { return message_; }
    // The rejected value; invalid when the thrower gave none.
    const QVariant& value() const { return value_; }

private:
    QString name_;
    QString message_;
    QVariant value_;
};
