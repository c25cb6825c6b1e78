// The bus's reflection registry: classes registered by name, each made by a default constructor
// or by one that takes the interface's options, with methods found by name and argument count
// that take and return json values.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace TesselMeta {

// The arguments of one call, in order.
using Arguments = std::span<const TesselCore::json* const>;

struct MetaMethod {
    std::string name;
    size_t arity;
    std::function<TesselCore::json(ITessel&, Arguments)> invoke;
};

class MetaModule;

class MetaClass : public std::enable_shared_from_this<MetaClass> {
public:
    // `fill` adds the constructors and methods the first time the class is used.
    using Filler = void (*)(MetaClass&);
    explicit MetaClass(std::string name, Filler fill = nullptr);
    MetaClass(const MetaClass&) = delete;
    MetaClass& operator=(const MetaClass&) = delete;
    ~MetaClass();

    const std::string& getName() const { return name_; }

    template <class T> MetaClass& constructor() {
        makeDefault_ = [] { return std::unique_ptr<ITessel>(std::make_unique<T>()); };
        return *this;
    }
    template <class T> MetaClass& constructorWithOptions() {
        makeWithOptions_ = [](const TesselCore::json& options) {
            return std::unique_ptr<ITessel>(std::make_unique<T>(options));
        };
        return *this;
    }
    // A method taking json values (by value or const reference) and returning one.
    template <class T, class... A> MetaClass& method(std::string name, TesselCore::json (T::*fn)(A...)) {
        static_assert((std::is_same_v<std::remove_cvref_t<A>, TesselCore::json> && ...),
                      "a bus method takes json values");
        methods_.push_back({std::move(name), sizeof...(A), [fn](ITessel& self, Arguments args) {
                                return invoke(static_cast<T&>(self), fn, args,
                                              std::index_sequence_for<A...>());
                            }});
        return *this;
    }

    // A new object, made with the options when the class has that constructor, else with the
    // default one; TesselException when it has neither.
    std::unique_ptr<ITessel> create(const TesselCore::json& options);
    // The method of that name taking that many arguments; null when there is none.
    const MetaMethod* getMethod(std::string_view name, size_t arity);
    // Whether any method has that name.
    bool hasMethod(std::string_view name);
    size_t getMethodCount();
    const MetaMethod& getMethodAt(size_t index);

    // The classes this one owns (the global meta class owns the registered ones).
    std::shared_ptr<MetaClass> getClass(std::string_view name) const;
    // Takes the class into this one and into this one's module; gives it back.
    MetaClass* addClass(std::shared_ptr<MetaClass> child);
    MetaClass* getOwnerClass() const { return owner_; }
    // Detaches the class from its owner. The class lives on while a served object uses it.
    void removeFromOwnerClass();
    // The module classes added to this one are registered in (the global meta class's).
    void setModule(MetaModule* module) { module_ = module; }

private:
    std::string name_;
    Filler fill_;
    std::once_flag filled_;
    std::function<std::unique_ptr<ITessel>()> makeDefault_;
    std::function<std::unique_ptr<ITessel>(const TesselCore::json&)> makeWithOptions_;
    std::vector<MetaMethod> methods_;
    mutable std::mutex childrenLock_;
    std::map<std::string, std::shared_ptr<MetaClass>, std::less<>> children_;
    MetaClass* owner_ = nullptr;
    MetaModule* module_ = nullptr;

    void ensureFilled();
    template <class T, class F, size_t... I>
    static TesselCore::json invoke(T& self, F fn, [[maybe_unused]] Arguments args,
                                   std::index_sequence<I...>) {
        return (self.*fn)(*args[I]...);
    }
};

// The classes that can be found by name.
class MetaModule {
public:
    std::shared_ptr<MetaClass> findClassByName(std::string_view name) const;
    void registerMetaClass(const std::shared_ptr<MetaClass>& cls);
    // The class is no longer found by name.
    void unregisterMetaClass(const MetaClass* cls);
    std::vector<std::string> classNames() const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::weak_ptr<MetaClass>, std::less<>> classes_;
};

class MetaService {
public:
    MetaService();
    MetaModule* getModule() { return &module_; }
    MetaClass* getGlobalMetaClass() { return global_.get(); }

private:
    MetaModule module_;
    std::shared_ptr<MetaClass> global_;
};

// The meta class new classes are added to, and the call that chooses it.
void setGlobalMetaClass(MetaClass* global);
MetaClass* getGlobalMetaClass();

} // namespace TesselMeta

// The bus core's own reflection service, where modules register their classes.
TesselMeta::MetaService* tesselGetDefaultMetaService();
