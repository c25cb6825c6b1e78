// The device picture on the driver's Basic page, for a printer whose fitting a sample page
// ("Device") chooses: the drawers' sizes are set once as the page opens; the user picks each
// made-up family in turn and the Basic page's picture is drawn as the window shows it, one picture
// each. Then, on a Mervale HIGH2 with four drawers and a finisher, the user clicks the second
// drawer (the source marker moves, the paper follows) and fits the external LCF.
#include "../DocumentSheet.h"
#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "DevicePictures.h"
#include "PreviewRows.h"
#include "ScriptedDocumentSheet.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/Gdi.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <prsht.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qvist;
namespace Win = QvPlatform::Windows;

const wchar_t* const kPrinter = L"Device Demo Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\devicepicture";

using Picks = std::vector<std::pair<const wchar_t*, const wchar_t*>>;

// A picture of the Basic page's device picture after the picks on the "Device" page.
struct Shot {
    const char* file;
    Picks picks;
};

const Shot kFamilies[] = {
    {"device-universal.png", {{L"ModelSelection", L"Universal"}, {L"Drawers", L"Drawer1_2"}}},
    {"device-ex-istrel-eco.png",
     {{L"ModelSelection", L"EX-ISTREL"}, {L"EX-ISTRELModel", L"ECO"}, {L"Drawers", L"Drawer1_2_3"}}},
    {"device-mervale-high2.png",
     {{L"ModelSelection", L"Mervale"}, {L"MervaleModel", L"HIGH2"}, {L"Drawers", L"Drawer1_2_3_4"}}},
    {"device-lomaris-lcf1.png", {{L"ModelSelection", L"Lomaris"}, {L"Drawers", L"Drawer1_LCF"}}},
    {"device-galwyn-reuse.png",
     {{L"ModelSelection", L"Galwyn"}, {L"Drawers", L"Drawer1_2"}, {L"Drawer1_Attribute", L"Reuse"}}},
};

void installPrinter(const std::string& programs) {
    addBasePackagePrinter(
        {kPrinter, L"Qvist Device Driver", L"LPT1:", kDriverFolder, L"qvdevice", {}, "<Configuration/>\n"},
        programs);
    std::filesystem::copy_file(programs + "/samples/device.zip",
                               QvPlatform::Paths::toHost(std::wstring(kDriverFolder) + L"\\Qd6udevice.zip"),
                               std::filesystem::copy_options::overwrite_existing);
}

HWND windowOf(UIHost& host, const wchar_t* id) {
    SmartPtr<XUL::Visible> widget = host.getGUI()->findComponent(id);
    return widget && widget->getPeer() ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND()
                                       : nullptr;
}

class DevicePageUser {
public:
    DevicePageUser(UIHost& host, std::string folder) : host_(host), folder_(std::move(folder)) {}

    Win::Script script() {
        Win::Script s;
        s.then([this](const Win::LoopTurn& turn) { sheet_ = turn.window; });
        for (const Shot& shot : kFamilies)
            shoot(s, shot.file, shot.picks);
        s.then([this](const Win::LoopTurn&) {
            std::printf(
                "  the first family other than Universal set the drawers' sizes once: DrawersInitFlag "
                "%s, Drawer1 to 4, the LCF and the external LCF %s %s %s %s %s %s\n",
                value("DrawersInitFlag").c_str(), value("Drawer1_PaperSize").c_str(),
                value("Drawer2_PaperSize").c_str(), value("Drawer3_PaperSize").c_str(),
                value("Drawer4_PaperSize").c_str(), value("LCF_PaperSize").c_str(),
                value("ExternalLCF_PaperSize").c_str());
        });
        // The clicks on a Mervale HIGH2 with four drawers and the finisher, its second drawer
        // holding A4R and its third a custom size.
        shoot(s, "device-before-click.png",
              {{L"ModelSelection", L"Mervale"},
               {L"MervaleModel", L"HIGH2"},
               {L"Drawers", L"Drawer1_2_3_4"},
               {L"FinisherModel", L"Fin1"},
               {L"Drawer2_PaperSize", L"A4R"},
               {L"Drawer3_PaperSize", L"Custom"}});
        s.then([this](const Win::LoopTurn&) { spy_.watch(sheet_); });
        click(s, "Drawer2");
        s.then([this](const Win::LoopTurn&) { picture("device-after-click.png"); });
        for (const char* part : {"Drawer3", "Bypass", "ExternalLCF", "Tray1", "Outside"})
            click(s, part);
        shoot(s, "device-external-lcf.png", {{L"ExternalLCF", L"ExternalLCF"}});
        click(s, "ExternalLCF");
        // Lomaris's LCF by either fitting, and EX-KELVARN's drawers, which it reads as "CvX".
        fit(s, {{L"ModelSelection", L"Lomaris"}, {L"Drawers", L"Drawer1_LCF"}});
        click(s, "LCF");
        click(s, "Drawer1");
        fit(s, {{L"Drawers", L"Drawer1_2_LCF"}});
        click(s, "LCF");
        fit(s, {{L"ModelSelection", L"EX-KELVARN"}, {L"Drawers", L"Drawer1_2"}});
        click(s, "Drawer2");
        s.then([](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, IDOK); });
        return s;
    }
    bool ok() const { return ok_; }

