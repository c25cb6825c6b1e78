/*
 * Holds the registry through which classes are found by name, created and called. A
 * ClassRegistration adds a MetaClass to the global class, whose children_ map owns it, while
 * MetaModule keeps a weak entry for lookup by name. The method table is filled at the first use of
 * a class, not at registration. Lookups return shared pointers, so a class found just before its
 * removal stays valid for the caller.
 */
#include "tessel/MetaService.h"

#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/Immortal.h"

#include <atomic>

namespace TesselMeta {

MetaClass::MetaClass(std::string name, Filler fill) : name_(std::move(name)), fill_(fill) {}

MetaClass::~MetaClass() = default;

void MetaClass::ensureFilled() {
    // call_once makes concurrent first users wait until the table is complete; if fill_ throws,
    // the next use tries again. fill_ must not call getMethod, create or another method that fills
    // this same class, as re-entering the same once_flag deadlocks.
    std::call_once(filled_, [this] {
        if (fill_)
            fill_(*this);
    });
}

std::unique_ptr<ITessel> MetaClass::create(const TesselCore::json& options) {
    ensureFilled();
    // A constructor that takes options wins; with only a default one the options are dropped.
    if (makeWithOptions_)
        return makeWithOptions_(options);
    if (makeDefault_)
        return makeDefault_();
    throw TesselException("class \"" + name_ + "\" has no constructor");
}

const MetaMethod* MetaClass::getMethod(std::string_view name, size_t arity) {
    ensureFilled();
    // Overloads are told apart by argument count alone, so of two entries with the same name and
    // arity the first added is found. The result points into methods_ and must not outlive the
    // class.
    for (const MetaMethod& m : methods_)
        if (m.arity == arity && m.name == name)
            return &m;
    return nullptr;
}

bool MetaClass::hasMethod(std::string_view name) {
    ensureFilled();
    for (const MetaMethod& m : methods_)
        if (m.name == name)
            return true;
    return false;
}

size_t MetaClass::getMethodCount() {
    ensureFilled();
    return methods_.size();
}

const MetaMethod& MetaClass::getMethodAt(size_t index) {
    ensureFilled();
    // at() throws std::out_of_range for an index of getMethodCount() or more.
    return methods_.at(index);
}

std::shared_ptr<MetaClass> MetaClass::getClass(std::string_view name) const {
    std::lock_guard<std::mutex> guard(childrenLock_);
    auto it = children_.find(name);
    return it == children_.end() ? nullptr : it->second;
}

MetaClass* MetaClass::addClass(std::shared_ptr<MetaClass> child) {
    MetaClass* added = child.get();
    // The back pointer is plain and holds no share, so parent and child do not keep each other
    // alive.
    child->owner_ = this;
    if (module_)
        module_->registerMetaClass(child);
    std::lock_guard<std::mutex> guard(childrenLock_);
    children_[child->getName()] = std::move(child);
    return added;
}

void MetaClass::removeFromOwnerClass() {
    MetaClass* owner = owner_;
    if (!owner)
        return;
    owner_ = nullptr;
    std::shared_ptr<MetaClass> keep; // released after the owner's lock
    std::lock_guard<std::mutex> guard(owner->childrenLock_);
    auto it = owner->children_.find(name_);
    if (it != owner->children_.end() && it->second.get() == this) {
        // The identity test above leaves alone a newer class that has taken the same name. This
        // may be the last share of the object, so the caller needs one of its own to go on using
        // it.
        keep = std::move(it->second);
        owner->children_.erase(it);
    }
}

std::shared_ptr<MetaClass> MetaModule::findClassByName(std::string_view name) const {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = classes_.find(name);
    // A class that was destroyed but not unregistered gives null, just like an unknown name.
    return it == classes_.end() ? nullptr : it->second.lock();
}

void MetaModule::registerMetaClass(const std::shared_ptr<MetaClass>& cls) {
    std::lock_guard<std::mutex> guard(lock_);
    classes_[cls->getName()] = cls;
}

void MetaModule::unregisterMetaClass(const MetaClass* cls) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = classes_.find(cls->getName());
    // The name may by now belong to another class, so the entry goes only if it still refers to
    // this one.
    if (it != classes_.end() && it->second.lock().get() == cls)
        classes_.erase(it);
}

std::vector<std::string> MetaModule::classNames() const {
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> names;
    for (const auto& [name, cls] : classes_)
        if (!cls.expired())
            names.push_back(name);
    return names;
}

MetaService::MetaService() : global_(std::make_shared<MetaClass>("")) {
    // addClass registers children only when module_ is set, so the root gets its module before
    // anything can be added.
    global_->setModule(&module_);
}

namespace {
std::atomic<MetaClass*>& globalClass() {
    static std::atomic<MetaClass*> current{nullptr};
    return current;
}
} // namespace

void setGlobalMetaClass(MetaClass* global) {
    globalClass().store(global);
}

MetaClass* getGlobalMetaClass() {
    MetaClass* current = globalClass().load();
    return current ? current : tesselGetDefaultMetaService()->getGlobalMetaClass();
}

ClassRegistration::ClassRegistration(std::string name, MetaClass::Filler fill) : name_(std::move(name)) {
    setGlobalMetaClass(tesselGetDefaultMetaService()->getGlobalMetaClass());
    MetaClass* global = getGlobalMetaClass();
    // The first registration of a name wins; a later one leaves the existing class and its filler
    // in place.
    if (!global->getClass(name_))
        global->addClass(std::make_shared<MetaClass>(name_, fill));
}

ClassRegistration::~ClassRegistration() {
    MetaModule* module = tesselGetDefaultMetaService()->getModule();
    // cls holds a share through both steps, since removeFromOwnerClass gives up the one in the
    // owner's map.
    if (std::shared_ptr<MetaClass> cls = module->findClassByName(name_)) {
        module->unregisterMetaClass(cls.get());
        cls->removeFromOwnerClass();
    }
}

} // namespace TesselMeta

TesselMeta::MetaService* tesselGetDefaultMetaService() {
    static QvPlatform::Immortal<TesselMeta::MetaService> service;
    return &service.get();
}
