#pragma once

#include "features/content/model/content_item.h"
#include "features/content/model/platform_publication_input.h"
#include "features/content/presentation/publication_editor_state.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class Clock;
class ConfirmationHost;

// The publication editors of the content item's page, one per platform in the canonical order
// (douyin, xiaohongshu, wechat channels, bilibili). The page's controller owns one, fills it when
// it fills its form from an item, and at save time checks the links and takes the inputs:
//
//     const bool linksValid = publications_.validateLinks();   // with the other fields' checks
//     if (!formValid || !linksValid) return false;            // the fields show their errors
//     const QList<PlatformPublicationInput> wanted = publications_.inputs();
//     if (wanted.isEmpty()) { /* "至少启用一个发布平台。" */ }
//
// QML shows it with `PlatformPublicationEditors { editors: controller.publications }` inside the
// page's "发布" section. It never saves anything itself.
class PublicationEditors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The content item page's controller owns its publication editors.")
    // The four PublicationEditorState objects, in the canonical order.
    Q_PROPERTY(QList<QObject*> editors READ editorObjects CONSTANT)

public:
    // Each editor asks through `confirmation` before it switches off protected data.
    PublicationEditors(ConfirmationHost& confirmation, std::shared_ptr<Clock> clock, QObject* parent = nullptr);

    QList<QObject*> editorObjects() const;
    PublicationEditorState& editor(ContentPlatform platform) const;

    // Each platform shows the item's first publication of that platform; a platform without one
    // is switched off and planned, with no times and no link.
    void fill(const ContentItem& item);
    // Checks the link of every switched-on platform and shows its error; a switched-off platform
    // shows none. True when every checked link is acceptable.
    bool validateLinks();
    // One input per switched-on platform, in the canonical order.
    QList<PlatformPublicationInput> inputs() const;

private:
    QList<PublicationEditorState*> editors_;
};
