/*
 * Checks three pieces of the conversion page that work on plain values, without a database or
 * window. The workspace combines a session with an optionally picked revision id and derives the
 * viewed revision, whether it is historical or editable, and the chip labels. The draft form turns
 * a shown draft into editable text and back into a draft to save, or into nothing when the input
 * is unusable. The error text maps an exception to the line the user reads. Most cases are table
 * rows whose expected values are compared by column name.
 */
#include "conversion_fixture.h"
#include "core/utils/errors.h"
#include "features/inbox/conversion/presentation/conversion_draft_form.h"
#include "features/inbox/conversion/presentation/conversion_error_text.h"
#include "features/inbox/conversion/presentation/conversion_workspace.h"
#include "support/test_runner.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <exception>
#include <optional>

// QTest stores table cells as QVariant, so these types must be declared as metatypes before they
// can be columns or be fetched.
Q_DECLARE_METATYPE(ConversionSessionStatus)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

// Three revisions; the second is current, as after a restore of it was undone by hand.
ConversionSession sessionOfThree(ConversionSessionStatus status = ConversionSessionStatus::active)
{
    // The current revision is r2, neither the first nor the last, so code that took an end of the
    // list as current would fail the rows below.
    ConversionSession session{.id = QStringLiteral("s"), .status = status, .currentRevisionId = QStringLiteral("r2")};
    for (int number = 1; number <= 3; ++number) {
        session.revisions.append(DraftRevision{.id = QStringLiteral("r%1").arg(number),
                                               .sessionId = session.id,
                                               .revisionNumber = number,
                                               .draft = ConversionFixture::conversionDraft(QString::number(number))});
    }
    return session;
}

QStringList chipLabels(const ConversionSession& session, const ConversionWorkspace& workspace)
{
    QStringList labels;
    for (const DraftRevision& revision : session.revisions) {
        labels << workspace.chipLabel(revision);
    }
    return labels;
}

} // namespace

// The conversion page's decisions that need no window: the revision it shows, the draft it saves
// and the text of a failure.
class ConversionPageLogicTest : public QObject {
    Q_OBJECT

private slots:
    void theWorkspaceShowsThePickedRevisionElseTheCurrent_data()
    {
        QTest::addColumn<std::optional<QString>>("picked");
        QTest::addColumn<ConversionSessionStatus>("status");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("viewed");
        QTest::addColumn<bool>("historical");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("chips");
        // Labels when the viewed revision is the current one: only V2 carries a mark, whether it
        // was picked or not.
        const QStringList plain{"V1", "V2 · 当前", "V3"};
        QTest::newRow("none picked") << std::optional<QString>() << ConversionSessionStatus::active << false << "r2"
                                     << false << true << plain;
        // Picking r1 while r2 is current makes the view historical and read-only. V1 is marked as
        // viewed, and V2 keeps its mark as current.
        QTest::newRow("older picked") << std::optional<QString>("r1") << ConversionSessionStatus::active << false
                                      << "r1" << true << false << QStringList{"V1 · 查看中", "V2 · 当前", "V3"};
        // No revision has the id r9, so the view falls back to the current r2 and stays editable.
        QTest::newRow("gone picked") << std::optional<QString>("r9") << ConversionSessionStatus::active << false
                                     << "r2" << false << true << plain;
        // Being busy blocks editing but changes neither the viewed revision nor the labels.
        QTest::newRow("busy") << std::optional<QString>() << ConversionSessionStatus::active << true << "r2" << false
                              << false << plain;
        // The picked r2 is also the current revision, so the view is not historical; the completed
        // status alone makes it read-only.
        QTest::newRow("closed") << std::optional<QString>("r2") << ConversionSessionStatus::completed << false << "r2"
                                << false << false << plain;
    }

