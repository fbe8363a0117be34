/*
 * Checks list models that expose gadget values to QML and report each new list as a small change
 * where they can. Short descriptions such as "a:Intro" are turned into rows, shown in a model, and
 * the model's signals are gathered into a text to compare with the expected one. The lazy variant
 * gets sources and a maker function instead of finished rows, and a counter shows when rows are
 * really made. Item model testers watch that the signals stay consistent with the contents.
 */
#include "core/view_model/gadget_list_model.h"
#include "core/view_model/lazy_gadget_list.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {

// A plain value type whose properties become the model's roles.
struct Take {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int minutes MEMBER minutes CONSTANT)

public:
    QString id;
    QString title;
    int minutes = 0;

    // Compares all fields, so a changed title under the same id makes the row unequal while its
    // key stays the same.
    friend bool operator==(const Take&, const Take&) = default;
};

// "a:Intro b:Outro" is two takes, keyed a and b.
QList<Take> takes(const QString& description)
{
    // Empty parts are skipped, so an empty description gives an empty list. Every other word needs
    // a colon, since both halves are read without a check.
    QList<Take> list;
    for (const QString& word : description.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char(':'));
        list << Take{parts.at(0), parts.at(1), 5};
    }
    return list;
}

// Each delegate shows its row through a property role and through the whole value.
const QByteArray takesPage = R"(
    import QtQuick
    Window {
        width: 200; height: 200
        property QtObject takes
        ListView {
            objectName: "list"
            anchors.fill: parent
            model: takes
            delegate: Item {
                width: 200; height: 20
                property string shown: title + "/" + item.title + "/" + minutes
            }
        }
    })";

} // namespace

class GadgetListModelTest : public QObject {
    Q_OBJECT

private slots:
    void everyPropertyIsARoleBesideTheWholeValue()
    {
        GadgetList<Take> model(nullptr);
        // Attached before the first `show`, so it also checks the signals of the initial load and
        // reports a violation as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.show(takes(QStringLiteral("a:Intro b:Outro")));

        const QHash<int, QByteArray> roles = model.roleNames();
        QCOMPARE(roles.value(GadgetListModel::itemRole), QByteArray("item"));
        // Role numbers are looked up by name, so the test doesn't depend on how the model numbers
        // them.
        const int titleRole = roles.key(QByteArray("title"));
        const int minutesRole = roles.key(QByteArray("minutes"));
        QVERIFY(roles.values().contains(QByteArray("id")));
        // Three properties and the whole value make four roles; the default Qt role names are not
        // among them.
        QCOMPARE(roles.size(), 4);

        const QModelIndex second = model.index(1);
        QCOMPARE(model.data(second, titleRole), QVariant(QStringLiteral("Outro")));
        QCOMPARE(model.data(second, minutesRole), QVariant(5));
        QCOMPARE(model.data(second, GadgetListModel::itemRole).value<Take>(), model.items().at(1));
        QVERIFY(!model.data(second, Qt::DisplayRole).isValid());
        // Row 2 lies past the two rows, so its index is invalid and must yield no data.
        QVERIFY(!model.data(model.index(2), titleRole).isValid());
    }

