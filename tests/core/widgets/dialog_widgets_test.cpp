/*
 * Checks the dialog, picker, menu and input widgets by loading small QML windows into a QmlHarness
 * and driving them with real key and mouse events, and checks the trimming and calendar logic
 * directly in C++. Widgets are found by objectName, and their state is read through properties and
 * signals by name, because the QML types have no C++ class here. A typical test loads a window,
 * shows it, waits until the popup is opened, sends input and then checks the result and that QML
 * gave no warnings. Conditions that may settle later, such as closing or layout, are polled, while
 * signals caused by input are checked at once.
 */
#include "core/widgets/month_calendar.h"
#include "core/widgets/typing_limit.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {

// Mouse events take window coordinates, so the centre is mapped from the item's own coordinates to
// the scene and rounded to whole pixels.
QPoint centreOf(const QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// A form dialog with two fields, opened at once, in a window of the given width.
QByteArray formDialog(int width)
{
    // The window width is spliced between two raw strings, so one form serves the compact and the
    // regular layouts. No handler is attached to the primary action, so nothing in this form
    // closes the dialog when it triggers.
    return QByteArray(R"(
        import QtQuick
        import Corvadi
        Window {
            width: )") + QByteArray::number(width) + R"(; height: 600
            AppDialog {
                objectName: "dialog"
                title: "新建任务"
                primaryText: "创建"
                Component.onCompleted: open()
                AppTextField { objectName: "first"; width: parent.width; label: "任务名称"; focus: true }
                AppTextArea { objectName: "second"; width: parent.width; label: "简短备注（可选）" }
                AppCheckBox { objectName: "third"; text: "完成" }
            }
        })";
}

// The field and the area share the limit of 5, so the same test steps and expected texts serve
// both.
const QByteArray limitedFields = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 600; height: 400
        Column {
            width: 400
            AppTextField { objectName: "field"; width: 400; lengthLimit: 5 }
            AppTextArea { objectName: "area"; width: 400; lengthLimit: 5 }
        }
    })";

// The area is narrow so that a long text has to wrap. The line limits and the text are set by the
// test.
const QByteArray narrowArea = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 600; height: 400
        AppTextArea { objectName: "area"; width: 200 }
    })";

// The third label is far too long for a width of 200, to force eliding. The first box writes the
// chosen value back as an owner would; the disabled one has no handler, so its signal is watched
// with a spy.
const QByteArray comboBoxes = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 600; height: 400
        property var entries: [{ label: "不属于项目", value: "" },
                               { label: "短视频", value: "p1" },
                               { label: "一个名字非常非常非常非常非常非常非常非常长的项目", value: "p2" }]
        Column {
            AppComboBox {
                objectName: "combo"; width: 200; label: "所属项目"; model: entries; value: "p1"
                onChosen: (chosen) => value = chosen
            }
            AppComboBox { objectName: "disabled"; width: 200; label: "所属项目"; model: entries; value: ""; enabled: false }
        }
    })";

// `pickedDate` starts as "none", which is no date, so a picker that closed without picking can be
// told from one that picked.
const QByteArray datePicker = R"(
    import QtQuick
    import Corvadi
    Window {
        width: 600; height: 700
        property string pickedDate: "none"
        AppDatePicker {
            objectName: "picker"
            minimumDate: "2020-01-01"; maximumDate: "2100-01-01"
            onPicked: (date) => pickedDate = date
        }
    })";

// Returns a plain QObject because a Qt Quick popup is not an item itself; only its content is.
QObject* dialogIn(QmlHarness& harness, const char* name = "dialog")
{
    return harness.find<QObject>(QString::fromLatin1(name));
}

// Opens the date picker on that day and waits for the frame that lays out its new day cells.
void openAndLayOut(QmlHarness& harness, QObject* picker, const QString& day)
{
    // The spy is created before the picker opens, so that a frame swapped early is not missed.
    QSignalSpy swapped(harness.window(), &QQuickWindow::frameSwapped);
    // A QML function with untyped parameters takes them as QVariant, hence the wrapped argument.
    QVERIFY(QMetaObject::invokeMethod(picker, "openOn", Q_ARG(QVariant, day)));
    QVERIFY(swapped.wait());
}

} // namespace

