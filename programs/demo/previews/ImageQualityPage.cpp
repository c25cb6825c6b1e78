// The image-quality page of two demo printers, a colour and a monochrome model, each beside the
// driver's base and image-quality packages: through the print system's document sheet the
// scripted user opens the page, which is drawn as the window shows it, and presses OK. Then the
// profiles' print jobs.
#include "DemoOutput.h"
#include "ImageQualityJob.h"
#include "ImageQualityPrinter.h"
#include "PreviewRows.h"
#include "ScriptedDocumentSheet.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Gdi.h>
#include <qvplatform/Windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace Qvist;
namespace Win = QvPlatform::Windows;

struct PagePrinter {
    const wchar_t* name;
    const wchar_t* folder;
    const char* model; // the sample package of the model description
    const char* file;
};

const PagePrinter kPrinters[] = {
    {L"Colour Image Quality Printer", L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\iqcolour", "iqcolour.zip",
     "imagequality-colour.png"},
    {L"Monochrome Image Quality Printer", L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\iqmono", "iqmono.zip",
     "imagequality-monochrome.png"},
};

void installPrinter(const PagePrinter& printer, const std::string& programs) {
    addImageQualityPrinter({printer.name, L"Qvist Image Quality Driver", L"LPT1:", printer.folder, L"qviq", {},
                            "<Configuration/>\n"},
                           printer.model, programs);
}

class ImageQualityPageUser {
public:
    ImageQualityPageUser(UIHost& host, std::string path) : host_(host), path_(std::move(path)) {}

    Win::Script script() {
        Win::Script s;
        s.then([this](const Win::LoopTurn& turn) {
            const int page = pageIndex();
            if (page < 0) {
                std::fprintf(stderr, "qvdemo: the sheet has no image-quality page\n");
                ok_ = false;
            } else {
                Win::selectSheetTab(turn.window, page);
            }
        });
        s.then([this](const Win::LoopTurn& turn) {
            if (ok_)
                picture(turn.window);
            Win::pressSheetButton(turn.window, IDOK);
        });
        return s;
    }
    bool ok() const { return ok_; }

private:
    int pageIndex() {
        SmartPtr<XUL::TabPanel> panel = host_.getGUI()->getRoot();
        if (!panel)
            return -1;
        const auto& pages = std::as_const(*panel).getPages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->getId() == L"tab_imagequality")
                return static_cast<int>(i);
        return -1;
    }

    void picture(HWND sheet) {
        if (!QvPlatform::Gdi::savePng(QvPlatform::Gdi::renderWindow(sheet), path_)) {
            std::fprintf(stderr, "qvdemo: cannot write %s\n", path_.c_str());
            ok_ = false;
            return;
        }
        std::printf("  %s: profile \"%s\"\n", std::filesystem::path(path_).filename().c_str(),
                    settingText(host_.model()->getValue("ImageQualityProfile")).c_str());
        DemoOutput::wrote(path_, "the image-quality page");
    }

    UIHost& host_;
    std::string path_;
    bool ok_ = true;
};

bool runImageQualityPages(const std::string& folder) {
    bool ok = true;
    for (const PagePrinter& printer : kPrinters) {
        installPrinter(printer, programFolder());
        std::printf("  printer \"%s\": the page \"Image Quality\"\n", narrow(printer.name).c_str());
        ok = runScriptedDocumentSheet<ImageQualityPageUser>(printer.name, L"imagequality",
                                                            folder + "/" + printer.file) &&
             ok;
    }
    return runImageQualityJobs(folder) && ok;
}

[[maybe_unused]] const bool kRegistered = PreviewRows::add("50 image-quality page", &runImageQualityPages);

} // namespace
