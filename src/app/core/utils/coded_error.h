#pragma once

#include <QString>

#include <stdexcept>

// A failure named by one stable English snake_case code. The text form is "<kind>(<code>)" and
// never carries a token, a code of the authorization server or an address.
class CodedError : public std::runtime_error {
public:
    const QString& code() const { return code_; }

protected:
    CodedError(const char* kind, QString code)
        : std::runtime_error(QStringLiteral("%1(%2)").arg(QLatin1String(kind), code).toStdString())
        , code_(std::move(code))
    {
    }

private:
    QString code_;
};
