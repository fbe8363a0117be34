/*
 * Runs the theme mode stores through their coroutine interface, mostly against temporary
 * directories. The file-backed store keeps one word in a text file, and the tests write or read
 * that file directly to check one side at a time. The in-memory store is checked for the same read
 * and write behaviour, and the factory for leaving the disk alone under the test runner.
 */
#include "core/theme/theme_mode_store.h"
#include "core/theme/theme_mode_store_factory_io.h"
#include "support/coroutine_runner.h"
#include "support/test_runner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The file is closed when it goes out of scope, which flushes the content, so a store that reads
// after this call sees all of it.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class ThemeModeStoreTest : public QObject {
    Q_OBJECT

private slots:
    void fileReading_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<std::optional<ThemePreference>>("expected");
        QTest::newRow("dark") << QByteArray("dark") << std::optional(ThemePreference::dark);
        QTest::newRow("dark with a line break") << QByteArray("dark\n") << std::optional(ThemePreference::dark);
        // Whitespace on both sides is ignored, including a Windows line ending.
        QTest::newRow("light padded") << QByteArray("  light \r\n") << std::optional(ThemePreference::light);
        QTest::newRow("system") << QByteArray("system") << std::optional(ThemePreference::system);
        // An unknown word still counts as a stored choice and reads as system. The comparison is
        // case-sensitive, so "Dark" in the next row is unknown too.
        QTest::newRow("other word") << QByteArray("sepia") << std::optional(ThemePreference::system);
        QTest::newRow("other case") << QByteArray("Dark") << std::optional(ThemePreference::system);
        // No text, or only whitespace, means that no choice is stored. That gives an empty
        // optional, which differs from a stored system.
        QTest::newRow("empty") << QByteArray() << std::optional<ThemePreference>();
        QTest::newRow("blank") << QByteArray(" \n") << std::optional<ThemePreference>();
    }

    void fileReading()
    {
        QFETCH(QByteArray, content);
        QFETCH(std::optional<ThemePreference>, expected);
        QTemporaryDir directory;
        // The name has to be the one the store looks for in its directory, or the rows that expect
        // a word would read as none.
        writeFile(QDir(directory.path()).filePath("ostrel_theme_mode.txt"), content);
        ApplicationSupportThemeModeStore store(directory.path());
        QCOMPARE(await(store.read()), expected);
    }

    void missingFileReadsAsNone()
    {
        QTemporaryDir directory;
        // Here the directory is missing as well as the file, and that is no error either.
        ApplicationSupportThemeModeStore store(QDir(directory.path()).filePath("not/yet"));
        QCOMPARE(await(store.read()), std::optional<ThemePreference>());
    }

    void invalidUtf8Fails()
    {
        QTemporaryDir directory;
        // The byte 0xff cannot occur in UTF-8. Bytes that cannot be decoded make read() throw,
        // while a readable but unknown word gives system.
        writeFile(QDir(directory.path()).filePath("ostrel_theme_mode.txt"), QByteArray("\xff\xfe\xfd"));
        ApplicationSupportThemeModeStore store(directory.path());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(store.read()));
    }

    void writeCreatesTheDirectoryAndReplacesTheWord()
    {
        QTemporaryDir directory;
        // None of the three levels exists yet, so the first write has to create them all.
        const QString support = QDir(directory.path()).filePath("a/b/Corvadi");
        ApplicationSupportThemeModeStore store(support);
        await(store.write(ThemePreference::light));
        // The second word is shorter than the first. Writing "dark" over "light" without
        // truncating would leave "darkt".
        await(store.write(ThemePreference::dark));
        QFile file(QDir(support).filePath("ostrel_theme_mode.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("dark"));
    }

    void unwritableDirectoryFails()
    {
        QTemporaryDir directory;
        const QString blocker = QDir(directory.path()).filePath("blocker");
        // A plain file stands where a parent directory would be needed, so creating the directory
        // fails whatever permissions the test runs with.
        writeFile(blocker, "a file, not a directory");
        ApplicationSupportThemeModeStore store(QDir(blocker).filePath("Corvadi"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, await(store.write(ThemePreference::dark)));
    }

    void memoryStoreStartsEmpty()
    {
        MemoryThemeModeStore store;
        QCOMPARE(await(store.read()), std::optional<ThemePreference>());
        await(store.write(ThemePreference::dark));
        QCOMPARE(await(store.read()), std::optional(ThemePreference::dark));
    }

    void underTheTestRunnerNothingIsWrittenToDisk()
    {
        // The variable is checked first, since the expectation below is meant for runs under the
        // test runner.
        QVERIFY(qEnvironmentVariableIsSet("CORVADI_TEST_RUNNER"));
        QTemporaryDir directory;
        // The factory is given a real directory, so a file-backed store would leave its text file
        // there and the last check would fail.
        auto store = createThemeModeStore(directory.path());
        await(store->write(ThemePreference::dark));
        QVERIFY(QDir(directory.path()).isEmpty());
    }
};

CORVADI_TEST(ThemeModeStoreTest)
#include "theme_mode_store_test.moc"
