// Shared helpers of the plug-in host tests: manifests as text, package zips in C:\work, and a
// dump of a package's records.
#pragma once
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "host/PluginPackage.h"
#include "properties/SettingText.h"
#include "testing/PlatformRoot.h"
#include "testing/ZipBuilder.h"
#include "testing/Golden.h"

#include <filesystem>
#include <sstream>
#include <string>

namespace QvHostTest {

inline Qvist::SmartPtr<Qvist::BackingStore> storeOf(const std::string& text) {
    Qvist::SmartPtr<Qvist::BackingStore> store(new Qvist::BackingStore());
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// C:\work\<folder> on the host side, created.
inline std::string hostFolder(const std::string& folder) {
    std::string dir = QvTesting::currentRoot() + "/drive_c/work/" + folder;
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::wstring winFolder(const std::string& folder) {
    return L"C:\\work\\" + Qvist::widen(folder);
}

inline void writeZip(const std::string& folder, const std::string& file, const QvTesting::ZipBuilder& zip) {
    QvTesting::writeFile(hostFolder(folder) + "/" + file, zip.build());
}

inline void writePackage(const std::string& folder, const std::string& file, const std::string& manifest,
                         const std::string& manifestName = "plugins.info") {
    writeZip(folder, file, QvTesting::ZipBuilder().add(manifestName, manifest));
}

inline void dumpProperty(std::ostringstream& out, const Qvist::Property& property, int depth) {
    for (const auto& [name, child] : property) {
        out << std::string(depth * 2, ' ') << name << " = \"" << Qvist::settingText(child) << "\"\n";
        dumpProperty(out, child, depth + 1);
    }
}

inline std::string dumpPackage(const Qvist::PluginPackage& package) {
    using Qvist::narrow;
    std::ostringstream out;
    out << "package \"" << narrow(package.name()) << "\", " << package.size() << " entries\n";
    for (const auto& entry : package) {
        out << "plugin \"" << narrow(entry->name()) << "\"\n"
            << "  library \"" << narrow(entry->filename()) << "\" entry point \""
            << narrow(entry->entryPoint()) << "\"\n"
            << "  version \"" << narrow(entry->version()) << "\" order " << entry->order() << " alwayson "
            << entry->alwayson() << "\n"
            << "  driver bounds \"" << narrow(entry->minimumDrvSupport()) << "\" to \""
            << narrow(entry->maximumDrvSupport) << "\"\n"
            << "  shared libraries at \"" << narrow(entry->sharedLibraryLocation()) << "\"\n";
        for (const auto& [internalName, externalName] : entry->sharedLibraries())
            out << "    " << narrow(internalName) << " -> " << narrow(externalName) << "\n";
        out << "  properties\n";
        dumpProperty(out, entry->properties(), 2);
    }
    return out.str();
}

} // namespace QvHostTest