private:
    std::string value(const char* feature) const { return settingText(host_.model()->getValue(feature)); }

    int pageIndex(const wchar_t* id) const {
        SmartPtr<XUL::TabPanel> panel = host_.getGUI()->getRoot();
        int i = 0;
        for (const SmartPtr<XUL::TabPage>& page : panel->getPages()) {
            if (page->getId() == id)
                return i;
            ++i;
        }
        return 0;
    }

    // The picks on the "Device" page, then back to the Basic page.
    void fit(Win::Script& s, const Picks& picks) {
        s.then([this](const Win::LoopTurn&) { Win::selectSheetTab(sheet_, pageIndex(L"device")); });
        for (const auto& [box, item] : picks)
            s.then([this, box, item](const Win::LoopTurn&) { pick(box, item); });
        s.then([this](const Win::LoopTurn&) { Win::selectSheetTab(sheet_, pageIndex(L"tab_basic")); });
    }

    // The picks, then the Basic page's picture.
    void shoot(Win::Script& s, const char* file, const Picks& picks) {
        fit(s, picks);
        s.then([this, file](const Win::LoopTurn&) { picture(file); });
    }

    // A press at the middle of a part of the picture ("Outside": a corner no part covers), then
    // what the model holds and whether the sheet was told of a change.
    void click(Win::Script& s, const char* part) {
        s.then([this, part](const Win::LoopTurn&) {
            const DevicePictures::Rect r = DevicePictures::placeOf(part);
            const POINT at = std::string(part) == "Outside" ? POINT{1, 128} : POINT{r.centreX(), r.centreY()};
            spy_.clear();
            Win::drag(windowOf(host_, L"basic_mfp_bitmap_region"), at, at);
        });
        s.then([this, part](const Win::LoopTurn&) {
            std::printf(
                "  click %s at the picture: PaperSource %s, PaperSize %s, PrintPaperSize %s, PaperType %s, "
                "CustomPrintPaperSize \"%s\", Destination %s; the sheet told of a change %zu times\n",
                part, value("PaperSource").c_str(), value("PaperSize").c_str(),
                value("PrintPaperSize").c_str(), value("PaperType").c_str(),
                value("CustomPrintPaperSize").c_str(), value("Destination").c_str(),
                spy_.records({PSM_CHANGED}).size());
        });
    }

    void pick(const wchar_t* box, const wchar_t* item) {
        SmartPtr<XUL::ComboBox> combo = host_.getGUI()->findComponent(box);
        SmartPtr<XUL::DefaultListData> items =
            combo ? SmartPtr<XUL::DefaultListData>(combo->getData()) : nullptr;
        if (!items) {
            std::fprintf(stderr, "qvdemo: the device page has no box %s\n", narrow(box).c_str());
            ok_ = false;
            return;
        }
        Win::chooseComboRow(windowOf(host_, box), static_cast<int>(items->getIndex(item)));
    }

    // The stack's area (that of the main picture, which fills it) cut out of the page drawn whole.
    void picture(const char* file) {
        const HWND main = windowOf(host_, L"img_MFP");
        const HWND page = main ? GetParent(main) : nullptr;
        RECT area{}, whole{};
        QvPlatform::Gdi::Picture cut;
        if (page && GetWindowRect(main, &area) && GetWindowRect(page, &whole)) {
            const QvPlatform::Gdi::Picture drawn = QvPlatform::Gdi::renderWindow(page);
            cut.width = area.right - area.left;
            cut.height = area.bottom - area.top;
            for (int y = 0; y < cut.height; ++y)
                for (int x = 0; x < cut.width; ++x) {
                    const int px = area.left - whole.left + x, py = area.top - whole.top + y;
                    cut.pixels.push_back(px < drawn.width && py < drawn.height ? drawn.at(px, py) : 0);
                }
        }
        const std::string path = folder_ + "/" + file;
        if (!QvPlatform::Gdi::savePng(cut, path)) {
            std::fprintf(stderr, "qvdemo: cannot write %s\n", path.c_str());
            ok_ = false;
            return;
        }
        std::string labels;
        for (const wchar_t* id :
             {L"lbl_Drawer1_PaperSize", L"lbl_Drawer2_PaperSize", L"lbl_Drawer3_PaperSize",
              L"lbl_Drawer4_PaperSize", L"lbl_LCF_PaperSize", L"lbl_ExternalLCF_PaperSize"}) {
            wchar_t text[32] = {};
            GetWindowTextW(windowOf(host_, id), text, 32);
            labels += " \"" + narrow(text) + "\"";
        }
        std::printf("  %s  %d x %d: %s %s, labels%s\n", file, cut.width, cut.height,
                    value("ModelSelection").c_str(), value("Drawers").c_str(), labels.c_str());
        DemoOutput::wrote(path, std::string("the device picture, ") + file);
    }

    UIHost& host_;
    std::string folder_;
    HWND sheet_ = nullptr;
    Win::Spy spy_;
    bool ok_ = true;
};

bool runDevicePage(const std::string& folder) {
    installPrinter(programFolder());
    std::printf(
        "  printer \"%s\": the Basic page's device picture, the fitting chosen on the page \"Device\":\n",
        narrow(kPrinter).c_str());
    return runScriptedDocumentSheet<DevicePageUser>(kPrinter, L"device", folder);
}

[[maybe_unused]] const bool kRegistered =
    PreviewRows::add("40 device picture on the Basic page", &runDevicePage);

} // namespace
