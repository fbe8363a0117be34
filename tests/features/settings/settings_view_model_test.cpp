/*
 * Checks how the settings view model loads, saves and reacts to users coming and going, against a
 * fake repository whose answers a test can hold back, fail or give out of order. The fixture owns
 * the session and the fake, and start() builds a view model over them, before or after a sign-in.
 * Answers must be scripted before the call that uses them, because a view model built for a
 * signed-in user asks for its settings at once. The fake's log then shows which calls really
 * reached the repository.
 */
#include "../planning/scripted_answers.h"
#include "features/auth/memory_user_repository.h"
#include "features/auth/provider/user_session.h"
#include "features/settings/provider/settings_view_model.h"
#include "features/settings/repository/settings_repository.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Serves both as the scripted answer and as the expected value. Fields not set here keep the
// defaults of UserSettings, so two results for the same user and theme are equal.
UserSettings settingsOf(const QString& userId, ThemePreference theme = ThemePreference::system)
{
    UserSettings settings;
    settings.userId = userId;
    settings.themePreference = theme;
    settings.defaultLanguage = QStringLiteral("zh-CN");
    return settings;
}

// Answers as scripted and logs every call.
class FakeSettingsRepository final : public SettingsRepository {
public:
    // Reads take their answers from `loads` and the four writers from `changes`, so a test can
    // hold or fail a change without disturbing a load.
    QCoro::Task<UserSettings> getCurrentSettings() override { return logged(QStringLiteral("get"), loads); }
    QCoro::Task<UserSettings> updateThemeMode(ThemePreference preference) override
    {
        return logged(QStringLiteral("theme:") + toStorage(preference), changes);
    }
    QCoro::Task<UserSettings> updateWeekStartsOn(WeekStart weekStart) override
    {
        return logged(weekStart == WeekStart::sunday ? QStringLiteral("week:sunday") : QStringLiteral("week:monday"),
                      changes);
    }
    QCoro::Task<UserSettings> updateContentDefaults(ContentDefaults defaults) override
    {
        return logged(QStringLiteral("defaults:") + defaults.language, changes);
    }
    QCoro::Task<UserSettings> updateContentWritingInstructions(QString text) override
    {
        return logged(QStringLiteral("instructions:") + text, changes);
    }

    ScriptedAnswers<UserSettings> loads;
    ScriptedAnswers<UserSettings> changes;
    QStringList log;

private:
    // Writes the log entry before it asks for the answer, so a call is already visible while its
    // answer is held. This is a plain function that passes on the task of answer(), not a
    // coroutine, so `call` is used up before it returns and may refer to a temporary.
    QCoro::Task<UserSettings> logged(const QString& call, ScriptedAnswers<UserSettings>& answers)
    {
        log << call;
        return answers.answer();
    }
};

const QString ada = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000001");
const QString bob = QStringLiteral("0195e4c2-1b0a-7000-8000-000000000002");

// The order of the members matters: the session is built on `users`, so `users` has to come first.
struct Fixture {
    // What a load gives when nothing else was scripted for it. `changes` gets no such value here;
    // tests that let a change succeed supply its answer.
    Fixture() { repository.loads.value = settingsOf(ada); }

    // Both users get the same name and initial; the id alone tells them apart.
    void signIn(const QString& id) { await(session.adoptCloudUser(LocalUser{id, QStringLiteral("Ada"), QStringLiteral("A")})); }
    void signOut() { await(session.clear()); }
    std::unique_ptr<SettingsViewModel> start() { return std::make_unique<SettingsViewModel>(session, repository); }

    MemoryUserRepository users;
    UserSession session{users};
    FakeSettingsRepository repository;
};

} // namespace

class SettingsViewModelTest : public QObject {
    Q_OBJECT

private slots:
    // Uses two view models: one built while nobody is signed in, which loads by itself at the
    // sign-in, and one built afterwards, which loads at once.
    void itLoadsWhenAUserIsSignedIn()
    {
        Fixture fixture;
        const auto signedOut = fixture.start();
        QVERIFY(!signedOut->settings());
        QVERIFY(!signedOut->isLoading());
        QVERIFY(fixture.repository.log.isEmpty());

        fixture.signIn(ada);
        QTRY_VERIFY(signedOut->canUpdate());
        // Held before the second view model is built, since building it already starts the load.
        // This keeps it in the loading state for the checks.
        const auto load = fixture.repository.loads.holdNext();
        const auto viewModel = fixture.start();
        // One "get" from each of the two view models.
        QCOMPARE(fixture.repository.log, (QStringList{"get", "get"}));
        QVERIFY(viewModel->isLoading());
        QVERIFY(!viewModel->canUpdate());
        load->complete(settingsOf(ada));
        QTRY_VERIFY(viewModel->canUpdate());
        QCOMPARE(viewModel->settings(), std::optional(settingsOf(ada)));
        QVERIFY(!viewModel->isLoading());

        fixture.signOut();
        // Checked without waiting: the settings are gone as soon as the sign-out has finished.
        QVERIFY(!viewModel->settings());
        QVERIFY(!viewModel->canUpdate());
    }

