#include "DemoDocument.h"

#include "core/File.h"
#include "services/Archive.h"
#include "ui/components/Toolkit.h"
#include "ui/xul/GUI.h"

using namespace Qvist;

SmartPtr<XUL::GUI> buildDemoDocument(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& folder,
                                     const std::wstring& name, std::initializer_list<const wchar_t*> parts) {
    for (const wchar_t* package : {L"settings", L"extras"}) {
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
