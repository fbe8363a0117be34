#pragma once

#include "core/config/app_endpoints.h"
#include "core/view_model/page_controller.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QUrl;

// The integrations area's logic: the remote MCP address of the build's environment (none in an
// unconfigured build, which leaves copying and the guide unavailable), opening the ChatGPT web site
// and copying the address. A browser that refuses the site says so in an ordinary notice; an opener
// that fails outright shows `openFailedNotice` as a problem; a copy is confirmed.
class OstrelMcpSettingsSectionController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings page makes its sections' controllers.")
    Q_PROPERTY(bool hasEndpoint READ hasEndpoint CONSTANT)
    Q_PROPERTY(QString endpoint READ endpoint CONSTANT)

public:
    // True when the platform accepted the address.
    using OpenUrl = std::function<bool(const QUrl&)>;
    using CopyText = std::function<void(const QString&)>;

    static inline const QString chatGptUrl = QStringLiteral("https://chatgpt.com/");
    static inline const QString refusedNotice = QStringLiteral("无法打开 ChatGPT，请在浏览器中访问 chatgpt.com。");
    static inline const QString openFailedNotice = QStringLiteral("打开 ChatGPT 失败，请在浏览器中访问 chatgpt.com。");
    static inline const QString copiedNotice = QStringLiteral("MCP 地址已复制。");
    static inline const QString copyFailedNotice = QStringLiteral("复制失败，请手动选择地址。");

    OstrelMcpSettingsSectionController(AppEnv env, OpenUrl openUrl, CopyText copyText, QObject* parent = nullptr);

    bool hasEndpoint() const { return !endpoint_.isEmpty(); }
    const QString& endpoint() const { return endpoint_; }

    Q_INVOKABLE void openChatGpt();
    Q_INVOKABLE void copyEndpoint();

private:
    [[nodiscard]] QCoro::Task<QString> open();
    [[nodiscard]] QCoro::Task<QString> copy();

    QString endpoint_;
    OpenUrl openUrl_;
    CopyText copyText_;
};
