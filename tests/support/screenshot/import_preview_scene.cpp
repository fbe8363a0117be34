/*
 * Parses a built-in manuscript and lays the import preview over the window's current page. The
 * content host ties the parts together: it gets a creation callback that refuses, a QML flow is
 * created around it, and a detached coroutine hands it the parse result, the projects and, when
 * merging, the first content item. The caller gets true once that coroutine has been started.
 */
#include "import_preview_scene.h"

#include "app.h"
#include "core/utils/detached_task.h"
#include "features/content/ingestion/presentation/content_import_host.h"
#include "features/content/ingestion/service/content_import_parser.h"
#include "features/content/ingestion/service/content_ingestion_service.h"
#include "features/content/repository/content_repository.h"
#include "features/projects/repository/project_repository.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Structured, with a first heading that is no label and a stray paragraph, so the hints show.
const QString sampleManuscript = QStringLiteral(
    "# 早起的第一小时：我用三十天测试了五种晨间习惯，结果和想象的完全不一样\n"
    "先说结论：真正改变我的不是早起本身。\n\n"
    "副标题：一个普通上班族的晨间实验\n"
    "Hook：你每天醒来的第一件事，决定了接下来十个小时的状态。\n"
    "口播稿：\n"
    "第一周，我把闹钟调到了五点半。\n\n"
    "第二周，我开始记录每天早上的第一个念头。\n"
    "画面方案：清晨窗边的延时摄影，手写笔记特写。\n"
    "封面标题：早起30天\n"
    "话题：#早起 #效率，#晨间习惯；自我管理\n"
    "备注：素材在周三前整理完。\n");

// The unreachable co_return makes this a coroutine, so the exception travels in the returned task
// instead of leaving the call itself.
QCoro::Task<ContentIngestionResult> refuseCreation(ContentDraft)
{
    throw std::runtime_error("The picture's preview creates nothing.");
    co_return {};
}

} // namespace

QCoro::Task<bool> openImportPreview(QQmlApplicationEngine& engine, QQuickWindow& window, bool merge)
{
    ServiceRegistry& services = AppBootstrap::of(&engine).services();
    std::optional<ContentItem> existing;
    if (merge) {
        const QList<ContentItem> items = co_await services.get<ContentRepository>().getAll();
        // Leaves before any host or item is made, so a failed merge adds nothing to the window.
        if (items.isEmpty()) {
            co_return false;
        }
        existing = items.constFirst();
    }
    const QList<Project> projects = co_await services.get<ProjectRepository>().getAll();
    auto* host = new ContentImportHost(refuseCreation, AppBootstrap::of(&engine).environment().clock,
                                       [](const QString&) {}, &window);
    QQmlComponent flow(&engine);
    flow.setData("import Corvadi\nContentImportFlow {}", QUrl());
    auto* item = qobject_cast<QQuickItem*>(flow.createWithInitialProperties({{"host", QVariant::fromValue(host)}}));
    // The QObject parent owns the item; the visual parent is what gets it drawn.
    item->setParent(&window);
    item->setParentItem(window.contentItem());
    // Everything comes in as parameters, which the coroutine frame keeps; captures would die with
    // the temporary lambda.
    startDetached([](ContentImportHost* shown, ContentImportParseResult parsed, QList<Project> choices,
                     std::optional<ContentItem> into) -> QCoro::Task<> {
        auto previewing = shown->preview(std::move(parsed), std::move(choices), std::move(into));
        co_await std::move(previewing);
    }(host, services.get<ContentImportParser>().parse(sampleManuscript), projects, existing));
    co_return true;
}
