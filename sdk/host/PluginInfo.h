// One plug-in entry of a package manifest: its library, entry point, version bounds, side
// libraries and settings.
#pragma once
#include "core/File.h"
#include "core/RefCount.h"
#include "properties/PropertyManager.h"

#include <map>
#include <string>

namespace Qvist {

class PluginInfo : public RefCount {
public:
    PluginInfo(std::wstring name, std::wstring filename, std::wstring version, int order, bool alwayson,
               std::wstring entryPoint);
    ~PluginInfo() override;

    const std::wstring& name() const { return name_; }
    const std::wstring& filename() const { return filename_; }
    const std::wstring& version() const { return version_; }
    const int& order() const { return order_; }
    const bool& alwayson() const { return alwayson_; }
    const std::wstring& entryPoint() const { return entryPoint_; }
    const std::wstring& minimumDrvSupport() const { return minimumDrvSupport_; }
    const File& sharedLibrary() const { return sharedLibrary_; }
    PropertyManager& properties() { return properties_; }
    File ruleFile() const { return ruleFile_; }
    File pluginrulesFile() const { return pluginrulesFile_; }
    std::string schemaFile() const { return schemaFile_; }
    std::wstring sharedLibraryLocation() const { return sharedLibraryLocation_; }
    std::map<std::wstring, std::wstring> sharedLibraries() const { return sharedLibraries_; }

    void name(const std::wstring& value) { name_ = value; }
    void filename(const std::wstring& value) { filename_ = value; }
    void version(const std::wstring& value) { version_ = value; }
    void order(const int& value) { order_ = value; }
    void alwayson(const bool& value) { alwayson_ = value; }
    void entryPoint(const std::wstring& value) { entryPoint_ = value; }
    void minimumDrvSupport(const std::wstring& value) { minimumDrvSupport_ = value; }
    void sharedLibrary(const File& value) { sharedLibrary_ = value; }
    void ruleFile(const File& value) { ruleFile_ = value; }
    void pluginrulesFile(const File& value) { pluginrulesFile_ = value; }
    void schemaFile(const std::string& value) { schemaFile_ = value; }
    void sharedLibraryLocation(std::wstring value) { sharedLibraryLocation_ = std::move(value); }
    void addSharedLibraries(std::wstring internalName, std::wstring externalName);
    // Whether a host found its rule file damaged: hosts pass the rules over from then on.
    bool rulesRefused() const { return rulesRefused_; }
    void rulesRefused(bool value) { rulesRefused_ = value; }

    // Read and written directly by the factory; it has no accessor.
    std::wstring maximumDrvSupport;

private:
    std::wstring name_;
    File sharedLibrary_;
    std::wstring filename_;
    File ruleFile_;
    File pluginrulesFile_;
    std::string schemaFile_;
    std::wstring version_;
    int order_;
    bool alwayson_;
    std::wstring entryPoint_;
    std::wstring minimumDrvSupport_;
    std::wstring sharedLibraryLocation_;
    std::map<std::wstring, std::wstring> sharedLibraries_;
    PropertyManager properties_;
    bool rulesRefused_ = false;
};

} // namespace Qvist
