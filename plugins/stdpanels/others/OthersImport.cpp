// Configuration import: an archive of the output language's kind, confirmed by the user, unpacked
// first into a folder of its own beside the user folder, every entry name checked; only a whole,
// sound archive replaces the user's profiles and files. Its settings are applied without the
// secret, image quality and untrusted ones.
#include "others/OthersPlugin.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "others/ConfigurationArchive.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/logger/Logger.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/pickers/LoadDialog.h"

#include <cstdio>

using namespace Qvist;

namespace {

const wchar_t* const kConfirmDialog = L"chrome://base/content/dlg_confirmImport.xul";
const wchar_t* const kSettingsDocument = L"conf_export.xml";
// Entries the import leaves in the archive: names of five characters or more that begin so.
const std::string kCachePrefix = "Cache";
constexpr int kProfileSlots = 20;

// An entry name that stays inside the folder it is unpacked into: relative, without a drive,
// without "." or ".." parts, without empty parts.
bool isSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        // A folder entry ends in "/": its last part is empty.
        if ((part.empty() && end != name.size()) || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool isCacheEntry(const std::string& name) {
    return name.size() >= kCachePrefix.size() && name.compare(0, kCachePrefix.size(), kCachePrefix) == 0;
}

// Moves every file of `from` into `to` at the same relative place, replacing files of the same
// name; `from` is left empty.
void moveInto(const File& from, const File& to) {
    to.mkdirs();
    for (const File& name : File::getFilesInDir(from, L"*")) {
        if (name == L"." || name == L"..")
            continue;
        File source = from / name;
        const File target = to / name;
        if (source.isFolder()) {
            moveInto(source, target);
            continue;
        }
        target.remove();
        if (!source.move(target))
            throw Exception("ImportError", "a file of the archive could not be moved into the user folder");
    }
}

} // namespace

void OthersPlugin::showImportMessage(const std::wstring& text, const std::wstring& caption) {
    SmartPtr<XUL::MessagePopup> popup(new XUL::MessagePopup(getHost().getToolkit(), gui->getRoot(), text, caption,
                                                            XUL::MessageType::Plain, XUL::ButtonCombination::Ok));
    popup->show();
}

void OthersPlugin::onImportClicked(EventArg<XUL::Button>) {
    const std::optional<ArchiveKind> kind = archiveKind(valueOf("OutputPDL"));
    SmartPtr<XUL::LoadDialog> chooser(new XUL::LoadDialog(getHost().getToolkit(), gui->getRoot()));
    chooser->setTitle(L"$IDS_DLG_IMPORT;");
    if (kind)
        chooser->setFilter(kind->filter);
    chooser->show();
    importLocation = chooser->getLocation();
    if (!importLocation.empty()) {
        try {
            const size_t dot = importLocation.rfind(L'.');
            if (dot == std::wstring::npos || (kind && importLocation.substr(dot) != kind->extension))
                throw Exception("ImportError", "Invalid import file");
            SmartPtr<XUL::GUI> hostGui = getHost().getGUI();
            SmartPtr<XUL::GUI> confirm = hostGui ? hostGui->openSubDialog(kConfirmDialog) : nullptr;
            SmartPtr<XUL::SubDialog> root = confirm ? SmartPtr<XUL::SubDialog>(confirm->getRoot()) : nullptr;
            if (root) {
                Services::Archive archive{File(importLocation)};
                archive.load();
                if (!archive.exists(configText("orvelle.prefix") + kSettingsDocument))
                    throw Exception("ImportError", "Invalid import file");
                root->accepting.connect(this, &OthersPlugin::onImportConfirmed);
                confirm->show();
            }
        } catch (const Exception&) {
            showImportMessage(L"$IDS_IMPORT_ERROR_DIALOG;", L"$IDS_IMPORT_ERROR_CAPTION;");
        }
    }
    importLocation.clear();
}

void OthersPlugin::onImportConfirmed(XUL::SubDialogEventArg&) {
    const File userFolder(configText("orvelle.user.path"));
    const std::wstring document = configText("orvelle.prefix") + kSettingsDocument;
    File staging;
    try {
        Services::Archive archive{File(importLocation)};
        archive.load();
        if (!archive.exists(document))
            throw Exception("ImportError", "Invalid import file");
        // Unpacked beside the user folder first: a bad archive leaves the user folder as it was.
        const std::wstring folder = userFolder;
        if (!staging.tmpDir(File(folder.substr(0, folder.find_last_of(L'\\')))))
            throw Exception("ImportError", "no folder to unpack the archive into");
        for (const std::string& name : archive.getEntries()) {
            if (!isSafeEntryName(name))
                throw Exception("ImportError", "an entry name leaves the user folder");
            if (isCacheEntry(name))
                continue;
            if (const size_t cut = name.find_last_of("/\\"); cut != std::string::npos)
                (staging / name.substr(0, cut)).mkdirs();
            archive.extract(staging, name);
        }
        if (!(staging / document).exists())
            throw Exception("ImportError", "Invalid import file");
        for (int n = 0; n < kProfileSlots; ++n) {
            wchar_t name[16];
            std::swprintf(name, 16, L"prof%03d.xml", n);
            (userFolder / (configText("orvelle.prefix") + name)).remove();
        }
        moveInto(staging, userFolder);
        staging.rmdir(true);
    } catch (const Exception& error) {
        if (staging != File())
            staging.rmdir(true);
        getHost().log().print(Services::Logger::kError, "Others: the import failed: " + error.repr());
        showImportMessage(L"An unexpected error has occurred.", L"Unexpected Error");
        return;
    }
    uiHost().importSignal.emit(ImportExportEventArg(importLocation));
    applyImportedSettings(userFolder / document);
}

// The imported settings in one transition, without what an archive must not bring; the document
// is deleted.
void OthersPlugin::applyImportedSettings(const File& document) {
    PropertyManager imported;
    imported.load(document);
    document.remove();
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [name, setting] : std::as_const(imported))
        if (!isUnexportedSetting(name))
            transition->addValueTransition(name, setting);
    apply(transition);
}