    // Ada's settings already say system theme and Monday, so both calls ask for what is there.
    // Neither reaches the repository nor emits a signal.
    void aChangeThatChangesNothingRunsNothing()
    {
        Fixture fixture;
        fixture.signIn(ada);
        const auto viewModel = fixture.start();
        QTRY_VERIFY(viewModel->canUpdate());
        // Connected after the load, so the signals of the load are not counted.
        QSignalSpy changed(viewModel.get(), &ThemeSettingsSource::changed);
        await(viewModel->updateThemeMode(ThemePreference::system));
        await(viewModel->updateWeekStartsOn(WeekStart::monday));
        QCOMPARE(fixture.repository.log, QStringList{"get"});
        QCOMPARE(changed.count(), 0);
    }

    void oneChangeRunsAtATimeAndItsResultIsAdopted()
    {
        Fixture fixture;
        fixture.signIn(ada);
        const auto viewModel = fixture.start();
        QTRY_VERIFY(viewModel->canUpdate());
        const auto held = fixture.repository.changes.holdNext();
        // Started runs the change up to the held answer and gives control back, so the state
        // during the save can be looked at.
        Started<void> theme(viewModel->updateThemeMode(ThemePreference::dark));
        QVERIFY(viewModel->isSaving());
        // This await ends although the theme change is still held, and the log has no entry for
        // it: a change made during a save is dropped and not queued.
        await(viewModel->updateContentDefaults({.language = QStringLiteral("en"), .targetPlatforms = {ContentPlatform::douyin}}));
        QCOMPARE(fixture.repository.log, (QStringList{"get", "theme:dark"}));

        held->complete(settingsOf(ada, ThemePreference::dark));
        theme.result();
        QVERIFY(!viewModel->isSaving());
        QCOMPARE(viewModel->themePreference(), ThemePreference::dark);
        // Adopted, not reloaded.
        QCOMPARE(fixture.repository.log.count(QStringLiteral("get")), 1);
    }

    // A failed change does not throw to its caller; it shows in hasError, with the settings left
    // as they were. The next change that succeeds clears the error.
    void aFailedChangeKeepsTheSettingsAndItsFailure()
    {
        Fixture fixture;
        fixture.signIn(ada);
        const auto viewModel = fixture.start();
        QTRY_VERIFY(viewModel->canUpdate());
        fixture.repository.changes.failNext(QStringLiteral("Language is required."));
        await(viewModel->updateContentDefaults({.language = QStringLiteral(" "), .targetPlatforms = {ContentPlatform::douyin}}));
        QVERIFY(viewModel->hasError());
        QCOMPARE(viewModel->settings(), std::optional(settingsOf(ada)));
        QVERIFY(!viewModel->isSaving());

        // The answer also carries another theme. It shows up after a change of the instructions,
        // so the view model takes over the whole returned settings and not just the field it sent.
        fixture.repository.changes.value = settingsOf(ada, ThemePreference::light);
        await(viewModel->updateContentWritingInstructions(QStringLiteral("Be brief.")));
        QVERIFY(!viewModel->hasError());
        QCOMPARE(viewModel->themePreference(), ThemePreference::light);
    }

    void aLoadThatEndsAfterTheUserLeftStoresNothing()
    {
        Fixture fixture;
        fixture.signIn(ada);
        auto adasLoad = fixture.repository.loads.holdNext();
        const auto viewModel = fixture.start();
        fixture.signOut();
        adasLoad->complete(settingsOf(ada));
        // Waits until the late answer was really given; before that, the checks below would hold
        // without proving anything.
        QTRY_COMPARE(fixture.repository.loads.answered, 1);
        QVERIFY(!viewModel->settings());
        QVERIFY(!viewModel->isLoading());

        // Ada's second load is overtaken by Bob's sign-in.
        fixture.signIn(ada);
        // Held in the order of use: the first answer goes to the refresh, the second to the load
        // that Bob's sign-in starts.
        adasLoad = fixture.repository.loads.holdNext();
        const auto bobsLoad = fixture.repository.loads.holdNext();
        Started<void> refresh(viewModel->refresh());
        fixture.signIn(bob);
        bobsLoad->complete(settingsOf(bob));
        QTRY_COMPARE(viewModel->settings(), std::optional(settingsOf(bob)));
        // Ada's answer comes last and her refresh still runs to its end, but Bob's settings must
        // stay.
        adasLoad->complete(settingsOf(ada));
        refresh.result();
        QCOMPARE(viewModel->settings(), std::optional(settingsOf(bob)));
    }

    // After a failed load there is nothing to change, so canUpdate stays false. failNext spends
    // itself on that one load; the refresh gets the usual answer and clears the error.
    void aFailedLoadIsKeptAndRetried()
    {
        Fixture fixture;
        fixture.signIn(ada);
        fixture.repository.loads.failNext(QStringLiteral("The database is closed."));
        const auto viewModel = fixture.start();
        QTRY_VERIFY(viewModel->hasError());
        QVERIFY(!viewModel->canUpdate());
        await(viewModel->refresh());
        QVERIFY(!viewModel->hasError());
        QVERIFY(viewModel->canUpdate());
    }
};

CORVADI_TEST(SettingsViewModelTest)
#include "settings_view_model_test.moc"
