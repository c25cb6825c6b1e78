#include "redirect/SubfilterTandemPrint.h"

#include "NumberText.h"
#include "redirect/JobOutput.h"

#include "core/File.h"
#include "core/TextConv.h"
#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/RedirectSpoolerOStream.h"
#include "properties/PropertyManager.h"
#include "services/FileBackingStoreIO.h"
#include "services/RegistryBackingStoreIO.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qvist;

namespace {

const char* const kEntries[] = {"0", "1"};

bool namesNoPrinter(const std::wstring& name) {
    return name.empty() || name == L"0" || name == L"None" || name == L"$IDS_NONE;";
}

int cappedCopies(int copies) {
    return std::clamp(copies, 1, SubfilterTandemPrint::kMostCopies);
}

// A configuration file read into the manager; a missing file is never made.
bool loadExisting(PropertyManager& manager, const std::wstring& path, bool deleteOnClose) {
    const File file(path);
    return file.exists() && !file.isFolder() &&
           manager.loadIO(
               SmartPtr<Services::BackingStoreIO>(new Services::FileBackingStoreIO(file, deleteOnClose)));
}

std::wstring fullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::vector<wchar_t> buffer(size);
    const DWORD got = GetFullPathNameW(path.c_str(), size, buffer.data(), nullptr);
    return got > 0 && got < size ? std::wstring(buffer.data(), got) : std::wstring();
}

} // namespace

SubfilterTandemPrint::SubfilterTandemPrint(SmartPtr<Controller> controller)
    : SubfilterCore("tandemprint", PER_PAGE, std::move(controller)) {}

SubfilterTandemPrint::~SubfilterTandemPrint() = default;

void SubfilterTandemPrint::startJob() {
    const bool on = bool(getJob("TandemPrintOn"));
    bool alternative = false, eco = false;
    std::wstring alternativePrinter, ecoPrinter;
    if (!on) {
        alternative = bool(getJob("DoAlternativePrinting"));
        eco = bool(getJob("DoEcoPrinting"));
        if (alternative)
            alternativePrinter = std::wstring(getJob("AlternativePrinter"));
        if (eco)
            ecoPrinter = std::wstring(getJob("EcoPrinter"));
        if (alternativePrinter.empty() && ecoPrinter.empty())
            return;
    }
    writerLibrary = Stock::writerLibraryOf(*this);
    if (writerLibrary.empty())
        return;
    if (!alternative && !eco) {
        PropertyValue file;
        const bool named = getJob()->tryGetProperty("TandemConfigFile", file);
        if (named && applyConfigFile(std::wstring(file)))
            processed = true;
        if ((!named || std::string(file) != "TandemProcessed") && !processed && applyStoredConfig())
            processed = true;
    }
    Property relay;
    relay["TandemPrint"]["mode"] = PropertyValue("Relay");
    relay["TandemPrint"]["0"]["name"] = PropertyValue(alternative ? alternativePrinter : ecoPrinter);
    setupWriters(relay);
}

// Read as the job's user. A file that holds no configuration is read once more to be deleted,
// which is done only to a file inside the user's own folder.
bool SubfilterTandemPrint::applyConfigFile(const std::wstring& file) {
    PropertyManager manager;
    if (!Stock::asJobUser(*this, true, [&] { loadExisting(manager, file, false); }))
        return false;
    if (manager.size() > 0)
        return setupWriters(manager);
    if (!insideUserFolder(file))
        return false;
    if (!Stock::asJobUser(*this, true, [&] { loadExisting(manager, file, true); }))
        return false;
    return manager.size() > 0 && setupWriters(manager);
}

