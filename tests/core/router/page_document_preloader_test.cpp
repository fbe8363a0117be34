/*
 * Loads a QML window holding a preloader with three document addresses, the second of which leads
 * nowhere. The test switches the preloader on and reads its progress from the QQmlComponent
 * children it gathers.
 */
#include "core/router/page_document_preloader.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQmlComponent>
#include <QTest>

namespace {

const QByteArray preloaderWindow = R"(
    import QtQuick
    import Corvadi
    Window {
        id: window
        width: 200; height: 200
        PageDocumentPreloader {
            objectName: "preloader"
            documents: ["qrc:/Corvadi/core/router/NotFoundPage.qml", "qrc:/Corvadi/no/such/Page.qml",
                        "qrc:/Corvadi/core/router/RouteStackView.qml"]
            window: window
        }
    })";

// Direct children only, in the order they were added, so an index here matches the position in
// `documents`.
QList<QQmlComponent*> compiled(const QObject& preloader)
{
    return preloader.findChildren<QQmlComponent*>(Qt::FindDirectChildrenOnly);
}

} // namespace

// The documents compile one after another in the background, from the frame after the preloader
// became active; one that does not compile stops neither the others nor the page with a warning.
class PageDocumentPreloaderTest : public QObject {
    Q_OBJECT

private slots:
    void compilesEachDocumentAfterTheNextFrameOnceActive()
    {
        QmlHarness harness;
        QVERIFY(harness.load(preloaderWindow));
        QVERIFY(harness.show());
        auto* preloader = harness.find<PageDocumentPreloader>(QStringLiteral("preloader"));
        QVERIFY(preloader);
        // Gives the shown window time to draw frames, so an empty list means that the inactive
        // preloader ignores them.
        QTest::qWait(50);
        QVERIFY(compiled(*preloader).isEmpty());

        preloader->setActive(true);
        // Activation by itself compiles nothing; the work has to wait for a frame.
        QVERIFY(compiled(*preloader).isEmpty());
        QTRY_COMPARE(compiled(*preloader).size(), 3);
        QTRY_VERIFY(!compiled(*preloader).constLast()->isLoading());
        const QList<QQmlComponent*> components = compiled(*preloader);
        QCOMPARE(components.at(0)->status(), QQmlComponent::Ready);
        QCOMPARE(components.at(1)->status(), QQmlComponent::Error);
        QCOMPARE(components.at(2)->status(), QQmlComponent::Ready);

        // Switching off and on again must not compile the documents a second time, so the count
        // stays 3 and does not become 6.
        preloader->setActive(false);
        preloader->setActive(true);
        QTest::qWait(50);
        QCOMPARE(compiled(*preloader).size(), 3);
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(PageDocumentPreloaderTest)
#include "page_document_preloader_test.moc"
