/*
 * Turns settings into a feature map with two sessions: the caller's session unpacks and lists the
 * packages, while the "INSTALLSM" session holds the state machine that takes their rules. Both
 * interfaces are added first, because the later calls address them by alias. The rules go in
 * before the values are set and the map is read. The temporary folder belongs to a scope object,
 * so an exception at any later step still leads to its removal.
 */
#include "SettingsValidation.h"

#include "tessel/SafeEntryName.h"
#include "tessel/TesselException.h"
#include "tessel/TesselManager.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace Tessel {

namespace {

using TesselCore::json;

// This call's own temporary address for the unpacked device package.
std::string temporaryAddress() {
    static std::atomic<unsigned> serial{0};
    return "qvdata://tmp/devicepkg-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + "/";
}

// Removes the unpacked device package once: by the file-system path the resolver gives for it.
class UnpackedPackage {
public:
    UnpackedPackage(TesselSession& session, std::string address)
        : session_(session), address_(std::move(address)) {}
    // This may run while another exception unwinds the stack, and an exception leaving it would
    // then end the program.
    ~UnpackedPackage() {
        try {
            remove();
        } catch (const std::exception&) {
            // Already failing: the first error is the one the caller sees.
        }
    }
    // A copy would carry its own removed_ flag and delete the same folder a second time.
    UnpackedPackage(const UnpackedPackage&) = delete;
    UnpackedPackage& operator=(const UnpackedPackage&) = delete;

    const std::string& address() const { return address_; }

    void remove() {
        if (removed_)
            return;
        // Set before the calls that can throw, so a removal that failed is not tried again by the
        // destructor.
        removed_ = true;
        std::string path =
            session_.jCall("RESOLVER.getResource", "qvpath://" + address_.substr(9), "toUTF8").asString();
        std::replace(path.begin(), path.end(), '/', '\\');
        if (!path.empty())
            session_.jCall("RESOLVER.actionResource", path, "", "delete");
    }

private:
    // Held by reference, so the session must outlive this object, whose destructor still calls it.
    TesselSession& session_;
    const std::string address_;
    bool removed_ = false;
};

// Both names are joined into resolver addresses, so they are checked before the first such use.
// The index in the message is the record's position in the list of valid packages, counted from 0.
std::string plainName(const json& record, const char* member, size_t index) {
    const std::string& name = record[member].asString();
    if (!TesselBus::isSafeFileName(name) || name == "..")
        throw TesselException("validateSettings: the package record " + std::to_string(index) + " (" +
                              record.stringify() + ") has a \"" + member + "\" that is no plain name");
    return name;
}

} // namespace

json validateSettings(const std::string& sessionId, const json& settings, const json& locationPath,
                      const json& packageFileName, const json& packagesPrefix) {
    TesselSession& machine = TesselManager::getInstance().session("INSTALLSM");
    TesselSession& module = TesselManager::getInstance().session(sessionId);
    json machineOptions = json::object();
    machineOptions["sessionId"] = sessionId;
    machineOptions["db"] = ":memory:";
    machineOptions["alias"] = "INSTALLSM";
    machine.jCall("TESSEL.addInterface", "TesselStateMachine", machineOptions);
    json managerOptions = json::object();
    managerOptions["sessionId"] = sessionId;
    managerOptions["alias"] = "INSTALLSMPKG";
    module.jCall("TESSEL.addInterface", "PackageManager", managerOptions);

    const std::string& location = locationPath.asString();
    // The folder is kept with its backslash: "C:\setup\app.msi" and "device.zip" give
    // "C:\setup\device.zip". Without a backslash the package's file name stands alone.
    const size_t backslash = location.find_last_of('\\');
    const std::string devicePackage =
        (backslash == std::string::npos ? std::string() : location.substr(0, backslash + 1)) +
        packageFileName.asString();

    // Created before the unzip, so that a package that fails halfway through unpacking is removed
    // too.
    UnpackedPackage unpacked(module, temporaryAddress());
    module.jCall("RESOLVER.actionResource", devicePackage, unpacked.address(), "unzip");
    // One text serves twice: the prefix "Device" gives "DevicePackages", the key to look up in
    // packages.json and the folder the archives lie in.
    const std::string listKey = packagesPrefix.asString() + "Packages";
    json keys = json::array();
    keys.push_back(listKey);
    const json list =
        module.jCall("INSTALLSMPKG.ListValidPackages", unpacked.address() + "packages.json", keys);
    for (size_t i = 0; i < list.size(); ++i) {
        const json& record = list[i];
        // Records without metadata or without either rule list are passed over before their names
        // are checked, so a bad name in them does not fail the call.
        auto found = record.find("Metadata");
        if (found == record.end())
            continue;
        const json& metadata = found.value();
        const bool rules = metadata.containsKey("Rules"), pluginRules = metadata.containsKey("PluginRules");
        if (!rules && !pluginRules)
            continue;
        const std::string ns = plainName(record, "Namespace", i);
        const std::string archive = plainName(record, "Archive", i);
        module.jCall("RESOLVER.actionResource", unpacked.address() + listKey + "/" + ns + "/" + archive,
                     "memcache://" + ns + "/", "unzip");
        const std::string ruleFolder = "qvdata://plugin/" + ns + "/";
        if (rules) {
            const json version = record["Version"].asString();
            for (const json& file : metadata["Rules"].elements())
                machine.jCall("INSTALLSM.loadRules", ruleFolder + file.asString(), ns, version);
        }
        // Plug-in rules are loaded under the namespace followed by "plugin" in place of the
        // version: for "abc" the last argument is "abcplugin".
        if (pluginRules)
            for (const json& file : metadata["PluginRules"].elements())
                machine.jCall("INSTALLSM.loadRules", ruleFolder + file.asString(), ns, ns + "plugin");
    }
    // Removing here rather than leaving it to the destructor lets a failed removal reach the
    // caller. The destructor then finds removed_ set and does nothing.
    unpacked.remove();

    machine.jCall("INSTALLSM.setInitialValues");
    machine.jCall("INSTALLSM.setValue", settings);
    json result = machine.jCall("INSTALLSM.getFeatureMap");
    json features = result["Features"];
    // Anything but an object has no member to erase and goes back as it came.
    if (features.isObject())
        features.erase("Plugins");
    result["Features"] = std::move(features);
    return result;
}

} // namespace Tessel
