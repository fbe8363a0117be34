#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Ordered name/value pairs of a query string or a form body.
using FormFields = QList<std::pair<QString, QString>>;

// "name=value&..." in the given order, every name and value percent-encoded as UTF-8 with only
// the unreserved characters (A-Z a-z 0-9 - . _ ~) left as they are. QUrlQuery would leave "+",
// which a form decoder reads as a space, so a token or code containing one would arrive changed.
QByteArray encodeFormFields(const FormFields& fields);
