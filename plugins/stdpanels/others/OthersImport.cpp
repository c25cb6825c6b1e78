// Configuration import: an archive of the output language's kind, confirmed by the user, unpacked
// first into a folder of its own beside the user folder, every entry name checked; only a whole,
// sound archive replaces the user's profiles and files. Its settings are applied without the
// secret, image quality and untrusted ones.
#include "others/OthersPlugin.h"

#include "core/BackingStore.h"
#include "core/Exception.h"
#include "core/Printer.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "others/ConfigurationArchive.h"
#include "others/ConfigurationUnpack.h"
#include "profiles/ProfileListData.h"
#include "profiles/Profiles.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/logger/Logger.h"
#include "ui/components/dialogs/MessagePopup.h"
#include "ui/components/pickers/LoadDialog.h"

#include <algorithm>

using namespace Qvist;

namespace {

const wchar_t* const kConfirmDialog = L"chrome://base/content/dlg_confirmImport.xul";
// The import reads no more of papers.hex.
constexpr size_t kPapersHexBytes = 8192;

} // namespace

void OthersPlugin::showImportMessage(const std::wstring& text, const std::wstring& caption) {
    SmartPtr<XUL::MessagePopup> popup(new XUL::MessagePopup(getHost().getToolkit(), gui->getRoot(), text,
                                                            caption, XUL::MessageType::Plain,
                                                            XUL::ButtonCombination::Ok));
    popup->show();
}

void OthersPlugin::onImportClicked(EventArg<XUL::Button>) {
    const std::optional<ArchiveKind> kind = archiveKind(valueOf("OutputPDL"));
    SmartPtr<XUL::LoadDialog> chooser(new XUL::LoadDialog(getHost().getToolkit(), gui->getRoot()));
    chooser->setTitle(getHost().getToolkit()->getLocalise().localiseString(L"$IDS_DLG_IMPORT;"));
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
                if (!archive.exists(settingsDocumentName(configText("orvelle.prefix"))))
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
    const std::wstring document = settingsDocumentName(configText("orvelle.prefix"));
    try {
        unpackConfiguration(File(importLocation), userFolder, configText("orvelle.prefix"));
    } catch (const Exception& error) {
        getHost().log().print(Services::Logger::kError, "Others: the import failed: " + error.repr());
        showImportMessage(L"An unexpected error has occurred.", L"Unexpected Error");
        return;
    }
    uiHost().importSignal.emit(ImportExportEventArg(importLocation));
    applyImportedSettings(userFolder / document);
}

// The custom paper forms of an imported archive: its papers.hex becomes the list, which is then
// committed to the printer's forms; the file goes.
void OthersPlugin::onImportPapers(ImportExportEventArg) {
    const File papers = File(configText("orvelle.user.path")) / L"papers.hex";
    if (!papers.exists())
        return;
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    std::string text;
    if (store->load(papers)) {
        text.resize(std::min<size_t>(store->size(), kPapersHexBytes));
        store->seekStart(0);
        text.resize(store->read(text.data(), text.size()));
    }
    if (!customForms)
        customForms = makeFormsList({});
    if (customForms->fromHexString(text)) {
        try {
            Printer printer(configText("orvelle.printer.name"));
            customForms->commitForms(printer);
        } catch (const Exception& error) {
            getHost().log().print(Services::Logger::kError,
                                  "Others: the imported custom paper forms could not be committed: " +
                                      error.repr());
        }
    } else {
        getHost().log().print(Services::Logger::kWarning,
                              "Others: the imported papers.hex is no forms list; the printer's forms stay");
    }
    papers.remove();
}

// The imported settings, without what an archive must not bring, applied as a profile by the
// left box's profile list, which rebuilds the list, applies the document, deletes it and selects
// the first profile. Without a profile list they are applied in one transition the same way.
void OthersPlugin::applyImportedSettings(const File& document) {
    PropertyManager imported;
    const bool read = imported.load(document);
    PropertyManager kept;
    for (const auto& [name, setting] : std::as_const(imported))
        if (!isUnexportedSetting(name))
            kept[name] = setting;
    if (SmartPtr<Profiles> profiles = leftBox ? leftBox->getProfileList() : nullptr) {
        // A document that does not read is left for the profile list to refuse.
        if (read)
            kept.save(document);
        profiles->ProcessImportProfile(settingsDocumentName(L""));
        return;
    }
    document.remove();
    SmartPtr<State::Transition> transition(new State::Transition());
    for (const auto& [name, setting] : std::as_const(kept))
        transition->addValueTransition(name, setting);
    apply(transition);
    if (SmartPtr<ProfileListData> profiles = uiHost().getProfileList())
        profiles->setSelectedIndex(0);
}
