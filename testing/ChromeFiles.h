// Serves files to a toolkit as the chrome package `name` (chrome://<name>/content/<file>), zipped
// by the framework's own archive: for fuzz targets and benchmarks, which link no test library.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "qvplatform/Paths.h"
#include "services/Archive.h"
#include "ui/components/Toolkit.h"

#include <filesystem>
#include <map>
#include <string>

namespace QvTesting {

inline void serveChromeFiles(Qvist::XUL::Toolkit& toolkit, const std::wstring& name,
                             const std::map<std::string, std::string>& files) {
    const std::wstring folder = L"C:\\chrome-files";
    const std::wstring path = folder + L"\\" + name + L".zip";
    std::filesystem::create_directories(QvPlatform::Paths::toHost(folder));
    Qvist::SmartPtr<Qvist::Services::Archive> archive(new Qvist::Services::Archive(Qvist::File(path)));
    for (const auto& [file, text] : files) {
        Qvist::SmartPtr<Qvist::BackingStore> data(new Qvist::BackingStore(0, nullptr));
        data->write(text.data(), text.size());
        archive->write(file, data);
    }
    archive->save();
    Qvist::SmartPtr<Qvist::Services::Library> served(new Qvist::Services::Archive(Qvist::File(path)));
    served->load();
    toolkit.getURLResolver().registerChromeLibrary(name, served);
}

} // namespace QvTesting
