#include "ChromePackage.h"

#include "core/File.h"
#include "services/Archive.h"
#include "ui/components/Toolkit.h"

using namespace Qvist;

void registerChromePackage(XUL::Toolkit& toolkit, const std::wstring& folder, const std::wstring& name) {
    SmartPtr<Services::Library> archive(new Services::Archive(File(folder + L"\\" + name + L".zip")));
    archive->load();
    toolkit.getURLResolver().registerChromeLibrary(name, archive);
}
