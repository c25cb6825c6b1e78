// The manifest of a package archive ("plugins.info"): its group name and, per plug-in, the
// driver versions it supports, its rules files and whether it is on by default.
#pragma once
#include "core/File.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

// The most bytes of a manifest that are read, here and by the customisation clean-up.
inline constexpr uint64_t kMaxManifestSize = 1u << 20;

struct PluginManifestEntry {
    std::string name;
    std::string version;
    std::string minimumDrvSupport;
    std::string maximumDrvSupport;
    // Loaded when only the plug-ins that are on are wanted.
    std::string rulefile;
    // Loaded when every plug-in is wanted.
    std::string pluginrules;
    bool alwayson = false;
    bool enabledByDefault = false;
};

class PluginManifest {
public:
    // Reads the archive's entry `prefix` + "plugins.info". A missing entry, text that is not XML
    // or a manifest of another root gives no entries; an archive that cannot be opened throws.
    PluginManifest(const File& archive, const std::string& prefix);
    // The archive's manifest with nothing read yet; `parse` fills it.
    explicit PluginManifest(const File& archive) : archive_(archive) {}

    // Fills the group name and the entries from the manifest text; "Invalid plugins.info" when
    // the text is not XML or its root is not "PluginGroup".
    void parse(const std::string& text);

    const File& archive() const { return archive_; }
    const std::string& groupName() const { return groupName_; }
    const std::vector<PluginManifestEntry>& entries() const { return entries_; }

private:
    File archive_;
    std::string groupName_;
    std::vector<PluginManifestEntry> entries_;
};

} // namespace Qvist