bool SubfilterTandemPrint::applyStoredConfig() {
    PropertyManager manager;
    if (std::string(getJob("morwick.output.jobtype")) == "XPS") {
        const std::wstring folder(getJob("orvelle.allusers.path"));
        if (!folder.empty())
            loadExisting(manager, folder + L"\\TANDEM_ALWAYS", false);
    } else {
        manager.loadIO(SmartPtr<Services::BackingStoreIO>(new Services::RegistryBackingStoreIO(
            HKEY_CURRENT_USER, L"Software\\KESTROVA Corvane\\TandemPrint", L"settings")));
    }
    const Property& settings = manager["TandemPrint"];
    return std::string(settings["always_use"]) == "true" && setupWriters(manager);
}

bool SubfilterTandemPrint::insideUserFolder(const std::wstring& file) const {
    const std::wstring folder = fullPath(std::wstring(getJob("orvelle.user.path")));
    const std::wstring path = fullPath(file);
    if (folder.empty() || path.size() <= folder.size())
        return false;
    const bool slashEnded = folder.back() == L'\\';
    return Stock::equalNoCase(path.substr(0, folder.size()), folder) &&
           (slashEnded || path[folder.size()] == L'\\');
}

bool SubfilterTandemPrint::setupWriters(const Property& configuration) {
    SmartPtr<Controller> controller = getController();
    if (!controller || controller->getWriterFilters().empty() || !controller->getJob())
        return false;
    const SmartPtr<SubfilterCore> current = controller->getWriterFilters().front();
    const std::wstring currentPrinter(getJob("orvelle.printer.name"));
    const Property& tandem = configuration["TandemPrint"];
    const bool split = std::string(tandem["mode"]) == "Split";
    const int jobCopies = cappedCopies(getNumOfCopies(ScopeNodePtr(controller->getJob().get())));
    std::vector<SmartPtr<SubfilterCore>> keep;
    int total = 0;
    for (const char* key : kEntries) {
        const Property& entry = tandem[key];
        const std::wstring name(entry["name"]);
        int copies = jobCopies;
        if (split) {
            copies = stringToInt(std::string(entry["count"]));
            if (copies <= 0)
                continue;
            copies = std::min(copies, kMostCopies);
        }
        if (namesNoPrinter(name))
            continue;
        if (Stock::equalNoCase(name, currentPrinter)) {
            total = std::min(total + copies, kMostCopies);
            current->getJob()->setProperty("NumberOfCopies", PropertyValue(total), false);
            if (std::find(keep.begin(), keep.end(), current) == keep.end())
                keep.push_back(current);
        } else if (SmartPtr<SubfilterCore> writer = redirectTo(name, copies)) {
            keep.push_back(writer);
        }
    }
    if (keep.empty())
        return false;
    Stock::removeWritersBut(*controller, keep);
    return true;
}

SmartPtr<SubfilterCore> SubfilterTandemPrint::redirectTo(const std::wstring& printer, int copies) {
    SmartPtr<Controller> controller = getController();
    // A network printer ("\\server\name") is opened, given the job and counted as the job's user.
    const bool network = printer.size() > 2 && printer[0] == L'\\' && printer[1] == L'\\';
    const SmartPtr<UserToken> user = network ? Stock::jobUserOf(*this) : nullptr;
    std::optional<Impersonation> asUser;
    if (user && !asUser.emplace(*user).active()) {
        Stock::warn(*this, "the job's user could not be taken on for " + narrow(printer));
        return nullptr;
    }
    const std::wstring jobName = widen(std::string(controller->getJob()->getProperty("JobName")));
    const int cacheSize = int(getJob("orvelle.spooler.cachesize"));
    SmartPtr<RedirectSpoolerOStream> stream(new RedirectSpoolerOStream(printer, jobName, false, cacheSize));
    if (stream->isPrintJobCancelled()) {
        Stock::warn(*this, "the printer " + narrow(printer) + " cannot take the job; it is left out");
        return nullptr;
    }
    SmartPtr<SubfilterCore> writer =
        Stock::registerWriter(*controller, writerLibrary, SmartPtr<OutputStream>(stream.get()));
    if (!writer)
        return nullptr;
    writer->getJob()->setProperty("NumberOfCopies", PropertyValue(static_cast<unsigned int>(copies)), false);
    return writer;
}
