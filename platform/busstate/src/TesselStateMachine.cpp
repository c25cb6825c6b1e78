// The bus class "TesselStateMachine": a rules engine of its own, fed rule files read through the
// resolver of the session named by options["sessionId"], set to its initial values and then to
// given settings; it answers the resulting settings as {"Features": {feature: value}}.
#include "tessel/ITessel.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"
#include "tessel/TesselModule.h"

#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "properties/Transition.h"
#include "services/logger/NullLogger.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <unistd.h>

namespace Tessel {

namespace {

using Qvist::PropertyValue;
using Qvist::SmartPtr;
using Qvist::State::BasicState;
using Qvist::State::Engine;
using Qvist::State::Transition;
using TesselCore::json;

// A rule file's bytes in a private temporary file for as long as the engine attaches it.
class TemporaryRuleFile {
public:
    explicit TemporaryRuleFile(const std::string& bytes) {
        path_ = (std::filesystem::temp_directory_path() / "qvrules-XXXXXX").string();
        const int fd = mkstemp(path_.data());
        if (fd < 0)
            throw TesselException("INSTALLSM.loadRules: cannot make a temporary rule file");
        const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        if (!written) {
            std::remove(path_.c_str());
            throw TesselException("INSTALLSM.loadRules: cannot write a temporary rule file");
        }
    }
    ~TemporaryRuleFile() { std::remove(path_.c_str()); }
    TemporaryRuleFile(const TemporaryRuleFile&) = delete;
    TemporaryRuleFile& operator=(const TemporaryRuleFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string settingText(const json& value) {
    return value.isString() ? value.asString() : value.stringify();
}

class TesselStateMachine : public ITessel {
public:
    explicit TesselStateMachine(const json& options)
        : session_(options.containsKey("sessionId") ? options["sessionId"].asString() : std::string()),
          engine_(
              new Engine("installsm", SmartPtr<Qvist::Services::Logger>(new Qvist::Services::NullLogger))),
          state_(new BasicState) {}

    // Loads the rule file at the address (read through "RESOLVER.getResource") as the rule set.
    json loadRules(const json& address, const json& ruleSet, const json& version) {
        const json bytes =
            TesselManager::getInstance().session(session_).jCall("RESOLVER.getResource", address, json());
        TemporaryRuleFile file(bytes.asString());
        std::lock_guard<std::mutex> hold(lock_);
        engine_->loadRules(file.path(), ruleSet.asString(), version.asString());
        return true;
    }

    json setInitialValues() {
        std::lock_guard<std::mutex> hold(lock_);
        state_ = new BasicState;
        state_->apply(engine_->getInitialState());
        return true;
    }

    // Applies the settings ({feature: value}, or a feature map's "Features") as one change, with
    // what the rules make of it.
    json setValue(const json& settings) {
        const json& features =
            settings.isObject() && settings.containsKey("Features") && settings["Features"].isObject()
                ? settings["Features"]
                : settings;
        if (!features.isObject())
            throw TesselException("INSTALLSM.setValue: the settings are no object");
        SmartPtr<Transition> change(new Transition);
        for (auto it = features.begin(); it != features.end(); ++it)
            change->addValueTransition(it.key(), PropertyValue(settingText(it.value())));
        std::lock_guard<std::mutex> hold(lock_);
        state_->apply(engine_->doTransition(SmartPtr<Qvist::State::State>(state_), change, false));
        return true;
    }

    json getFeatureMap() {
        json features = json::object();
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& [name, value] : state_->getFeatureMap())
            features[name] =
                value.propertyType() == PropertyValue::Empty ? std::string() : std::string(value);
        json map = json::object();
        map["Features"] = std::move(features);
        return map;
    }

private:
    const std::string session_;
    std::mutex lock_;
    SmartPtr<Engine> engine_;
    SmartPtr<BasicState> state_;
};

void fill(TesselMeta::MetaClass& cls) {
    using T = TesselStateMachine;
    cls.constructorWithOptions<T>()
        .method("loadRules", &T::loadRules)
        .method("setInitialValues", &T::setInitialValues)
        .method("setValue", &T::setValue)
        .method("getFeatureMap", &T::getFeatureMap);
}

const TesselMeta::ClassRegistration registration("TesselStateMachine", fill);

} // namespace

} // namespace Tessel

TESSEL_MODULE_EXPORT(TesselStateMachine);