    void theWorkspaceShowsThePickedRevisionElseTheCurrent()
    {
        QFETCH(std::optional<QString>, picked);
        QFETCH(ConversionSessionStatus, status);
        QFETCH(bool, busy);
        const ConversionSession session = sessionOfThree(status);
        const ConversionWorkspace workspace(session, picked);
        QTEST(workspace.viewed().id, "viewed");
        QTEST(workspace.isHistorical(), "historical");
        QTEST(workspace.isEditable(busy), "editable");
        QTEST(chipLabels(session, workspace), "chips");
    }

    void topicsSplitAtEverySeparatorAndLineBreak()
    {
        // The input mixes an ASCII comma, a full-width comma, an enumeration comma, a line feed
        // and a CRLF. Pieces are trimmed and empty ones dropped, so the trailing ",, " adds
        // nothing and four topics remain.
        QCOMPARE(splitTopics(QStringLiteral(" 早市 ,夜市，小吃、\n 街头\r\n,, ")),
                 (QStringList{"早市", "夜市", "小吃", "街头"}));
    }

    void aSavedDraftTakesTheFormAsTyped()
    {
        ContentDraft shown = ConversionFixture::conversionDraft();
        // The draft starts with a project, so that clearing it in the form has something to
        // remove.
        shown.projectId = QStringLiteral("p1");
        ConversionDraftForm form = ConversionDraftForm::of(shown);
        // Topics are joined with a separator that splitTopics also accepts, so an untouched field
        // splits back into the same topics.
        QCOMPARE(form.topics, shown.topics.join(QStringLiteral("、")));
        form.title = QStringLiteral(" 新标题 ");
        form.notes = QString();
        form.topics = QStringLiteral("a，b");
        form.platforms = {ContentPlatform::bilibili};
        form.projectId = QString();
        const ContentDraft saved = savedDraft(shown, form).value();
        // The title is compared with its surrounding spaces: it is saved as typed, not trimmed.
        QCOMPARE(saved.title, form.title);
        QCOMPARE(saved.notes, QString());
        QCOMPARE(saved.topics, (QStringList{"a", "b"}));
        QCOMPARE(saved.targetPlatforms, form.platforms);
        // An empty project id in the form means no project and is saved as an empty optional, not
        // as an empty string.
        QCOMPARE(saved.projectId, std::nullopt);
        // The form changes nothing about the origin; it is carried over from the shown draft.
        QCOMPARE(saved.origin, shown.origin);
    }

    void aBlankTitleOrNoPlatformSavesNothing()
    {
        const ContentDraft shown = ConversionFixture::conversionDraft();
        ConversionDraftForm blank = ConversionDraftForm::of(shown);
        // A title of spaces counts as blank, although a title with text keeps its spaces.
        blank.title = QStringLiteral("  ");
        QCOMPARE(savedDraft(shown, blank), std::nullopt);
        ConversionDraftForm platformless = ConversionDraftForm::of(shown);
        platformless.platforms.clear();
        QCOMPARE(savedDraft(shown, platformless), std::nullopt);
    }

    void aFailureShowsAsItsKindAndText_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<QString>("text");
        // A null exception pointer still yields a text, the general request to try again.
        QTest::newRow("none") << std::exception_ptr() << "操作失败，请重试。";
        QTest::newRow("state") << std::make_exception_ptr(StateError(QStringLiteral("素材不存在。")))
                               << "Bad state: 素材不存在。";
        // Only the message follows the prefix; the argument's name, targetPlatforms, is not shown.
        QTest::newRow("argument")
            << std::make_exception_ptr(ArgumentError(QStringLiteral("targetPlatforms"), QStringLiteral("至少选择一个目标平台。")))
            << "Invalid argument(s): 至少选择一个目标平台。";
        // A leading "Exception: " in the message is cut off, and no other prefix takes its place.
        QTest::newRow("other") << std::make_exception_ptr(MessageError(QStringLiteral("Exception: 网络错误")))
                               << "网络错误";
    }

    void aFailureShowsAsItsKindAndText()
    {
        QFETCH(std::exception_ptr, failure);
        QTEST(conversionErrorText(failure), "text");
    }
};

CORVADI_TEST(ConversionPageLogicTest)
#include "conversion_page_logic_test.moc"