    void qmlDelegatesReadTheRolesAndFollowAChangedRow()
    {
        // Declared before the harness and so destroyed after it: the page never holds a model that
        // is already gone.
        GadgetList<Take> model(nullptr);
        model.show(takes(QStringLiteral("a:Intro b:Outro")));
        QmlHarness harness;
        QVERIFY(harness.load(takesPage));
        harness.window()->setProperty("takes", QVariant::fromValue<QObject*>(&model));
        QVERIFY(harness.show());
        auto* list = harness.find<QQuickItem>(QStringLiteral("list"));
        const auto shownIn = [list](int row) {
            QQuickItem* delegate = nullptr;
            // Called by name through the meta-object, because `ListView` has no public C++ class.
            // It gives null while the row has no delegate yet.
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
            return delegate ? delegate->property("shown").toString() : QStringLiteral("<none>");
        };
        // Delegates are created only once the view is laid out, hence the wait here.
        QTRY_COMPARE(shownIn(1), QStringLiteral("Outro/Outro/5"));

        model.show(takes(QStringLiteral("a:Intro b:Credits")));
        // Checked without waiting: the change signal must update the existing delegate's bindings
        // during `show` itself, both for the property role and for the whole value.
        QCOMPARE(shownIn(1), QStringLiteral("Credits/Credits/5"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // Each new list is told as the narrowest true change: a single row where only one differs; in
    // place, rows changed where both lists have one and the rest inserted or removed.
    void aNewListIsToldAsItsNarrowestChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("inPlace");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the same list") << "a:A b:B c:C" << "a:A b:B c:C" << false << "none";
        QTest::newRow("one row edited") << "a:A b:B c:C" << "a:A b:Bee c:C" << false << "changed 1";
        QTest::newRow("one row appended") << "a:A b:B" << "a:A b:B c:C" << false << "inserted 2";
        QTest::newRow("one row put first") << "a:A b:B" << "z:Z a:A b:B" << false << "inserted 0";
        // All three rows are equal, so any position would be a true answer; the expected one is
        // the end, after the rows that match from the front.
        QTest::newRow("a repeated row added") << "a:A a:A" << "a:A a:A a:A" << false << "inserted 2";
        QTest::newRow("one row removed") << "a:A b:B c:C" << "a:A c:C" << false << "removed 1";
        // Losing a single row is told as a removal even when it leaves the list empty; losing two
        // at once is a reset.
        QTest::newRow("the last row removed") << "a:A" << "" << false << "removed 0";
        QTest::newRow("the first load") << "" << "a:A b:B" << false << "reset";
        QTest::newRow("everything removed") << "a:A b:B" << "" << false << "reset";
        // The row at this place has another key, so it isn't an edit of b. Without in-place
        // replacement that means a reset; the in-place row further down gets "changed 1" for the
        // same lists.
        QTest::newRow("a row replaced by another") << "a:A b:B c:C" << "a:A x:B c:C" << false << "reset";
        QTest::newRow("two rows edited") << "a:A b:B c:C" << "a:Ay b:B c:Cee" << false << "reset";
        QTest::newRow("a row moved") << "a:A b:B c:C" << "b:B c:C a:A" << false << "reset";
        QTest::newRow("in place: one row edited") << "a:A b:B c:C" << "a:A b:Bee c:C" << true << "changed 1";
        QTest::newRow("in place: the first load") << "" << "a:A b:B" << true << "inserted 0";
        QTest::newRow("in place: everything removed") << "a:A b:B" << "" << true << "removed 0";
        QTest::newRow("in place: a row replaced by another") << "a:A b:B c:C" << "a:A x:B c:C" << true
                                                           << "changed 1";
        // Both lists have rows 0 and 1, which are told as changed; row 2 exists only in the new
        // list and is told as inserted.
        QTest::newRow("in place: another, longer list") << "a:A b:B" << "x:X y:Y z:Z" << true
                                                        << "changed 0,inserted 2";
        // Row 0 is equal in both and stays out of the change, row 1 is changed, and rows 2 and 3
        // are removed together, starting at 2.
        QTest::newRow("in place: another, shorter list") << "a:A b:B c:C d:D" << "a:A x:X" << true
                                                         << "changed 1,removed 2";
    }

    void aNewListIsToldAsItsNarrowestChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, inPlace);
        QFETCH(QString, expected);
        GadgetList<Take> model(nullptr, [](const Take& take) { return take.id; },
                               inPlace ? GadgetListModel::Replacement::inPlace : GadgetListModel::Replacement::reset);
        // Shown before the spies and the tester exist, so only the second `show` is recorded.
        model.show(takes(before));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counted(&model, &GadgetListModel::countChanged);

        model.show(takes(after));

        QStringList told;
        // Sums up each signal by its first row only, so "changed 0" may cover several rows.
        // `dataChanged` carries an index in argument 0, while the insert and remove signals carry
        // the parent there and the row number in argument 1.
        const auto rowsOf = [&told](const QString& name, const QSignalSpy& spy, int rowArgument) {
            for (const QList<QVariant>& arguments : spy) {
                const auto at = arguments.at(rowArgument);
                const int first = at.canConvert<QModelIndex>() ? at.toModelIndex().row() : at.toInt();
                told << QStringLiteral("%1 %2").arg(name).arg(first);
            }
        };
        // The text lists changes by kind in this fixed order, whatever order the signals came in.
        rowsOf(QStringLiteral("changed"), changed, 0);
        rowsOf(QStringLiteral("inserted"), inserted, 1);
        rowsOf(QStringLiteral("removed"), removed, 1);
        if (!reset.isEmpty()) {
            told << QStringLiteral("reset");
        }
        QCOMPARE(told.join(QLatin1Char(',')), expected == QLatin1String("none") ? QString() : expected);
        QCOMPARE(model.items(), takes(after));
        QCOMPARE(model.rowCount(), takes(after).size());
        // The count is announced once when the length differs and not at all otherwise, even if
        // rows changed.
        QCOMPARE(counted.size(), takes(before).size() == takes(after).size() ? 0 : 1);
    }
    // Rows are made from their sources only when read or compared, each once; a new list is told
    // as the same narrowest change as GadgetList's.
    void aLazyListMakesRowsOnlyWhenNeeded()
    {
        int made = 0;
        const auto titled = [&made](const QString& title) {
            // The title is copied because the model keeps the maker and calls it after `show` has
            // returned; the counter is shared by reference so that those later calls are counted.
            return [&made, title](const int& number) {
                ++made;
                // Only the row made from 3 depends on the title, so two lists from the same
                // numbers differ in row 2 alone.
                return Take{QString::number(number), number == 3 ? title : QStringLiteral("Take"), number};
            };
        };
        LazyGadgetList<Take, int> model(nullptr);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy counted(&model, &GadgetListModel::countChanged);

        model.show({1, 2, 3, 4}, titled(QStringLiteral("Intro")));
        // A load into an empty model needs no comparison, so nothing is made yet.
        QCOMPARE(made, 0);
        QCOMPARE(reset.size(), 1);
        QCOMPARE(counted.size(), 1);
        const int titleRole = model.roleNames().key(QByteArray("title"));
        QCOMPARE(model.data(model.index(2), titleRole), QVariant(QStringLiteral("Intro")));
        QCOMPARE(model.data(model.index(2), GadgetListModel::itemRole).value<Take>().minutes, 3);
        // Two reads of the same row through different roles make it just once.
        QCOMPARE(made, 1);

        made = 0;
        model.show({1, 2, 3, 4}, titled(QStringLiteral("Outro")));
        QCOMPARE(reset.size(), 1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.constFirst().at(0).toModelIndex().row(), 2);
        // The held rows 1, 2 and 4 and all four new ones; the held row 3 was made before.
        QCOMPARE(made, 7);
        QCOMPARE(model.data(model.index(2), titleRole), QVariant(QStringLiteral("Outro")));
        // The new row made for the comparison is kept, so reading it makes nothing more.
        QCOMPARE(made, 7);
        QCOMPARE(model.items().size(), 4);
    }
};

CORVADI_TEST(GadgetListModelTest)
#include "gadget_list_model_test.moc"
