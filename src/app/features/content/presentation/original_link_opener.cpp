/*
 * Hands a link to the platform's URL opener once `original_link::openableUrl` has accepted it.
 * `canOpen` applies the same check but does not look whether an opener exists.
 */
#include "features/content/presentation/original_link_opener.h"

#include "core/platform/plugin_registry.h"
#include "features/content/presentation/original_link.h"

#include <QQmlEngine>

OriginalLinkOpener::OriginalLinkOpener(PluginRegistry& plugins, QObject* parent) : QObject(parent), plugins_(&plugins)
{
}

OriginalLinkOpener* OriginalLinkOpener::create(QQmlEngine* engine, QJSEngine*)
{
    // No parent is set: the QML engine takes ownership of a singleton returned by `create`.
    return new OriginalLinkOpener(PluginRegistry::of(*engine));
}

bool OriginalLinkOpener::canOpen(const QString& link)
{
    return original_link::openableUrl(link).has_value();
}

bool OriginalLinkOpener::open(const QString& link)
{
    const std::optional<QUrl> url = original_link::openableUrl(link);
    // The QPointer turns null when the registry is destroyed, so a late call just returns false.
    UrlOpener* opener = plugins_ ? plugins_->urlOpener() : nullptr;
    return url && opener && opener->openUrl(*url);
}
