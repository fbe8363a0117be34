/*
 * Checks the life of a dialog request: opening hands over an editor and returns a task, and
 * finishing, reopening or destroying the host ends that task. A small note editor stands in for
 * real dialogs, then the yes-or-no confirmation host is tested alone and bound to its QML dialog.
 * Throughout, a wait that is not confirmed must still be answered, with none or false, so that no
 * caller stays suspended.
 */
#include "core/view_model/confirmation.h"
#include "core/view_model/confirmation_host.h"
#include "core/view_model/dialog_host.h"
#include "support/coroutine_runner.h"
#include "support/qml_harness.h"
#include "support/test_runner.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// An editor whose result the test fills in before it confirms.
struct NoteEditor : QObject {
    // Unset means the editor has nothing to hand over, which is different from an empty note.
    std::optional<QString> note;
};

class NoteHost : public DialogHost<NoteEditor, QString> {
public:
    using DialogHost::DialogHost;

protected:
    // Returning none here makes even a confirmed dialog answer none, as the row "confirmed with
    // nothing ready" expects.
    std::optional<QString> resultOf(NoteEditor& editor) override { return editor.note; }
};

std::unique_ptr<NoteEditor> editorWith(std::optional<QString> note)
{
    auto editor = std::make_unique<NoteEditor>();
    editor->note = std::move(note);
    return editor;
}

const Confirmation deleteTask =
    Confirmation::deletion(QStringLiteral("删除任务？"), QStringLiteral("“剪辑”将从本地工作台中删除。"));
// Only these three parts are set; the confirm label and the destructive flag keep their defaults,
// which the dialog test further down relies on.
const Confirmation leaveRecording{.title = QStringLiteral("放弃本次拍摄？"),
                                  .message = QStringLiteral("已录制的内容不会保存。"),
                                  .cancelText = QStringLiteral("继续拍摄")};

// A shown window whose confirm dialog is bound to the host; the dialog, or null when it did not
// load.
QObject* confirmDialogFor(QmlHarness& harness, ConfirmationHost& host)
{
    // The window declares `host` as required, so the property has to be set on the engine before
    // the page is loaded.
    harness.engine().setInitialProperties({{QStringLiteral("host"), QVariant::fromValue(&host)}});
    const bool shown = harness.load(R"(
        import QtQuick
        import Corvadi
        Window {
            id: window
            width: 600; height: 400
            required property ConfirmationHost host
            AppConfirmDialog { objectName: "dialog"; host: window.host }
        })") && harness.show();
    return shown ? harness.find<QObject>(QStringLiteral("dialog")) : nullptr;
}

} // namespace

class DialogHostTest : public QObject {
    Q_OBJECT

private slots:
    // A result needs both a confirmation and a filled note; either one missing gives none.
    void answersWithTheEditorsResultOrNone_data()
    {
        QTest::addColumn<std::optional<QString>>("note");
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<std::optional<QString>>("result");
        const std::optional<QString> none;
        const std::optional<QString> cut(QStringLiteral("剪辑"));
        QTest::newRow("confirmed") << cut << true << cut;
        QTest::newRow("confirmed with nothing ready") << none << true << none;
        QTest::newRow("dismissed") << cut << false << none;
    }

    void answersWithTheEditorsResultOrNone()
    {
        QFETCH(std::optional<QString>, note);
        QFETCH(bool, confirmed);
        QFETCH(std::optional<QString>, result);
        NoteHost host;
        QSignalSpy opened(&host, &DialogHostBase::opened);
        QSignalSpy closed(&host, &DialogHostBase::closed);

        Started<std::optional<QString>> waiting(host.open(editorWith(note)));
        QCOMPARE(opened.count(), 1);
        // The untyped accessor and the typed one must give the same object.
        QCOMPARE(host.editorObject(), host.editor());
        QCOMPARE(host.editor()->note, note);
        host.finish(confirmed);
        QCOMPARE(waiting.result(), result);
        QCOMPARE(closed.count(), 1);

        // A dialog closing again changes nothing.
        host.finish(true);
        QCOMPARE(closed.count(), 1);
    }

    void openingAgainAnswersTheEarlierWaitWithNone()
    {
        NoteHost host;
        QSignalSpy closed(&host, &DialogHostBase::closed);
        Started<std::optional<QString>> first(host.open(editorWith(QStringLiteral("第一"))));
        // A `QPointer` turns null when its object is destroyed, which lets the test watch the
        // replaced editor go without owning it.
        const QPointer<NoteEditor> firstEditor = host.editor();
        Started<std::optional<QString>> second(host.open(editorWith(QStringLiteral("第二"))));
        // Opening again must end the first wait with none, although its editor had a note ready.
        QVERIFY(!first.result());
        QCOMPARE(closed.count(), 1);
        // The single `closed` signal belongs to the first dialog; the second is still waiting.
        QVERIFY(!second.done());
        QCOMPARE(host.editor()->note, std::optional(QStringLiteral("第二")));
        // The replaced editor may be deleted later through the event loop, so this polls instead
        // of checking at once.
        QTRY_VERIFY(firstEditor.isNull());

        host.finish(true);
        QCOMPARE(second.result(), std::optional(QStringLiteral("第二")));
    }

