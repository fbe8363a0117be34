/*
 * Joins the encoded pairs with "&"; the pair "a", "x+y&z" becomes "a=x%2By%26z", so separators
 * inside a value never split it.
 */
#include "core/utils/form_encoding.h"

#include <QUrl>

QByteArray encodeFormFields(const FormFields& fields)
{
    QByteArray encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.isEmpty()) {
            encoded += '&';
        }
        encoded += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return encoded;
}
