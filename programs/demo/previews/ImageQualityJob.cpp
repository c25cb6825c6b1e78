// The image-quality page's profile on a printed job. On a PDF printer with the driver's base and
// image-quality packages the scripted user clicks a profile on the page of the print system's
// document sheet and presses OK; the DEVMODE the sheet wrote goes through the driver's start of a
// document, where the plug-ins' print-time activation runs, and bin/qvrender prints the sample job
// with the settings the DEVMODE and the job carry. "Photograph" shows in the PJL header;
// "General_BW", which the application then prints in black and white, goes through the driver's
// grey subfilters. Each job's PJL header and PDF go into files, and a summary of both beside them.
#include "ImageQualityJob.h"

#include "../DocumentSheet.h"
#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "ImageQualityPrinter.h"
#include "PdlData.h"
#include "ProgramRun.h"

#include "core/Printer.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "devmode/KestDevMode.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/peers/win32/Win32RichList.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <DocumentEvents.h>
#include <DocumentProperties.h>
#include <DriverUiEntry.h>
#include <qvplatform/Controls.h>
#include <qvplatform/PrintCore.h>
#include <qvplatform/Spooler.h>
#include <qvplatform/Windows.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
namespace Win = QvPlatform::Windows;

const wchar_t* const kPrinter = L"Image Quality PDF Printer";

struct ProfileJob {
    const wchar_t* colourMode; // the Basic page's colour mode the user picks first, or null
    const wchar_t* profile;    // the row the user clicks on the image-quality page
    bool blackAndWhite;        // the application then prints the DEVMODE in black and white
    const char* files;         // the stem of the job's files
};

// "General_BW" is the profile of black and white: the user picks that colour mode first, whose
// list offers it, and the application prints in black and white too.
const ProfileJob kJobs[] = {{nullptr, L"Photograph", false, "imagequality-job-photograph"},
                            {L"Black-White", L"General_BW", true, "imagequality-job-general-bw"}};

// The settings the summary shows of what the printed job was given.
const char* const kShown[] = {"ImageQualityProfile", "ImageQualityType", "Color",
                              "PureBlack",           "PureGray",         "Sharpness",
                              "SharpnessOn",         "AllTextBlack"};

// The PJL lines of the header that the image settings write.
const char* const kPjlLines[] = {"DOCUMENTTYPE", "SCREEN",     "PUREBLACK", "PUREGRAY",
                                 "SHARPNESS",    "BRIGHTNESS", "CONTRAST",  "SATURATION"};

SmartPtr<QvistObj> sheetHost() {
    return UIHost::acquire(Printer(kPrinter), std::to_wstring(GetCurrentThreadId()) + L"_UI");
}

// The user of the document sheet: the image-quality page, a click on the profile's row, OK.
class ProfileUser {
public:
    explicit ProfileUser(const ProfileJob& job) : job_(job) {}

    Win::Script script() {
        Win::Script s;
        if (job_.colourMode)
            s.then([this](const Win::LoopTurn&) { pickColourMode(); });
        s.then([this](const Win::LoopTurn& turn) {
            const int page = pageIndex();
            if (page < 0)
                return fail("the sheet has no image-quality page");
            Win::selectSheetTab(turn.window, page);
        });
        s.then([this](const Win::LoopTurn&) {
            if (ok_)
                clickRow();
        });
        s.then(
            [this](const Win::LoopTurn& turn) { Win::pressSheetButton(turn.window, ok_ ? IDOK : IDCANCEL); });
        return s;
    }
    bool ok() const { return ok_; }

private:
    void fail(const std::string& why) {
        std::fprintf(stderr, "qvdemo: %s\n", why.c_str());
        ok_ = false;
    }
    int pageIndex() {
        SmartPtr<XUL::TabPanel> panel = sheetHost()->get()->getGUI()->getRoot();
        const auto& pages = std::as_const(*panel).getPages();
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->getId() == L"tab_imagequality")
                return static_cast<int>(i);
        return -1;
    }
    void pickColourMode() {
        SmartPtr<XUL::ComboBox> box = sheetHost()->get()->getGUI()->findComponent(L"Color");
        const std::optional<uint64_t> row =
            box ? XUL::ListAttributes::find(*box->getData(), job_.colourMode) : std::nullopt;
        if (!row)
            return fail("the Basic page offers no colour mode \"" + narrow(job_.colourMode) + "\"");
        Win::chooseComboRow(dynamic_cast<XUL::Win32Peer&>(*box->getPeer()).getHWND(), static_cast<int>(*row));
    }
    void clickRow() {
        SmartPtr<XUL::RichList> list = sheetHost()->get()->getGUI()->findComponent(L"ImageQualityList");
        auto* peer = list ? dynamic_cast<XUL::Win32RichList*>(list->getPeer().get()) : nullptr;
        if (!peer || !list->getData())
            return fail("the image-quality page has no profile list");
        XUL::ListData& rows = *list->getData();
        for (uint64_t i = 0; i < rows.size(); ++i)
            if (rows.at(i).getId() == job_.profile) {
                const int row = peer->mapDataIndexToWin(static_cast<int>(i));
                if (row < 0)
                    break;
                Win::clickListRow(peer->getHWND(), row);
                return;
            }
        fail("the profile list shows no \"" + narrow(job_.profile) + "\"");
    }

    const ProfileJob& job_;
    bool ok_ = true;
};