class DialogWidgetsTest : public QObject {
    Q_OBJECT

private slots:
    // The limit is 5 in each row, and a cursor of -1 means that no edit is expected. The rows show
    // that a text may be as long as the limit or as the text before it, whichever is longer.
    // "abcd" to "abXYZcd" has 7 characters, so two of the three inserted ones go, leaving "abXcd"
    // with the cursor after the X at 3.
    void typingLimitTrimsOnlyWhatTypingAdds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("cursor");
        QTest::newRow("within the limit") << "abc" << "abcd" << "abcd" << -1;
        QTest::newRow("typed past the limit") << "abcde" << "abcdef" << "abcde" << 5;
        QTest::newRow("pasted into the middle") << "abcd" << "abXYZcd" << "abXcd" << 3;
        QTest::newRow("a longer value shrinks") << "abcdefgh" << "abcdefg" << "abcdefg" << -1;
        QTest::newRow("a longer value cannot grow") << "abcdefgh" << "abcdefghi" << "abcdefgh" << 8;
        // Here "bcd" is replaced by "XYZW", which makes 9 characters. The earlier text had 8, so
        // one inserted character goes: "aXYZefgh", with the cursor at 4, behind the Z. The tail
        // "efgh" was not typed and stays.
        QTest::newRow("replacing a selection of a longer value") << "abcdefgh" << "aXYZWefgh" << "aXYZefgh" << 4;
        // Comparing the texts cannot tell which "a" was typed; the row pins the outcome to five
        // characters with the cursor at the end.
        QTest::newRow("repeated characters") << "aaaaa" << "aaaaaa" << "aaaaa" << 5;
    }

    void typingLimitTrimsOnlyWhatTypingAdds()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, kept);
        QFETCH(int, cursor);
        const auto edit = typing_limit::trimmed(before, after, 5);
        // Without an edit there is no text to compare, so `kept` is not looked at in these rows.
        if (cursor < 0) {
            QVERIFY(!edit);
        } else {
            QVERIFY(edit);
            QCOMPARE(edit->text, kept);
            QCOMPARE(edit->cursorPosition, cursor);
        }
    }

    void lengthLimitStopsTypingButKeepsAProgramValue_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::newRow("text field") << "field" << "field";
        // The area's value is set on the outer item, while the cursor and the keyboard focus
        // belong to the editor inside it. The text field is both at once.
        QTest::newRow("text area") << "area" << "areaInput";
    }

    void lengthLimitStopsTypingButKeepsAProgramValue()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QmlHarness harness;
        QVERIFY(harness.load(limitedFields));
        QVERIFY(harness.show());
        auto* owner = harness.find<QQuickItem>(field);
        auto* editor = harness.find<QQuickItem>(input);

        // A value from elsewhere, longer than the limit, shows whole, from its start.
        const QString longTitle = QStringLiteral("一个来自云端的很长的标题");
        // The title has 12 characters against a limit of 5. Setting it by program must not run
        // into the trimming meant for typing.
        owner->setProperty("text", longTitle);
        QCOMPARE(owner->property("text").toString(), longTitle);
        QCOMPARE(editor->property("cursorPosition").toInt(), 0);

        // Typing cannot lengthen it; deleting still works.
        editor->forceActiveFocus();
        // The cursor stood at the start, where Backspace would have nothing to delete, so it is
        // moved behind the last character.
        editor->setProperty("cursorPosition", longTitle.size());
        typeText(harness.window(), QStringLiteral("x"));
        QCOMPARE(owner->property("text").toString(), longTitle);
        QTest::keyClick(harness.window(), Qt::Key_Backspace);
        // The remaining 11 characters are still over the limit, so the deletion must not cut the
        // text down to 5.
        QCOMPARE(owner->property("text").toString(), longTitle.chopped(1));

        // Typing into a short value stops at the limit.
        owner->setProperty("text", QString());
        typeText(harness.window(), QStringLiteral("abcdefg"));
        QCOMPARE(owner->property("text").toString(), QStringLiteral("abcde"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A text that wraps makes its area taller, up to the maximum; a one-line area is no exception.
    void textAreaGrowsWithItsWrappedLines_data()
    {
        QTest::addColumn<int>("minimumLines");
        QTest::addColumn<int>("maximumLines");
        QTest::addColumn<bool>("showsAll");
        QTest::newRow("from one line") << 1 << 8 << true;
        QTest::newRow("from two lines") << 2 << 8 << true;
        // The text needs more than the two lines allowed here, so the area stops at the height of
        // two lines instead of the height of its text.
        QTest::newRow("beyond the maximum") << 1 << 2 << false;
    }

    void textAreaGrowsWithItsWrappedLines()
    {
        QFETCH(int, minimumLines);
        QFETCH(int, maximumLines);
        QFETCH(bool, showsAll);
        QmlHarness harness;
        QVERIFY(harness.load(narrowArea));
        QVERIFY(harness.show());
        auto* area = harness.find<QQuickItem>(QStringLiteral("area"));
        area->setProperty("minimumLines", minimumLines);
        area->setProperty("maximumLines", maximumLines);
        area->setProperty("text", QStringLiteral("六分钟的老街区午后：修车摊、裁缝铺和一碗馄饨，再加一段夜市的预告，"
                                                 "和一句没有空格也要在行尾折开的很长的中文标题"));
        const qreal lineHeight = area->property("lineHeight").toReal();
        const qreal textHeight = harness.find<QQuickItem>(QStringLiteral("areaInput"))->property("contentHeight").toReal();
        // Makes sure that the text really wraps with the fonts at hand. On a single line the
        // growth below would not be tested.
        QVERIFY(textHeight >= 2 * lineHeight);
        // The expected height is the whole text's, or the line maximum times the line height once
        // the text is taller. It is polled because the new limits and text may take a layout pass
        // to show.
        QTRY_COMPARE(area->property("textHeight").toReal(), showsAll ? textHeight : maximumLines * lineHeight);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void dialogKeepsItsMarginsFromTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("side");
        // The margin is 16 in the compact window and 40 in the regular ones. At 500 the dialog
        // gets 500 - 32 = 468; at 720 there would be room for 640, but it stays at its full 528,
        // as it does at 1300.
        QTest::newRow("compact") << 500 << qreal(16);
        QTest::newRow("regular, narrow") << 720 << qreal(40);
        QTest::newRow("regular, wide") << 1300 << qreal(40);
    }

    void dialogKeepsItsMarginsFromTheWindow()
    {
        QFETCH(int, width);
        QFETCH(qreal, side);
        QmlHarness harness;
        QVERIFY(harness.load(formDialog(width)));
        QVERIFY(harness.show());
        QObject* dialog = dialogIn(harness);
        QTRY_VERIFY(dialog->property("opened").toBool());
        const qreal dialogWidth = dialog->property("width").toReal();
        QCOMPARE(dialog->property("leftMargin").toReal(), side);
        // The type is given explicitly because the two arguments are an int and a qreal, from
        // which std::min cannot deduce one type.
        QCOMPARE(dialogWidth, std::min<qreal>(480 + 48, width - 2 * side));
        QVERIFY(dialog->property("x").toReal() >= side);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void dialogClosesWithoutResult_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("tap outside") << "outside";
        QTest::newRow("cancel") << "cancel";
    }

    void dialogClosesWithoutResult()
    {
        QFETCH(QString, how);
        QmlHarness harness;
        QVERIFY(harness.load(formDialog(900)));
        QVERIFY(harness.show());
        QObject* dialog = dialogIn(harness);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The string form of the signal is needed because the dialog is known here only as a
        // QObject. The spies start after the opening, so they count just what the input below
        // causes.
        QSignalSpy rejected(dialog, SIGNAL(rejected()));
        QSignalSpy primary(dialog, SIGNAL(primaryTriggered()));

        if (how == u"escape") {
            QTest::keyClick(harness.window(), Qt::Key_Escape);
        } else if (how == u"outside") {
            // The point lies 5 pixels from the window's edge, inside the 40 pixel margin that a
            // dialog keeps at this width, so it cannot hit the dialog.
            QTest::mouseClick(harness.window(), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            click(harness.find<QQuickItem>(QStringLiteral("dialogCancel")));
        }
        // Exactly one rejection is expected for each way out, and it has to be there when the
        // event returns. Becoming invisible may take longer and is polled.
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(primary.count(), 0);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void enterTriggersThePrimaryActionAndTabWalksTheFields()
    {
        QmlHarness harness;
        QVERIFY(harness.load(formDialog(900)));
        QVERIFY(harness.show());
        QObject* dialog = dialogIn(harness);
        QTRY_VERIFY(dialog->property("opened").toBool());
        auto* first = harness.find<QQuickItem>(QStringLiteral("first"));
        QTRY_VERIFY(first->hasActiveFocus());

        QTest::keyClick(harness.window(), Qt::Key_Tab);
        // The focus goes to the editor inside the area, not to the area item itself.
        QVERIFY(harness.find<QQuickItem>(QStringLiteral("secondInput"))->hasActiveFocus());
        // Tab has to leave the multi-line editor as well, where the key could otherwise be taken
        // as text.
        QTest::keyClick(harness.window(), Qt::Key_Tab);
        QVERIFY(harness.find<QQuickItem>(QStringLiteral("third"))->hasActiveFocus());
        QTest::keyClick(harness.window(), Qt::Key_Backtab);
        QVERIFY(harness.find<QQuickItem>(QStringLiteral("secondInput"))->hasActiveFocus());

        // The focus is in the multi-line area at this point, where Return belongs to the text, so
        // it goes back to the single-line field first.
        first->forceActiveFocus();
        QSignalSpy primary(dialog, SIGNAL(primaryTriggered()));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        QCOMPARE(primary.count(), 1);
        // The owner decides when it closes.
        QVERIFY(dialog->property("visible").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void confirmDialogAnswers_data()
    {
        QTest::addColumn<QString>("how");
        // The value that `answered` has to carry. Confirming and refusing use the same signal, so
        // the argument alone tells them apart.
        QTest::addColumn<bool>("yes");
        QTest::newRow("confirm") << "confirm" << true;
        QTest::newRow("enter") << "enter" << true;
        QTest::newRow("cancel") << "cancel" << false;
        QTest::newRow("escape") << "escape" << false;
    }

    void confirmDialogAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                width: 600; height: 400
                AppConfirmDialog {
                    objectName: "dialog"
                    title: "删除任务？"
                    message: "“<b>剪辑</b>”将从本地工作台中删除。"
                    confirmText: "删除"
                    destructive: true
                    Component.onCompleted: open()
                }
            })"));
        QVERIFY(harness.show());
        QObject* dialog = dialogIn(harness);
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The message holds a "<b>" on purpose. With plain text it appears as typed, so a name
        // containing markup cannot change how the question looks.
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("confirmMessage"))->property("textFormat").toInt(),
                 int(Qt::PlainText));
        QSignalSpy answered(dialog, SIGNAL(answered(bool)));

        if (how == u"confirm") {
            click(harness.find<QQuickItem>(QStringLiteral("dialogPrimary")));
        } else if (how == u"enter") {
            QTest::keyClick(harness.window(), Qt::Key_Return);
        } else if (how == u"cancel") {
            click(harness.find<QQuickItem>(QStringLiteral("dialogCancel")));
        } else {
            QTest::keyClick(harness.window(), Qt::Key_Escape);
        }
        // One answer for each dialog: closing after the button or key must not add a second one,
        // such as a refusal after a confirmation.
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toBool(), yes);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // The control that opened a dialog, a picker or a menu has the keyboard focus again when it
    // closes, whichever way it closes, with its focus mark when the keyboard had put it there.
    void focusReturnsToTheOpener_data()
    {
        // `popup` is the objectName of what gets opened and also the value the opener's handler
        // chooses by. `how` is "escape" or "return" for a key, and otherwise the objectName of the
        // item to click inside the popup.
        QTest::addColumn<QString>("popup");
        QTest::addColumn<QString>("how");
        QTest::newRow("dialog, escape") << "dialog" << "escape";
        QTest::newRow("dialog, cancel") << "dialog" << "dialogCancel";
        // Return triggers the primary action, and this dialog's handler calls accept(), which
        // closes it.
        QTest::newRow("dialog, accepted") << "dialog" << "return";
        QTest::newRow("confirmation, confirmed") << "confirmation" << "dialogPrimary";
        QTest::newRow("confirmation, escape") << "confirmation" << "escape";
        // Return picks the day the picker was opened on, so no arrow key is needed.
        QTest::newRow("date picker, picked") << "datePicker" << "return";
        QTest::newRow("time picker, cancel") << "timePicker" << "dialogCancel";
        QTest::newRow("menu, escape") << "menu" << "escape";
        QTest::newRow("menu, entry") << "menu" << "entry";
        QTest::newRow("dialog opened from a menu entry") << "menu" << "entryWithDialog";
    }

    void focusReturnsToTheOpener()
    {
        QFETCH(QString, popup);
        QFETCH(QString, how);
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                id: root
                width: 900; height: 700
                property string popup
                Column {
                    AppTextField { objectName: "elsewhere"; width: 200; label: "标题" }
                    AppButton {
                        objectName: "opener"
                        text: "打开"
                        onClicked: {
                            if (root.popup === "datePicker")
                                datePicker.openOn("2026-03-05")
                            else if (root.popup === "menu")
                                menu.popup()
                            else
                                root.popupNamed(root.popup).open()
                        }
                    }
                }
                function popupNamed(name) {
                    return { dialog: dialog, confirmation: confirmation, timePicker: timePicker }[name]
                }
                AppDialog { id: dialog; objectName: "dialog"; title: "编辑"; onPrimaryTriggered: accept() }
                AppConfirmDialog { id: confirmation; objectName: "confirmation"; title: "删除？"; confirmText: "删除" }
                AppDatePicker { id: datePicker; objectName: "datePicker"; minimumDate: "2020-01-01"; maximumDate: "2100-01-01" }
                AppTimePicker { id: timePicker; objectName: "timePicker" }
                AppMenu {
                    id: menu
                    objectName: "menu"
                    AppMenuItem { objectName: "entry"; text: "编辑" }
                    AppMenuItem { objectName: "entryWithDialog"; text: "删除"; onTriggered: confirmation.open() }
                }
            })"));
        harness.window()->setProperty("popup", popup);
        QVERIFY(harness.show());
        auto* opener = harness.find<QQuickItem>(QStringLiteral("opener"));
        // The opener is reached by Tab from the field before it rather than focused directly. Qt
        // Quick Controls set `visualFocus` only for focus that came by keyboard, and the last
        // check needs it to have been set before the popup opened.
        harness.find<QQuickItem>(QStringLiteral("elsewhere"))->forceActiveFocus();
        QTest::keyClick(harness.window(), Qt::Key_Tab);
        QVERIFY(opener->hasActiveFocus());
        // Space clicks the focused button, so the popup is opened from the keyboard too.
        QTest::keyClick(harness.window(), Qt::Key_Space);
        QObject* shown = harness.find<QObject>(popup);
        QTRY_VERIFY(shown->property("opened").toBool());
        // The focus must really have left, or finding it on the opener at the end would prove
        // nothing.
        QVERIFY(!opener->hasActiveFocus());

        if (how == u"escape") {
            QTest::keyClick(harness.window(), Qt::Key_Escape);
        } else if (how == u"return") {
            QTest::keyClick(harness.window(), Qt::Key_Return);
        } else {
            // Every dialog has a "dialogCancel": the one of the dialog shown.
            click(descendantItem(shown->property("contentItem").value<QQuickItem*>(), how));
        }
        // Two popups follow each other here: the entry opens the confirmation while the menu
        // closes. Escape is sent once the confirmation is open and the menu is gone, so the key is
        // meant for the confirmation alone. `shown` then moves on to it, so that the wait below is
        // for the last popup to close.
        if (how == u"entryWithDialog") {
            QObject* question = harness.find<QObject>(QStringLiteral("confirmation"));
            QTRY_VERIFY(question->property("opened").toBool());
            QTRY_VERIFY(!shown->property("visible").toBool());
            QTest::keyClick(harness.window(), Qt::Key_Escape);
            shown = question;
        }
        QTRY_VERIFY(!shown->property("visible").toBool());
        // For the menu entry that opens a dialog, the focus has to get back to the button, not to
        // the entry, which went away with the menu.
        QTRY_VERIFY(opener->hasActiveFocus());
        // The focus must come back with its keyboard mark, not merely as active focus.
        QVERIFY(opener->property("visualFocus").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void comboBoxChoosesByKeyboardAndElides()
    {
        QmlHarness harness;
        QVERIFY(harness.load(comboBoxes));
        QVERIFY(harness.show());
        auto* combo = harness.find<QQuickItem>(QStringLiteral("combo"));
        auto* shown = harness.find<QQuickItem>(QStringLiteral("comboText"));
        QCOMPARE(shown->property("text").toString(), QStringLiteral("短视频"));

        combo->forceActiveFocus();
        QSignalSpy chosen(combo, SIGNAL(chosen(QVariant)));
        // Down steps from "p1" to the next entry, "p2", with the list closed, and counts as one
        // choice.
        QTest::keyClick(harness.window(), Qt::Key_Down);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("p2"));
        // The box reports the choice, and the window's handler writes it to `value`; this checks
        // the whole round trip.
        QCOMPARE(combo->property("value").toString(), QStringLiteral("p2"));
        QVERIFY(shown->property("truncated").toBool());

        // The owner's value wins over the field's own index.
        combo->setProperty("value", QString());
        QCOMPARE(shown->property("text").toString(), QStringLiteral("不属于项目"));

        auto* disabled = harness.find<QQuickItem>(QStringLiteral("disabled"));
        QSignalSpy disabledChosen(disabled, SIGNAL(chosen(QVariant)));
        click(disabled);
        // Mouse and keyboard are both tried on the disabled box, and neither may report a choice.
        disabled->forceActiveFocus();
        QTest::keyClick(harness.window(), Qt::Key_Down);
        QCOMPARE(disabledChosen.count(), 0);
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void datePickerPicksByKeyboard()
    {
        QmlHarness harness;
        QVERIFY(harness.load(datePicker));
        QVERIFY(harness.show());
        QObject* picker = dialogIn(harness, "picker");
        QVERIFY(QMetaObject::invokeMethod(picker, "openOn", Q_ARG(QVariant, QStringLiteral("2026-03-05"))));
        QTRY_VERIFY(picker->property("opened").toBool());
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("monthTitle"))->property("text").toString(),
                 QStringLiteral("2026年3月"));

        QTest::keyClick(harness.window(), Qt::Key_Escape);
        // Leaving by Escape must not report the day the picker was opened on.
        QCOMPARE(harness.window()->property("pickedDate").toString(), QStringLiteral("none"));

        QVERIFY(QMetaObject::invokeMethod(picker, "openOn", Q_ARG(QVariant, QStringLiteral("2026-03-31"))));
        QTRY_VERIFY(picker->property("opened").toBool());
        // One day right of 31 March is 1 April, so the selection crosses the end of the month and
        // the title has to follow it.
        QTest::keyClick(harness.window(), Qt::Key_Right);
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("monthTitle"))->property("text").toString(),
                 QStringLiteral("2026年4月"));
        QTest::keyClick(harness.window(), Qt::Key_Return);
        // Return picks the day the arrow key moved to, not the one given to openOn.
        QCOMPARE(harness.window()->property("pickedDate").toString(), QStringLiteral("2026-04-01"));

        QVERIFY_NO_QML_WARNINGS(harness);
    }

    // A closed picker holds no day cells (every editor holds one); opening makes them, and they
    // pick by a tap, again after the picker closed and opened on another month.
    void datePickerMakesItsDaysWhileOpen()
    {
        QmlHarness harness;
        QVERIFY(harness.load(datePicker));
        QVERIFY(harness.show());
        QObject* picker = dialogIn(harness, "picker");
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("day_2026-03-05")));

        openAndLayOut(harness, picker, QStringLiteral("2026-03-05"));
        // The click needs the cell's final position, which is why the helper waits for a frame
        // after opening.
        click(harness.find<QQuickItem>(QStringLiteral("day_2026-03-10")));
        QCOMPARE(harness.window()->property("pickedDate").toString(), QStringLiteral("2026-03-10"));
        // Waits for the picker to be fully closed, since its cells may stay until then; after that
        // they have to be gone.
        QTRY_VERIFY(!picker->property("visible").toBool());
        QVERIFY(!harness.find<QQuickItem>(QStringLiteral("day_2026-03-10")));

        // Another year and month, so that cells left from the first opening could not satisfy the
        // lookup.
        openAndLayOut(harness, picker, QStringLiteral("2027-07-01"));
        click(harness.find<QQuickItem>(QStringLiteral("day_2027-07-20")));
        QCOMPARE(harness.window()->property("pickedDate").toString(), QStringLiteral("2027-07-20"));
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void calendarKeepsTheSelectionInRange_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("move");
        QTest::addColumn<QString>("selected");
        // A move of 0 leaves the date alone, so the first two rows test the clamping of a date
        // that is out of range when it is set.
        QTest::newRow("before the range") << "2019-06-01" << 0 << "2020-01-01";
        QTest::newRow("after the range") << "2100-02-01" << 0 << "2100-01-01";
        // Seven days before 2020-01-03 is 2019-12-27, which lies before the minimum, so the
        // selection stops at 2020-01-01 instead of staying where it was.
        QTest::newRow("moving out of it") << "2020-01-03" << -7 << "2020-01-01";
        QTest::newRow("across a year") << "2026-12-31" << 1 << "2027-01-01";
    }

    void calendarKeepsTheSelectionInRange()
    {
        QFETCH(QString, opened);
        QFETCH(int, move);
        QFETCH(QString, selected);
        MonthCalendar calendar;
        // The bounds are set first, so that they already hold when the selection arrives.
        calendar.setMinimumDate(QStringLiteral("2020-01-01"));
        calendar.setMaximumDate(QStringLiteral("2100-01-01"));
        calendar.setSelectedDate(opened);
        calendar.moveSelection(move);
        QCOMPARE(calendar.selectedDate(), selected);
        // The shown month is stored as its first day and follows the selection, also after
        // clamping: 2026-12-31 plus one day shows 2027-01-01.
        QCOMPARE(calendar.shownMonth(), QDate(calendar.selected().year(), calendar.selected().month(), 1));
    }

    void calendarShowsSixWeeksFromMonday()
    {
        MonthCalendar calendar;
        calendar.setSelectedDate(QStringLiteral("2026-03-05"));
        const QVariantList cells = calendar.cells();
        // Six weeks of seven days, a fixed number of cells whatever the length of the month.
        QCOMPARE(cells.size(), 42);
        // 1 March 2026 is a Sunday, so the Monday that starts its week is 23 February, a day
        // outside the month shown.
        QCOMPARE(cells.first().toMap().value(QStringLiteral("date")).toString(), QStringLiteral("2026-02-23"));
        QVERIFY(!cells.first().toMap().value(QStringLiteral("inMonth")).toBool());
        // Counting from 23 February at index 0, 1 March is at index 6 and the selected 5 March at
        // index 10.
        QCOMPARE(cells.at(10).toMap().value(QStringLiteral("selected")).toBool(), true);
        calendar.setMinimumDate(QStringLiteral("2026-03-01"));
        // With 1 March as the minimum, no day of February can be picked, so there is no earlier
        // month to go to.
        QVERIFY(!calendar.canShowPreviousMonth());
        QVERIFY(!cells.isEmpty());
        // `cells` is a copy taken before the minimum was set, so the list is asked for again. Its
        // first day, 23 February, now lies before the minimum.
        QVERIFY(!calendar.cells().first().toMap().value(QStringLiteral("selectable")).toBool());
    }

    void checkBoxTogglesWithSpace()
    {
        QmlHarness harness;
        QVERIFY(harness.load(R"(
            import QtQuick
            import Corvadi
            Window {
                width: 300; height: 100
                AppCheckBox { objectName: "box"; text: "完成" }
            })"));
        QVERIFY(harness.show());
        auto* box = harness.find<QQuickItem>(QStringLiteral("box"));
        // Space goes to the item with the active focus, so the box needs it before the key is
        // sent.
        box->forceActiveFocus();
        QTest::keyClick(harness.window(), Qt::Key_Space);
        QVERIFY(box->property("checked").toBool());
        // The click undoes what Space did, which covers the mouse and the way back to unchecked in
        // one step.
        QTest::mouseClick(harness.window(), Qt::LeftButton, {}, centreOf(box));
        QVERIFY(!box->property("checked").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

// As the class is declared in this .cpp, the moc output included below supplies its meta-object,
// through which Qt Test finds the private slots and their `_data` partners.
CORVADI_TEST(DialogWidgetsTest)
#include "dialog_widgets_test.moc"
