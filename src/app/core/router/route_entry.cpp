#include "core/router/route_entry.h"

#include "core/router/shell_navigation.h"
#include "core/view_model/page_controller.h"

RouteEntry::RouteEntry(RouteMatch match, QUrl pageSource)
    : match_(std::move(match)), pageSource_(std::move(pageSource))
{
}

RouteEntry::~RouteEntry() = default;

void RouteEntry::release()
{
    if (!page_) {
        deleteLater();
        return;
    }
    // The view hides a page it pops but keeps it as long as it lives itself (Qt 6.4's StackView
    // deletes only the pages it clears), so the entry ends the page. Later, not now: the pop may
    // come from one of the page's own handlers.
    connect(page_, &QObject::destroyed, this, &QObject::deleteLater);
    page_->deleteLater();
}

std::unique_ptr<RouteEntry> RouteEntry::create(RouteMatch match, const RoutePage& page,
                                               std::unique_ptr<ShellNavigation> shell)
{
    std::unique_ptr<RouteEntry> entry(new RouteEntry(std::move(match), page.source));
    if (shell) {
        entry->shell_ = shell.release();
        entry->shell_->setParent(entry.get());
    }
    if (page.createController) {
        entry->controller_ = page.createController(*entry).release();
        entry->controller_->setParent(entry.get());
        entry->pageProperties_.insert(QStringLiteral("controller"), QVariant::fromValue(entry->controller_));
    }
    if (page.properties) {
        entry->pageProperties_.insert(page.properties(*entry));
    }
    return entry;
}
