#pragma once

#include <QCoro/QCoroTask>

class QQmlApplicationEngine;
class QQuickWindow;

// Opens the import preview over the shown page the way a page does, for a picture of it: a sample
// manuscript parsed and shown in create mode, or merged into the signed-in user's first content
// item. The preview stays open; false when there is no item to merge into.
[[nodiscard]] QCoro::Task<bool> openImportPreview(QQmlApplicationEngine& engine, QQuickWindow& window, bool merge);
