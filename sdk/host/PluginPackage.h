// One installed plug-in package: the zip file, its open archive and its manifest entries.
#pragma once
#include "core/File.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "host/PluginInfo.h"
#include "services/Library.h"

#include <string>
#include <vector>

namespace Qvist {

class PluginPackage : public RefCount {
public:
    using Entries = std::vector<SmartPtr<PluginInfo>>;

    PluginPackage(std::wstring prefix, File package, SmartPtr<Services::Library> archive);
    ~PluginPackage() override;

    const std::wstring& name() const { return name_; }
    void name(const std::wstring& value) { name_ = value; }
    std::wstring prefix() const { return prefix_; }
    File package() const { return package_; }
    SmartPtr<Services::Library> archive() const { return archive_; }
    size_t size() const { return entries_.size(); }
    Entries::const_iterator begin() const { return entries_.begin(); }
    Entries::const_iterator end() const { return entries_.end(); }
    void add(SmartPtr<PluginInfo> entry) { entries_.push_back(std::move(entry)); }
    // Removes every entry that is this object.
    void remove(SmartPtr<PluginInfo> entry);
    void clear() { entries_.clear(); }

private:
    std::wstring name_;
    std::wstring prefix_;
    File package_;
    SmartPtr<Services::Library> archive_;
    Entries entries_;
};

} // namespace Qvist
