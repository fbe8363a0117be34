/*
 * Follows teleprompter preferences from the repository through the app-wide view model to the
 * settings section's working copy. The fixture signs users in and out, which makes the view model
 * load or drop values, while the fake repository answers loads from `current` and saves from
 * `stored`. A test can hold or fail the next answer to look at the state in between or to make
 * answers arrive out of order. The last test checks how the recording page writes a duration.
 */
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/content/recording/presentation/recording_mode_page_controller.h"
#include "features/content/recording/presentation/recording_settings_section_controller.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"
#include "recording_fakes.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// Sets just the user and the font size and leaves the other fields at their defaults, so two
// results for the same arguments compare equal as whole values.
TeleprompterPreferences of(const QString& userId, double fontSize = 40)
{
    return {.userId = userId, .fontSize = fontSize};
}

// The app-wide view model over a scripted repository and a session of its own.
struct Fixture {
    // The order of the members matters: the session refers to the users, and the view model to the
    // session and the repository, so the view model comes last and is destroyed first.
    MemoryUserRepository users;
    UserSession session{users};
    FakeTeleprompterPreferencesRepository repository;
    std::unique_ptr<RecordingPreferencesViewModel> viewModel;

    Fixture()
    {
        // Loads answer with size 40 and saves with 44, so the font size tells which of the two a
        // value came from.
        repository.current.value = of(QStringLiteral("u1"));
        repository.stored.value = of(QStringLiteral("u1"), 44);
    }

    // Kept out of the constructor so that a test can sign in, hold or fail the first load before
    // the view model exists.
    void start() { viewModel = std::make_unique<RecordingPreferencesViewModel>(session, repository); }
    // Returns once the session has the user; the load this sets off may still be running, so call
    // settle() before reading the values.
    void signIn(const QString& id) { await(session.adoptCloudUser(LocalUser{id, QStringLiteral("Ada"), {}})); }
    // Every load in flight has ended.
    void settle() { QTRY_VERIFY(!viewModel->isLoading()); }
};

} // namespace

class RecordingPreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void followsTheSignedInUser()
    {
        Fixture fixture;
        fixture.start();
        QVERIFY(!fixture.viewModel->hasPreferences());
        // With nobody signed in, creating the view model asks the repository for nothing.
        QCOMPARE(fixture.repository.current.calls, 0);

        fixture.signIn(QStringLiteral("u1"));
        fixture.settle();
        QCOMPARE(fixture.viewModel->preferences(), std::optional(of(QStringLiteral("u1"))));
        // The same user again loads nothing.
        fixture.signIn(QStringLiteral("u1"));
        // The one call is the load of the first sign-in.
        QCOMPARE(fixture.repository.current.calls, 1);

        // Holding the answer keeps the load for u2 open, so the checks can see that the values of
        // u1 are gone at once and not only when the new ones arrive.
        const auto held = fixture.repository.current.holdNext();
        fixture.signIn(QStringLiteral("u2"));
        QVERIFY(!fixture.viewModel->hasPreferences());
        QVERIFY(fixture.viewModel->isLoading());
        held->complete(of(QStringLiteral("u2"), 60));
        fixture.settle();
        QCOMPARE(fixture.viewModel->preferences()->fontSize, 60.0);

        await(fixture.session.clear());
        QVERIFY(!fixture.viewModel->hasPreferences());
    }

    // Only the newest load counts, and only for the user it was read for.
    void anOlderOrForeignLoadIsDropped()
    {
        Fixture fixture;
        fixture.signIn(QStringLiteral("u1"));
        // Held before start(), so it catches the load that the view model begins on creation for
        // the user already signed in. The refresh below is then the newer load and ends first.
        const auto first = fixture.repository.current.holdNext();
        fixture.start();
        Started<void> second(fixture.viewModel->refresh());
        second.result();
        QCOMPARE(fixture.viewModel->preferences()->fontSize, 40.0);
        first->complete(of(QStringLiteral("u1"), 72));
        // Wait until the late answer has been delivered. Without this the next check could pass
        // simply because size 72 had not arrived yet.
        QTRY_COMPARE(fixture.repository.current.answered, 2);
        QCOMPARE(fixture.viewModel->preferences()->fontSize, 40.0);
        QVERIFY(!fixture.viewModel->isLoading());

        // This time the load is overtaken by a change of user: it is asked for as u1, and its
        // answer of size 24 comes when u2 is signed in.
        const auto late = fixture.repository.current.holdNext();
        Started<void> third(fixture.viewModel->refresh());
        // Changed before the sign-in so that the load for u2 reads the values of u2; the held load
        // keeps the answer it is given by hand.
        fixture.repository.current.value = of(QStringLiteral("u2"));
        fixture.signIn(QStringLiteral("u2"));
        late->complete(of(QStringLiteral("u1"), 24));
        third.result();
        fixture.settle();
        QCOMPARE(fixture.viewModel->preferences()->userId, QStringLiteral("u2"));
    }

    // A failed load keeps what was there and says nothing.
    void aFailedLoadKeepsTheValues()
    {
        Fixture fixture;
        fixture.signIn(QStringLiteral("u1"));
        fixture.start();
        fixture.settle();
        fixture.repository.current.failNext(QStringLiteral("locked"));
        await(fixture.viewModel->refresh());
        QCOMPARE(fixture.viewModel->preferences(), std::optional(of(QStringLiteral("u1"))));
        QVERIFY(!fixture.viewModel->isLoading());
    }

    void savesOneAtATime()
    {
        Fixture fixture;
        fixture.signIn(QStringLiteral("u1"));
        fixture.start();
        fixture.settle();
        // Holding the first save keeps isSaving() true while the second one is tried.
        const auto held = fixture.repository.stored.holdNext();
        Started<bool> first(fixture.viewModel->save(of(QStringLiteral("u1"), 44)));
        QVERIFY(fixture.viewModel->isSaving());
        // The second save gives false without waiting for the first. The single entry in updates,
        // checked below, shows that it did not reach the repository.
        QVERIFY(!await(fixture.viewModel->save(of(QStringLiteral("u1"), 48))));
        held->complete(of(QStringLiteral("u1"), 44));
        QVERIFY(first.result());
        QCOMPARE(fixture.viewModel->preferences()->fontSize, 44.0);
        QVERIFY(!fixture.viewModel->isSaving());
        QCOMPARE(fixture.repository.updates.size(), 1);

        // A save the repository refuses ends in false, not in an exception, and clears isSaving()
        // so that the user can try again.
        fixture.repository.stored.failNext(QStringLiteral("Must be between 24.0 and 72.0."));
        QVERIFY(!await(fixture.viewModel->save(of(QStringLiteral("u1"), 80))));
        QVERIFY(!fixture.viewModel->isSaving());

        await(fixture.session.clear());
        // Without a signed-in user a save gives false, even though the preferences name u1.
        QVERIFY(!await(fixture.viewModel->save(of(QStringLiteral("u1")))));
    }

    // The section's working copy: taken once per user; later loads and saves leave the edits.
    void theSectionKeepsItsEditsForTheSameUser()
    {
        Fixture fixture;
        fixture.signIn(QStringLiteral("u1"));
        const auto held = fixture.repository.current.holdNext();
        fixture.start();
        // Declared after the fixture, so the section goes before the view model it points to.
        RecordingSettingsSectionController section;
        section.setViewModel(fixture.viewModel.get());
        QVERIFY(section.showsSpinner());
        held->complete(of(QStringLiteral("u1")));
        fixture.settle();
        QVERIFY(!section.showsSpinner());
        // Only the font size is set by of(); the other five texts show the defaults of the
        // preferences.
        QCOMPARE((QStringList{section.fontSizeText(), section.scrollSpeedText(), section.lineHeightText(),
                              section.textWidthText(), section.verticalPositionText(), section.overlayOpacityText()}),
                 (QStringList{"40", "36 px/s", "1.55", "82%", "42%", "46%"}));

        section.setFontSize(44);
        section.setCountdownSeconds(0);
        // The repository still answers with size 40 here, so a working copy taken again would lose
        // both edits.
        await(fixture.viewModel->refresh());
        QCOMPARE(section.workingCopy()->fontSize, 44.0);
        QCOMPARE(section.workingCopy()->countdownSeconds, 0);

        // A different user does replace the working copy: the unsaved 44 gives way to the 64 of
        // u2.
        fixture.repository.current.value = of(QStringLiteral("u2"), 64);
        fixture.signIn(QStringLiteral("u2"));
        fixture.settle();
        QCOMPARE(section.workingCopy()->fontSize, 64.0);
    }

    void aSectionWithoutValuesOffersARetry()
    {
        Fixture fixture;
        fixture.signIn(QStringLiteral("u1"));
        // Set before start() so that the very first load fails and the section never gets values
        // to copy.
        fixture.repository.current.failNext(QStringLiteral("locked"));
        fixture.start();
        RecordingSettingsSectionController section;
        section.setViewModel(fixture.viewModel.get());
        fixture.settle();
        QVERIFY(!section.hasWorkingCopy());
        QVERIFY(!section.showsSpinner());
        // failNext() spoils one answer only, so this second load succeeds and fills the working
        // copy.
        section.retry();
        fixture.settle();
        QVERIFY(section.hasWorkingCopy());
    }

    void formatDuration_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0 << "00:00";
        // 65 is 1 * 60 + 5, and both parts are padded to two digits.
        QTest::newRow("a minute and a bit") << 65 << "01:05";
        // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The hour is dropped, so the text
        // starts again from 00:00 after 59:59.
        QTest::newRow("past the hour") << 3723 << "02:03";
    }

    void formatDuration()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(RecordingModePageController::formatDuration(std::chrono::seconds(seconds)), expected);
    }
};

CORVADI_TEST(RecordingPreferencesTest)
#include "recording_preferences_test.moc"