// The settings a job gets: what the DEVMODE carries, as the printer's shared host reads it, with
// the job-time settings of the job's parameters text ("<n><document><n>") over them.
PropertyManager jobSettings(QvPrintSys::WholeDevmode& devmode, uint32_t job) {
    PropertyManager settings;
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"");
    holder->get()->devmode()->readFrom(devmode.publicPart(),
                                       reinterpret_cast<KestDevMode*>(devmode.privateBlock()), nullptr,
                                       settings, devmode.privateSize());
    const std::optional<QvPlatform::Spooler::Job> record = QvPlatform::Spooler::job(job);
    const std::string text = record ? narrow(record->parameters) : std::string();
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    if (digits > 0 && text.size() > 2 * digits) {
        const std::string document = text.substr(digits, text.size() - 2 * digits);
        SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
        store->write(document.data(), document.size());
        store->seekStart(0);
        PropertyManager jobTime;
        if (jobTime.load(store))
            settings.merge(jobTime);
    }
    return settings;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// One profile's job: the sheet, the start of the document, the job through qvrender, its files;
// the summary's lines for it.
bool printWithProfile(QvPrintSys::DriverUiEntry& entry, const ProfileJob& job, const std::string& folder,
                      std::string& summary) {
    QvPrintSys::WholeDevmode devmode = entry.newDevmode(kPrinter);
    devmode.setCoreDefaults();
    if (entry.defaultDevmode(devmode) != S_OK)
        return false;
    ProfileUser user(job);
    QvPrintSys::DocumentProperties properties(entry, devmode);
    Win::installScriptedUser(user.script());
    const QvPrintSys::PropertySheetDialog::Outcome outcome = properties.open();
    Win::installScriptedUser({});
    if (!user.ok() || outcome.setResult != S_OK)
        return false;
    if (job.blackAndWhite) {
        devmode.publicPart()->dmFields |= DM_COLOR;
        devmode.publicPart()->dmColor = DMCOLOR_MONOCHROME;
    }

    QvPrintSys::GdiDocument document;
    document.name = L"Quarterly report";
    document.devmode = &devmode;
    const QvPrintSys::GdiDocumentRun started = QvPrintSys::printGdiDocument(entry, document);
    PropertyManager settings = jobSettings(devmode, started.job);

    const std::string programs = programFolder();
    std::vector<std::string> args = {programs + "/qvrender", narrow(kPrinter),
                                     programs + "/samples/report.xps"};
    for (const auto& [name, value] : std::as_const(settings))
        if (!name.empty())
            args.push_back(name + "=" + settingText(value));
    const ProgramOutput render = runProgram(args);
    unsigned printed = 0;
    PdlData parts;
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &printed) != 1) {
        std::fprintf(stderr, "qvdemo: the %s job failed (qvrender: status %d)\n", narrow(job.profile).c_str(),
                     render.status);
        return false;
    }
    const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(printed);
    if (!splitPdlData(std::string(bytes.begin(), bytes.end()), parts)) {
        std::fprintf(stderr, "qvdemo: spooler job %u holds no whole PDF\n", printed);
        return false;
    }
    const std::string stem = folder + "/" + job.files;
    if (!writeText(stem + "-pjl.txt", parts.header) || !writeText(stem + ".pdf", parts.pdf)) {
        std::fprintf(stderr, "qvdemo: cannot write %s files\n", stem.c_str());
        return false;
    }

    summary +=
        (job.colourMode ? "\"" + narrow(job.colourMode) + "\" picked on the Basic page, " : std::string()) +
        "\"" + narrow(job.profile) + "\" clicked on the image-quality page" +
        (job.blackAndWhite ? ", printed in black and white" : "") + "; spooler job " +
        std::to_string(printed) + ", " + job.files + "-pjl.txt and " + job.files + ".pdf\n";
    summary += "  the job's settings from the DEVMODE and the start of the document:";
    for (const char* name : kShown)
        summary +=
            std::string(" ") + name + "=" + (settings.exists(name) ? settingText(settings[name]) : "-");
    summary += "\n  the PJL header's image lines:\n";
    for (size_t at = 0, end; at < parts.header.size(); at = end + 1) {
        end = parts.header.find('\n', at);
        if (end == std::string::npos)
            end = parts.header.size();
        const std::string line = parts.header.substr(at, end - at);
        for (const char* wanted : kPjlLines)
            if (line.find(std::string(" ") + wanted + "=") != std::string::npos) {
                summary += "    " + line + "\n";
                break;
            }
    }
    return true;
}

} // namespace

bool runImageQualityJobs(const std::string& folder) {
    const std::string programs = programFolder();
    addImageQualityPrinter({kPrinter,
                            L"Qvist Image Quality PDF Driver",
                            L"LPT3:",
                            L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\iqpdf",
                            L"Qd6u",
                            {"Qd6usf_stock.dll"},
                            "<Configuration><Context name=\"pdf\"/></Configuration>\n"},
                           "iqcolour.zip", programs);
    Printer printer(kPrinter);
    QvPlatform::PrintCore* core = new QvPlatform::PrintCore(false);
    std::string summary;
    bool ok = true;
    {
        std::unique_ptr<QvPrintSys::DriverUiEntry> entry = loadDriverUiEntry(printer.getHandle(), core);
        ok = entry != nullptr;
        for (const ProfileJob& job : kJobs)
            ok = ok && printWithProfile(*entry, job, folder, summary);
    }
    UIHost::relinquishAll();
    core->Release();
    const std::string path = folder + "/imagequality-jobs.txt";
    if (ok && writeText(path, summary))
        DemoOutput::wrote(path, "the image-quality profiles' print jobs");
    return ok;
}
