#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The rules for the original link of a publication (the address of the published post), typed by
// the user or brought by an import or another device.
namespace original_link {

inline const QString invalidLinkMessage = QStringLiteral("请输入有效的 http/https 链接");

// The field error of a typed link, or an empty text when it is acceptable: blank is acceptable,
// anything else must be an address whose scheme, in any letter case, is http or https.
QString validationError(const QString& text);

// The address to open for a stored link: only an http or https address with a host. Any other
// link (another scheme, no scheme, unparsable) gives none and is shown as text only, so a stored
// value can never start a program or open a local file.
std::optional<QUrl> openableUrl(const QString& text);

} // namespace original_link
