#pragma once

#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class QObject;
class RouteEntry;

// How one route is shown: the page's QML document, the view model made for each visit of the
// route (none for pages without one) and the page's initial properties, read from the entry once
// its view model exists.
struct RoutePage {
    using ViewModelFactory = std::function<std::unique_ptr<QObject>(RouteEntry& entry)>;
    using Properties = std::function<QVariantMap(const RouteEntry& entry)>;

    QUrl source;
    ViewModelFactory createViewModel;
    Properties properties;
};