    void aHostGoneAnswersNone()
    {
        auto host = std::make_unique<NoteHost>();
        Started<std::optional<QString>> waiting(host->open(editorWith(QStringLiteral("剪辑"))));
        // Destroying the host during the wait has to resume the waiting task, not leave it
        // suspended for good.
        host.reset();
        QVERIFY(!waiting.result());
    }

    void theIdleEditorStandsUntilTheFirstOpening()
    {
        // An editor given to the constructor is available before anything is opened, so bindings
        // to the editor have something to read.
        NoteHost host(editorWith(QStringLiteral("空")));
        QCOMPARE(host.editor()->note, std::optional(QStringLiteral("空")));
        QSignalSpy closed(&host, &DialogHostBase::closed);
        // Nothing was opened, so finishing has nothing to close and must not emit `closed`.
        host.finish(true);
        QCOMPARE(closed.count(), 0);
    }

    void confirmationIsTrueOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << "confirm" << true;
        QTest::newRow("dismissed") << "dismiss" << false;
        QTest::newRow("asked again") << "again" << false;
        QTest::newRow("host gone") << "gone" << false;
    }

    void confirmationIsTrueOnlyWhenConfirmed()
    {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        auto host = std::make_unique<ConfirmationHost>();
        // Before the first question the host holds a default-made one.
        QCOMPARE(host->question(), Confirmation());

        Started<bool> asking(host->ask(deleteTask));
        // Read through the Qt property system, the way QML sees it.
        QCOMPARE(host->property("question").value<Confirmation>(), deleteTask);
        if (how == u"again") {
            Started<bool> later(host->ask(leaveRecording));
            // The later question answers the earlier one with false; the confirmation that follows
            // belongs to the later one alone.
            QCOMPARE(asking.result(), confirmed);
            host->finish(true);
            QVERIFY(later.result());
            // The host has already been finished in this case, so the shared ending below must not
            // finish it again.
            return;
        }
        if (how == u"gone") {
            host.reset();
        } else {
            host->finish(how == u"confirm");
        }
        QCOMPARE(asking.result(), confirmed);
    }

    void confirmDialogAsksForItsHost_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirm") << "dialogPrimary" << true;
        QTest::newRow("cancel") << "dialogCancel" << false;
    }

    void confirmDialogAsksForItsHost()
    {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        ConfirmationHost host;
        QmlHarness harness;
        QObject* dialog = confirmDialogFor(harness, host);
        QVERIFY(dialog);
        QVERIFY(!dialog->property("visible").toBool());

        Started<bool> asking(host.ask(deleteTask));
        // The dialog opens with some delay after the question is asked, so the test waits before
        // it reads or clicks anything.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), deleteTask.title);
        QCOMPARE(harness.find<QQuickItem>(QStringLiteral("confirmMessage"))->property("text").toString(),
                 deleteTask.message);
        // `Confirmation::deletion` was given only a title and a message; the labels and the
        // destructive flag checked here come with it.
        QCOMPARE(dialog->property("primaryText").toString(), QStringLiteral("删除"));
        QVERIFY(dialog->property("primaryDestructive").toBool());
        QCOMPARE(dialog->property("cancelText").toString(), QStringLiteral("取消"));

        click(harness.find<QQuickItem>(button));
        QCOMPARE(asking.result(), confirmed);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY_NO_QML_WARNINGS(harness);
    }

    void confirmDialogShowsTheLatestQuestion()
    {
        ConfirmationHost host;
        QmlHarness harness;
        QObject* dialog = confirmDialogFor(harness, host);
        QVERIFY(dialog);
        Started<bool> asking(host.ask(deleteTask));
        QTRY_VERIFY(dialog->property("opened").toBool());
        Started<bool> later(host.ask(leaveRecording));
        // The second question replaces the first in the same dialog, and the first caller hears
        // false.
        QVERIFY(!asking.result());
        // Replacing the question must leave the dialog open, or open it again, and not let the
        // closing of the first question take the second one down.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), leaveRecording.title);
        // This question names no confirm label, so the default one shows, and the destructive look
        // of the deletion before it must be gone. Its own cancel label replaces the default.
        QCOMPARE(dialog->property("primaryText").toString(), QStringLiteral("确定"));
        QVERIFY(!dialog->property("primaryDestructive").toBool());
        QCOMPARE(dialog->property("cancelText").toString(), QStringLiteral("继续拍摄"));
        // Escape counts as dismissing, so it answers false like the cancel button.
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        QVERIFY(!later.result());
        QVERIFY_NO_QML_WARNINGS(harness);
    }
};

CORVADI_TEST(DialogHostTest)
#include "dialog_host_test.moc"
