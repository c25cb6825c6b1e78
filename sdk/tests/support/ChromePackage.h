// Serves a set of files to a toolkit as a zipped chrome package, as an installed plug-in's
// package is served: chrome://<name>/content/<file> reads `file` from it.
#pragma once
#include "core/File.h"
#include "qvplatform/Paths.h"
#include "services/Archive.h"
#include "testing/ZipBuilder.h"
#include "ui/components/Toolkit.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace QvTesting {

inline void serveChromePackage(Qvist::XUL::Toolkit& toolkit, const std::wstring& name,
                               const std::map<std::string, std::string>& files) {
    ZipBuilder zip;
    for (const auto& [file, data] : files)
        zip.add(file, data);
    const std::wstring package = L"C:\\packages\\" + name + L".zip";
    const std::string host = QvPlatform::Paths::toHost(package);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary) << zip.build();
    Qvist::SmartPtr<Qvist::Services::Library> archive(new Qvist::Services::Archive(Qvist::File(package)));
    archive->load();
    toolkit.getURLResolver().registerChromeLibrary(name, archive);
}

} // namespace QvTesting
