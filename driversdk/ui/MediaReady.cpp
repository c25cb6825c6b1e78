#include "MediaReady.h"

#include "CapabilityBuffer.h"
#include "PaperTables.h"

#include "core/ShipmentCulture.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"

#include <algorithm>

namespace Qvist {

namespace {

struct DrawerCombination {
    const char* drawers;
    std::vector<const char*> paperSizes;
};

// Each value of "Drawers" with the paper size settings of the drawers it installs, in order.
const std::vector<DrawerCombination>& drawerCombinations() {
    static const std::vector<DrawerCombination> table{
        {"Drawer1", {"Drawer1_PaperSize"}},
        {"Drawer1_LCF", {"Drawer1_PaperSize", "LCF_PaperSize"}},
        {"Drawer1_Drawer3", {"Drawer1_PaperSize", "Drawer3_PaperSize"}},
        {"Drawer1_Drawer3_4", {"Drawer1_PaperSize", "Drawer3_PaperSize", "Drawer4_PaperSize"}},
        {"Drawer1_Drawer2", {"Drawer1_PaperSize", "Drawer2_PaperSize"}},
        {"Drawer1_2_Drawer3", {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize"}},
        {"Drawer1_2_Drawer3_4",
         {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize", "Drawer4_PaperSize"}},
        {"Drawer1_2_LCF", {"Drawer1_PaperSize", "Drawer2_PaperSize", "LCF_PaperSize"}},
        {"Drawer3", {"Drawer3_PaperSize"}},
        {"Drawer3_Drawer4", {"Drawer3_PaperSize", "Drawer4_PaperSize"}},
        {"LCF", {"LCF_PaperSize"}},
    };
    return table;
}

constexpr const char* kAllPaperSizes[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                          "Drawer4_PaperSize", "LCF_PaperSize",     "ExternalLCF_PaperSize"};

// A printer sold in North America shows Letter in every drawer until its drawer settings have
// been retrieved from the device.
void applyNorthAmericanDefault(UIHost& host) {
    PropertyManager& devSettings = host.getInitialDevSettings();
    const PropertyManager& settings = devSettings;
    if (!isNorthAmericanShipment() || settingText(settings["DrawersInitFlag"]) != "False" ||
        settingText(settings["XMLCustomisation"]) == "true" ||
        configFlag(host.getConfig(), "orvelle.pdc.modified"))
        return;
    for (const char* name : kAllPaperSizes)
        devSettings[name] = std::wstring(L"Letter");
}

std::vector<std::wstring> readyPaperSizes(const PropertyManager& settings) {
    std::vector<std::wstring> ready;
    const std::string drawers = settingText(settings["Drawers"]);
    for (const DrawerCombination& row : drawerCombinations())
        if (drawers == row.drawers)
            for (const char* paperSize : row.paperSizes)
                addPaperSizeOnce(ready, settingTextW(settings[paperSize]));
    if (settingTextW(settings["ExternalLCF"]) == L"ExternalLCF")
        addPaperSizeOnce(ready, settingTextW(settings["ExternalLCF_PaperSize"]));
    return ready;
}

} // namespace

void addPaperSizeOnce(std::vector<std::wstring>& list, const std::wstring& paperSize) {
    const bool listed = std::any_of(list.begin(), list.end(), [&](const std::wstring& entry) {
        return entry == paperSize || entry + L'R' == paperSize || entry == paperSize + L'R';
    });
    if (!listed)
        list.push_back(paperSize);
}

DWORD getMediaReady(UIHost& host, DWORD, void* output) {
    applyNorthAmericanDefault(host);
    std::vector<std::wstring> ready = readyPaperSizes(host.getInitialDevSettings());
    const bool fallback = ready.empty();
    if (fallback)
        ready.push_back(L"A4");
    const DWORD count = static_cast<DWORD>(ready.size());
    CapabilityBuffer buffer(output);
    if (!buffer.given()) {
        host.mediaReadyCount(count);
        return count;
    }
    const size_t slots = std::min<size_t>(count, host.mediaReadyCount());
    for (size_t i = 0; i < slots; ++i)
        buffer.putText(i, kMediaReadyWidth, fallback ? ready[i] : getPaperSizeDisplayName(host, ready[i]));
    return count;
}

} // namespace Qvist
