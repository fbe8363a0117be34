/*
 * Checks that the registry creates entries on first lookup, hands out the same object afterwards,
 * and tears down in reverse order of declaration. The recorded types write their creation and
 * destruction to a shared journal, and the tests compare that journal with the expected sequence.
 */
#include "service_registry.h"
#include "support/test_runner.h"

#include <QTest>

namespace {

// Records creation and teardown so the tests can see the order.
struct Journal {
    // Has to outlive the registry, whose entries still write to it as they are destroyed. The
    // tests therefore declare the journal first.
    QStringList events;
};

class Recorded {
public:
    Recorded(Journal& journal, QString name) : journal_(journal), name_(std::move(name))
    {
        journal_.events << "create " + name_;
    }
    virtual ~Recorded() { journal_.events << "destroy " + name_; }

    QString name() const { return name_; }

private:
    Journal& journal_;
    QString name_;
};

struct Database : Recorded {
    using Recorded::Recorded;
};
struct Repository : Recorded {
    // Takes the name from the live database, so the entry "repository over database" also shows
    // that the database existed first.
    Repository(Journal& journal, Database& database) : Recorded(journal, "repository over " + database.name()) {}
};
struct ViewModel : Recorded {
    using Recorded::Recorded;
};
struct Interface {
    virtual ~Interface() = default;
    virtual QString kind() const = 0;
};
struct Implementation final : Interface {
    QString kind() const override { return QStringLiteral("implementation"); }
};

void declareAll(ServiceRegistry& registry, Journal& journal)
{
    // The first function creates the entry. The second runs at teardown just before the entry is
    // destroyed, while it can still be used.
    registry.declare<Database>(
        [&journal](ServiceRegistry&) { return std::make_unique<Database>(journal, QStringLiteral("database")); },
        [&journal](Database&) { journal.events << QStringLiteral("close database"); });
    // Looks up its dependency while it is being created itself, so one lookup can create two
    // entries.
    registry.declare<Repository>([&journal](ServiceRegistry& services) {
        return std::make_unique<Repository>(journal, services.get<Database>());
    });
    // The entry is found by `Interface`, not by the concrete type, and is destroyed through the
    // interface's virtual destructor.
    registry.declare<Interface>([](ServiceRegistry&) { return std::make_unique<Implementation>(); });
    registry.declare<ViewModel>(
        [&journal](ServiceRegistry&) { return std::make_unique<ViewModel>(journal, QStringLiteral("view model")); });
}

} // namespace

class ServiceRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void entriesAreCreatedOnFirstLookupOnly()
    {
        Journal journal;
        ServiceRegistry registry;
        declareAll(registry, journal);
        QVERIFY(journal.events.isEmpty());

        Repository& repository = registry.get<Repository>();
        // One lookup gives two events, the dependency first. The second lookup below adds none and
        // returns the same address.
        QCOMPARE(journal.events, QStringList({"create database", "create repository over database"}));
        QCOMPARE(&registry.get<Repository>(), &repository);
        QCOMPARE(journal.events.size(), 2);
        QVERIFY(registry.isCreated<Database>());
        QVERIFY(!registry.isCreated<ViewModel>());
    }

    void entriesAreRegisteredUnderTheirInterface()
    {
        Journal journal;
        ServiceRegistry registry;
        declareAll(registry, journal);
        QCOMPARE(registry.get<Interface>().kind(), QStringLiteral("implementation"));
    }

    void teardownRunsInReverseOrderAndSkipsUncreatedEntries()
    {
        Journal journal;
        {
            ServiceRegistry registry;
            declareAll(registry, journal);
            // The view model is created first although it was declared last. Reverse order of
            // creation would destroy it last; the expected list has it first, so the order of
            // declaration decides.
            registry.get<ViewModel>();
            registry.get<Repository>();
            // Drops the creation events, so that only those of the registry's destructor at the
            // end of this block are compared.
            journal.events.clear();
        }
        QCOMPARE(journal.events, QStringList({"destroy view model", "destroy repository over database",
                                              "close database", "destroy database"}));
    }

    void teardownIsIdempotent()
    {
        Journal journal;
        ServiceRegistry registry;
        declareAll(registry, journal);
        registry.get<Database>();
        registry.tearDown();
        // The second call finds nothing created, so the close function does not run again.
        registry.tearDown();
        QCOMPARE(journal.events.count(QStringLiteral("close database")), 1);
        QVERIFY(!registry.isCreated<Database>());
    }
};

CORVADI_TEST(ServiceRegistryTest)
#include "service_registry_test.moc"
