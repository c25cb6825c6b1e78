#include "DemoDocument.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "services/Archive.h"
#include "ui/components/Toolkit.h"
#include "ui/xul/GUI.h"

#include "qvplatform/Paths.h"

#include <filesystem>

using namespace Qvist;

namespace {

// The demo's chrome packages, each served under its name.
constexpr const wchar_t* kPackages[] = {L"settings", L"extras"};

} // namespace

void installDemoPackages(const std::string& samples, const std::wstring& folder) {
    const std::string target = QvPlatform::Paths::toHost(folder);
    std::filesystem::create_directories(target);
    for (const wchar_t* package : kPackages) {
        const std::string zip = "/" + narrow(package) + ".zip";
        std::filesystem::copy_file(samples + zip, target + zip,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

SmartPtr<XUL::GUI> buildDemoDocument(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& folder,
                                     const std::wstring& name, std::initializer_list<const wchar_t*> parts) {
    for (const wchar_t* package : kPackages) {
        SmartPtr<Services::Library> archive(new Services::Archive(File(folder + L"\\" + package + L".zip")));
        archive->load();
        toolkit->getURLResolver().registerChromeLibrary(package, archive);
    }
    SmartPtr<XUL::GUI> gui(new XUL::GUI(toolkit, name, nullptr));
    for (const wchar_t* part : parts)
        gui->addDocumentPart(part);
    gui->build();
    return gui;
}
