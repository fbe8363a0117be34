/*
 * Passes two choices through a `QVariantList` into a QML window, which reads their parts back as
 * properties the test can compare. One choice is fully filled, the other has no value, key or
 * icon.
 */
#include "core/view_model/choice.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QTest>
#include <QVariantList>

// The option lists of editor models reach QML as lists of Choice values.
class ChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void qmlReadsEveryPartOfAChoice()
    {
        const QVariantList choices{
            QVariant::fromValue(Choice{QString(), QStringLiteral("不属于项目"), {}, {}}),
            QVariant::fromValue(Choice{2, QStringLiteral("高"), QStringLiteral("high"), QStringLiteral("flag")}),
        };
        QmlHarness harness;
        // The page declares `choices` as required, so it must be supplied before loading.
        harness.engine().setInitialProperties({{QStringLiteral("choices"), choices}});
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                required property var choices
                readonly property var second: choices[1]
                readonly property string parts: [second.value, second.label, second.key, second.icon].join("|")
                readonly property bool firstHasNoKey: !choices[0].key && !choices[0].icon
            })"));
        QObject* page = harness.window();
        QCOMPARE(page->property("parts").toString(), QStringLiteral("2|高|high|flag"));
        // An empty key or icon must be falsy in QML, so that pages can test for it with a plain
        // `!`.
        QVERIFY(page->property("firstHasNoKey").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(ChoiceTest)
#include "choice_test.moc"
