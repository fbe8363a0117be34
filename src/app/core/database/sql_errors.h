#pragma once

#include <QString>

#include <stdexcept>

// Failures of the record layer itself. SQLite's own failures (constraints, I/O, a locked file)
// arrive as SQLite::Exception and are passed on unchanged.

// A companion refused before any SQL runs: a required value missing on insert, or NULL in a slot
// whose column is NOT NULL. The message names the companion and every faulty field.
class InvalidDataError : public std::invalid_argument {
public:
    explicit InvalidDataError(const QString& message)
        : std::invalid_argument(message.toStdString()), message_(message) {}

    const QString& message() const { return message_; }

private:
    QString message_;
};

// A stored row that breaks its table's declaration: NULL read from a NOT NULL column.
class UnexpectedNullError : public std::runtime_error {
public:
    explicit UnexpectedNullError(const QString& column)
        : std::runtime_error(QStringLiteral("Unexpected NULL in the NOT NULL column %1.").arg(column).toStdString())
        , column_(column) {}

    const QString& column() const { return column_; }

private:
    QString column_;
};
