#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// The wiring list: long-lived objects declared in dependency order, each created on its first
// lookup and owned until teardown. A create step may look up only entries declared above it, so
// the order of declaration is the dependency order; looking up an undeclared type, or a later
// entry, is a programming error and aborts. Teardown runs in reverse order of declaration, and
// entries that were never created are not created for it.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { tearDown(); }

    // Declares the entry looked up as `Registered`. `create` receives the registry and returns a
    // std::unique_ptr to a `Registered` (or to a subclass). `dispose`, when given, runs on the
    // object before it is destroyed.
    template <typename Registered, typename Create>
    void declare(Create create, std::function<void(Registered&)> dispose = {})
    {
        Entry entry{typeid(Registered), {}, {}, {}};
        entry.create = [create = std::move(create)](ServiceRegistry& registry) -> std::shared_ptr<void> {
            std::unique_ptr<Registered> object = create(registry);
            return std::shared_ptr<Registered>(std::move(object));
        };
        if (dispose) {
            entry.dispose = [dispose = std::move(dispose)](void* object) {
                dispose(*static_cast<Registered*>(object));
            };
        }
        declareEntry(std::move(entry));
    }

    template <typename Registered>
    Registered& get()
    {
        return *static_cast<Registered*>(objectOf(typeid(Registered)));
    }

    template <typename Registered>
    bool isCreated() const
    {
        return isCreated(typeid(Registered));
    }

    void tearDown();

private:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>(ServiceRegistry&)> create;
        std::function<void(void*)> dispose;
        std::shared_ptr<void> object;
    };

    void declareEntry(Entry entry);
    void* objectOf(std::type_index type);
    bool isCreated(std::type_index type) const;
    std::size_t indexOf(std::type_index type) const;

    std::vector<Entry> entries_;
    std::vector<std::size_t> creating_;
};
