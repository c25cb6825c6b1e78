#include "DevmodeRoundTrip.h"
#include "DocumentSheet.h"

#include "core/LittleEndian.h"
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "core/UnitArray.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

#include <qvplatform/Paths.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

using namespace Qvist;

namespace {

// The Unidrv core driver's part of the demo's DEVMODE: its size word lies at its byte 8.
constexpr uint16_t kCoreSize = 16;

// The driver folder of the printer gets the configuration file and the two packages under the
// driver's own package prefix.
void installDriverFolder(Printer& printer, const std::string& samples) {
    const std::string folder = QvPlatform::Paths::toHost(std::wstring(File(printer.getDriverPath()).path()));
    std::filesystem::create_directories(folder);
    std::FILE* file = std::fopen((folder + "/Qd6u.xml").c_str(), "w");
    std::fputs("<Configuration/>\n", file);
    std::fclose(file);
    for (const char* package : {"paper", "finishing"})
        std::filesystem::copy_file(samples + "/" + package + ".zip", folder + "/Qd6u" + package + ".zip",
                                   std::filesystem::copy_options::overwrite_existing);
}

// A whole DEVMODE in the Unidrv layout from the host's own defaults: public part, core part,
// private block.
std::vector<char> defaultDevmode(UIHost& host, const std::wstring& printer) {
    std::vector<char> whole(sizeof(DEVMODEW) + kCoreSize + KestBlock::kSize, 0);
    auto* devmode = reinterpret_cast<DEVMODEW*>(whole.data());
    toUnitArray(printer, devmode->dmDeviceName, CCHDEVICENAME);
    devmode->dmSpecVersion = 0x0401;
    devmode->dmSize = sizeof(DEVMODEW);
    devmode->dmDriverExtra = static_cast<WORD>(kCoreSize + KestBlock::kSize);
    devmode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLOR | DM_DUPLEX | DM_COLLATE;
    devmode->dmOrientation = DMORIENT_PORTRAIT;
    devmode->dmCopies = 1;
    host.devmode()->defaultPublic(host.getInitialDevSettings(), host.model(), devmode);
    LittleEndian::storeU16(reinterpret_cast<uint8_t*>(whole.data()) + sizeof(DEVMODEW) + 8, kCoreSize);
    host.devmode()->defaultPrivate(
        reinterpret_cast<KestDevMode*>(whole.data() + kestBlockOffset(devmode, false)));
    return whole;
}

void storeUserDefaults(Printer& printer, std::vector<char>& devmode) {
    PRINTER_INFO_9W info{reinterpret_cast<DEVMODEW*>(devmode.data())};
    SpoolSSWrapper::getInstance()->SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&info), 0);
}

// The private fields of the DEVMODE last read, as "Name Value" pairs.
std::string privateFields(UIHost& host) {
    SmartPtr<PrivateDevmode> fields = host.devmode()->getPrivateDevmode();
    std::string line;
    for (const auto& [id, field] : fields->getFields())
        line += (line.empty() ? "" : ", ") + field->name() + " " +
                settingText(fields->getProperty(field->name()));
    return line;
}

// The user's default DEVMODE as the spooler gives it into `buffer`, read into `values`.
DEVMODEW* readBack(UIHost& host, Printer& printer, std::vector<char>& buffer, PropertyManager& values) {
    DEVMODEW* devmode = printer.getDevmode(buffer, DevmodeUser);
    auto* block = reinterpret_cast<KestDevMode*>(buffer.data() + kestBlockOffset(devmode, false));
    host.devmode()->readFrom(devmode, block, nullptr, values);
    return devmode;
}

// The user's default DEVMODE read into the model's values; prints its public fields and the
// private fields the block carries.
void readAndPrint(UIHost& host, Printer& printer, const char* title) {
    std::vector<char> buffer;
    const DEVMODEW* devmode = readBack(host, printer, buffer, host.model()->toPropManager());
    std::printf("\n%s (%zu bytes):\n", title, buffer.size());
    std::printf("  public:  dmPaperSize %d, dmCopies %d, dmDuplex %d, dmColor %d, dmCollate %d\n",
                devmode->dmPaperSize, devmode->dmCopies, devmode->dmDuplex, devmode->dmColor,
                devmode->dmCollate);
    std::printf("  private: %s\n", privateFields(host).c_str());
}

// "Feature=Value" split in two; nothing for a text that is no change.
std::optional<std::pair<std::string, std::string>> splitChange(const std::string& change) {
    const size_t eq = change.find('=');
    if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "qvdemo: a change is written Feature=Value, not \"%s\"\n", change.c_str());
        return std::nullopt;
    }
    return std::make_pair(change.substr(0, eq), change.substr(eq + 1));
}

} // namespace

bool runDevmodeRoundTrip(const std::wstring& printerName, const std::string& samples,
                         const std::vector<std::string>& sheetChoices, const std::string& pictures,
                         const std::vector<std::string>& changes) {
    Printer printer(printerName);
    installDriverFolder(printer, samples);
    SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
    UIHost& host = *holder->get();
    std::printf("\nDEVMODE round trip through the printer's settings state (UIHost::acquire with the "
                "empty key, packages Qd6upaper.zip and Qd6ufinishing.zip in the driver folder).\n");

    std::vector<char> defaults = defaultDevmode(host, printerName);
    storeUserDefaults(printer, defaults);
    readAndPrint(host, printer, "The printer's default DEVMODE, made from the host's defaults and stored");

    std::vector<DocumentSheetRun> runs;
    for (const std::string& sheetChoice : sheetChoices) {
        const auto choice = splitChange(sheetChoice);
        runs.push_back(DocumentSheetRun{static_cast<int>(runs.size()) + 1, pictures, {}});
        const DocumentSheetRun* earlier = runs.size() > 1 ? &runs[runs.size() - 2] : nullptr;
        if (!choice || !runDocumentSheet(host, choice->first, choice->second, runs.back(), earlier))
            return false;
        // Read back into values of its own: the model goes on as the sheet left it.
        host.devmode()->saveToPrinterDefaults(printer, host.model()->toPropManager(), host.getConfig());
        std::vector<char> buffer;
        PropertyManager values;
        readBack(host, printer, buffer, values);
        std::printf("  saved; the DEVMODE read back from the spooler holds %s\n",
                    privateFields(host).c_str());
    }
    for (const std::string& change : changes) {
        const auto parts = splitChange(change);
        if (!parts)
            return false;
        const std::string& feature = parts->first;
        host.doTransition(SmartPtr<State::Transition>(new State::Transition(feature, parts->second)), false,
                          true);
        std::printf("\nChange %s through the host: %s is now %s\n", change.c_str(), feature.c_str(),
                    settingText(host.model()->getValue(feature)).c_str());
    }
    host.devmode()->saveToPrinterDefaults(printer, host.model()->toPropManager(), host.getConfig());
    readAndPrint(host, printer, "The DEVMODE read back from the spooler after saving");
    UIHost::relinquishAll();
    return true;
}
