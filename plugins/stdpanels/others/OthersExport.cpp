// Configuration export: the printer's settings (without the secret, image quality and untrusted
// ones), the user's profiles, the per-PDL user data and the custom paper forms, in one archive of
// the kind the printer's output language takes.
#include "others/OthersPlugin.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "others/ConfigurationArchive.h"
#include "properties/Engine.h"
#include "properties/SettingText.h"
#include "services/Archive.h"
#include "services/logger/Logger.h"
#include "ui/components/pickers/SaveDialog.h"
#include "ui/xul/GUI.h"

#include <set>

using namespace Qvist;

namespace {

const wchar_t* const kOverwriteDialog = L"chrome://base/content/dlg_overwrite.xul";
const char* const kPdlFolders[] = {"PCL6", "PS3", "PDF", "XPS"};

SmartPtr<BackingStore> storeOf(const std::string& text) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(text.data(), text.size());
    store->seekStart(0);
    return store;
}

// The bare names of a folder's entries, without "." and "..".
std::vector<File> entriesOf(const File& folder) {
    std::vector<File> names;
    for (const File& name : File::getFilesInDir(folder, L"*"))
        if (name != L"." && name != L"..")
            names.push_back(name);
    return names;
}

} // namespace

std::wstring OthersPlugin::configText(const char* key) {
    return settingTextW(std::as_const(getHost().getConfig())[key]);
}

void OthersPlugin::onExportClicked(EventArg<XUL::Button>) {
    const std::optional<ArchiveKind> kind = archiveKind(valueOf("OutputPDL"));
    const bool pdc = uiMode() == "PDC";
    File target;
    if (pdc) {
        if (!kind)
            return;
        target = File(configText("orvelle.user.path")) / kind->pdcName;
    } else {
        SmartPtr<XUL::SaveDialog> chooser(new XUL::SaveDialog(getHost().getToolkit(), gui->getRoot()));
        chooser->setTitle(getHost().getToolkit()->getLocalise().localiseString(L"$IDS_DLG_EXPORT;"));
        if (kind)
            chooser->setFilter(kind->filter);
        chooser->show();
        const std::wstring location = chooser->getLocation();
        if (location.empty() || !confirmOverwrite(File(location)))
            return;
        target = File(location);
    }
    PropertyManager copy;
    for (const auto& [name, setting] : std::as_const(model().toPropManager()))
        if (!isUnexportedSetting(name))
            copy[name] = setting;
    uiHost().exportSignal.emit(ImportExportEventArg(target));
    const bool includeUserdata = valueOf("IncludeUserdata") == "True";
    const File base(configText(includeUserdata ? "orvelle.user.localdata.path" : "orvelle.user.path"));
    std::vector<File> added;
    try {
        writeArchive(target, base, copy, added);
    } catch (const Exception& error) {
        target.remove();
        getHost().log().print(Services::Logger::kError, "Others: the export failed: " + error.repr());
        return;
    }
    if (includeUserdata)
        removeExported(target, added);
}

void OthersPlugin::writeArchive(const File& target, const File& base, const PropertyManager& settings,
                                std::vector<File>& added) {
    const std::wstring prefix = configText("orvelle.prefix");
    SmartPtr<Services::Archive> archive(new Services::Archive(target));
    std::vector<std::string> features;
    for (const std::string& feature : uiHost().engine()->getFeaturesByAnnotation("noprofile", ""))
        features.push_back(feature);
    archive->write(prefix + L"conf_export.xml", settings.saveProfileFea(features));
    const auto addFile = [&](const File& file) {
        if (!file.exists())
            return;
        archive->add(file, base);
        added.push_back(file);
    };
    addFile(base / L"Vleffect.xml");
    if (configFlag(getHost().getConfig(), "orvelle.fennick.enhuserdata.support"))
        addFile(base / L"Vlfhsp.xml");
    for (const char* name : kPdlFolders)
        addPdlFolderToArchive(File(widen(name)), base, archive, target, added);
    for (const File& name : File::getFilesInDir(base, prefix + L"prof*.xml"))
        addFile(base / name);
    if (!customForms)
        customForms = buildCustomFormsList(uiHost());
    archive->write("papers.hex", storeOf(customForms->toHexString()));
    archive->save();
}

// In "PDC" mode the whole base folder goes in, once, and never the archive being written.
void OthersPlugin::addPdlFolderToArchive(const File& name, const File& base,
                                         SmartPtr<Services::Archive> archive, const File& target,
                                         std::vector<File>& added) {
    if (uiMode() != "PDC") {
        const File source = base / name;
        if (source.exists()) {
            archive->add(source, base);
            added.push_back(source);
        }
        return;
    }
    if (name != File(widen(kPdlFolders[0])))
        return;
    for (const File& entry : entriesOf(base)) {
        const File source = base / entry;
        if (source == target ||
            (!source.isFolder() && std::find(added.begin(), added.end(), source) != added.end()))
            continue;
        archive->add(source, base);
        added.push_back(source);
    }
}

// The user data goes once the archive holding it reads back whole.
void OthersPlugin::removeExported(const File& target, const std::vector<File>& added) {
    try {
        Services::Archive check(target);
        check.load();
        if (check.getEntries().empty())
            return;
    } catch (const Exception& error) {
        getHost().log().print(Services::Logger::kError,
                              "Others: the exported archive does not read back; the user data stays: " +
                                  error.repr());
        return;
    }
    for (const File& source : added)
        source.isFolder() ? source.rmdir(true) : source.remove();
}

bool OthersPlugin::confirmOverwrite(const File& file) {
    overwriteConfirmed = false;
    if (!file.exists()) {
        overwriteConfirmed = true;
        return true;
    }
    SmartPtr<XUL::GUI> dialog = gui->openSubDialog(kOverwriteDialog);
    SmartPtr<XUL::SubDialog> root = dialog ? SmartPtr<XUL::SubDialog>(dialog->getRoot()) : nullptr;
    if (!root)
        return false;
    root->accepting.connect(this, &OthersPlugin::onOverwriteAccepted);
    root->cancelling.connect(this, &OthersPlugin::onOverwriteCancelled);
    dialog->show();
    return overwriteConfirmed;
}
