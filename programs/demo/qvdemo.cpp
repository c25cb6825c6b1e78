// The demo, a walk through its steps on the built-in samples (every step when it is given none;
// one with --main, --win32-sheet, --layouts, --tabs, --device, --dialogs, --marking, --previews or --edge;
// --verbose prints the traces inline instead of into files under the platform root; the run ends with the
// list of the files it wrote). The main step: a printer on the spooler stand-in, the two sample plug-in
// packages loaded into the rule engine, and settings changes ("Feature=Value" on the command line, or a
// built-in list) applied one after another, each printed with what the engine changed and why. The built-in
// run then opens the settings dialog headless, traces it, and lets a scripted user change two
// values and press OK. Then the printer's default DEVMODE makes a round trip through the
// printer's shared settings state (the built-in changes or the command line's); the built-in run
// also shows the printer's document sheet twice, where a scripted user takes a picture of each
// page, picks Legal paper the first time and Letter the second, and presses OK; each run's result
// is saved to the DEVMODE and read back. Last, a sample print job goes through the demo driver's
// page pipeline to the spooler, and its pages are shown as they came out; and the same job to a
// second printer in the printer's language. The tabs step shows the driver's own tabs on a
// printer's document sheet, one picture per page; the device step the device settings tab of a
// printer's properties filled from a real SNMP agent, with a picture of it; the dialogs step the driver's job
// sub-dialogs over a page of that sheet, one picture per dialog and message; the previews step the driver's
// preview pictures, one picture per sample.
#include "DemoDocument.h"
#include "DemoOutput.h"
#include "DevmodeRoundTrip.h"
#include "LayoutDemo.h"
#include "AddPrinterDemo.h"
#include "AlternativePrintingDemo.h"
#include "EdgeDemo.h"
#include "TrayBalloonDemo.h"
#include "MarkingDemo.h"
#include "PdlJob.h"
#include "PrintJob.h"
#include "RuleNames.h"
#include "SettingsDialog.h"
#include "DeviceSettingsDemo.h"
#include "DialogPictures.h"
#include "DemoPrinter.h"
#include "previews/PreviewRows.h"
#include "TabPictures.h"
#include "Win32Sheet.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "properties/BasicState.h"
#include "properties/Engine.h"
#include "services/logger/Logger.h"

#include <qvplatform/FontCacheLeaks.h>
#include <qvplatform/Spooler.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Qvist;
using Qvist::State::BasicState;
using Qvist::State::Engine;
using Qvist::State::Transition;

namespace {

const wchar_t* const printerName = L"Demo Printer";

// A logger that keeps the text of the lines it is given, without time stamp and level tag.
class KeptLog : public Services::Logger {
public:
    explicit KeptLog(const char* levels) { setLogLevel(levels); }
    void flush() override {}
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }

protected:
    // Whether a line's text is kept: every line unless a kind says otherwise.
    virtual bool wanted(const std::string&) const { return true; }

    void doPrint(const std::string& line) override {
        const size_t tag = line.find("] ");
        const std::string text = tag == std::string::npos ? line : line.substr(tag + 2);
        if (!wanted(text))
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(text.substr(0, text.find_last_not_of('\n') + 1));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Keeps the engine's decision lines of the current change: those that say why something changed,
// not the evaluation trace.
class DecisionLog : public KeptLog {
public:
    DecisionLog() : KeptLog("engine|verbose|warning|error") {}

protected:
    bool wanted(const std::string& text) const override {
        static const char* const reasons[] = {"queueing fixer",     "fixer selected", "skipping disabled",
                                              "setter for feature", "was resolved",   "!!! "};
        for (const char* reason : reasons)
            if (text.find(reason) != std::string::npos)
                return true;
        return false;
    }
};

// Keeps the lines of the headless widget peers: their calls and the values they are given.
class TraceLog : public KeptLog {
public:
    TraceLog() : KeptLog("trace|info") {}
};

// The engine's decision line in plain words, where there is a plainer way to say it.
std::string plainWords(const std::string& line) {
    struct Phrase {
        const char* engine;
        const char* plain;
    };
    static const Phrase phrases[] = {
        {"queueing fixer for transitioned feature ", "the option asked for is disabled; the fixers of "},
        {"queueing fixer for feature ", "a rule disabled the selected option; the fixers of "},
        {"fixer selected option ", "a fixer chose "},
        {"setter for feature ", "a setter rule set "},
    };
    for (const Phrase& p : phrases) {
        const std::string engine = p.engine;
        if (line.rfind(engine, 0) != 0)
            continue;
        std::string rest = line.substr(engine.size());
        if (engine.find("queueing") != std::string::npos)
            return p.plain + rest + " choose again";
        const size_t selected = rest.find(" selected ");
        if (selected != std::string::npos)
            rest.replace(selected, 10, " to ");
        return p.plain + rest;
    }
    return line;
}

// Creates the demo printer on the spooler stand-in and shows what the framework sees of it.
void createPrinter() {
    QvPlatform::Spooler::DriverSetup driver;
    driver.name = L"Qvist Demo Driver";
    driver.driverPath = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\qvdrv.dll";
    // Its name gives the driver's prefix, "qvdemo", which names its subfilter libraries.
    driver.dataFile = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\qvdemo.xml";
    QvPlatform::Spooler::addDriver(driver);
    QvPlatform::Spooler::PrinterSetup printer;
    printer.name = printerName;
    printer.driver = driver.name;
    printer.port = L"LPT1:";
    QvPlatform::Spooler::addPrinter(printer);

    Printer opened(printerName);
    std::printf("Printer \"%s\" (driver \"%s\", port %s) created on the spooler stand-in.\n",
                narrow(opened.getPrinterName()).c_str(), narrow(opened.getDriverName()).c_str(),
                narrow(opened.getPortName()).c_str());
}

// Copies one of the program's sample files into a platform folder below the root.
void copySample(const std::string& name, const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(programFolder() + "/samples/" + name, folder + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
}

struct Package {
    const char* plugin;
    const char* version;
};

// Copies the sample packages into the platform's plug-in folder and loads their rules.
void loadPackages(Engine& engine, const std::string& root) {
    const Package packages[] = {{"paper", "3.2"}, {"finishing", "1.10"}};
    std::list<std::string> enabled;
    for (const Package& p : packages) {
        const std::string zip = std::string(p.plugin) + ".zip";
        copySample(zip, root + "/drive_c/ProgramData/Qvist/Plugins");
        engine.loadRules("qv:C:\\ProgramData\\Qvist\\Plugins\\" + zip + "\\rules.db", p.plugin, p.version);
        enabled.push_back(p.plugin);
        std::printf("Loaded plug-in package %s (version %s) from C:\\ProgramData\\Qvist\\Plugins.\n",
                    zip.c_str(), p.version);
    }
    engine.setEnabledPlugins(enabled);
}

// The change of one "Feature=Value" argument.
SmartPtr<Transition> parseChange(const std::string& arg) {
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0)
        return nullptr;
    return SmartPtr<Transition>(new Transition(arg.substr(0, eq), PropertyValue(arg.substr(eq + 1))));
}

void printIndented(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        std::printf("    %s\n", text.substr(start, end - start).c_str());
        start = end == std::string::npos ? text.size() : end + 1;
    }
}

std::string stateText(const BasicState& state) {
    std::ostringstream out;
    state.print(out);
    return out.str();
}

// The settings under a heading: whole when verbose, else the features on one line and the whole
// state in a trace file.
void printState(const char* heading, const char* traceName, const BasicState& state) {
    const std::string text = stateText(state);
    std::printf("\n%s:\n", heading);
    if (DemoOutput::verbose()) {
        printIndented(text);
        return;
    }
    // The lines between "Features:" and "Options:", each "Name -> Value" as "Name Value".
    std::string features;
    const size_t from = text.find("Features:\n");
    for (size_t at = from == std::string::npos ? text.size() : from + 10; at < text.size();) {
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        line.erase(0, line.find_first_not_of(' '));
        if (line == "Options:")
            break;
        if (const size_t arrow = line.find(" -> "); arrow != std::string::npos)
            line.replace(arrow, 4, " ");
        if (!line.empty())
            features += (features.empty() ? "" : ", ") + line;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    std::printf("    %s\n", features.c_str());
    DemoOutput::traceText(traceName, "the whole state with its options", text);
}

// Applies one "Feature=Value" change to the state through the engine and prints what the engine
// changed and why; false for a text that is no change.
bool applyChange(Engine& engine, DecisionLog& log, const RuleNames& names, const SmartPtr<BasicState>& state,
                 const std::string& arg) {
    SmartPtr<Transition> change = parseChange(arg);
    if (!change) {
        std::fprintf(stderr, "qvdemo: a change is written Feature=Value, not \"%s\"\n", arg.c_str());
        return false;
    }
    std::printf("\nChange %s:\n", arg.c_str());
    SmartPtr<Transition> result = engine.doTransition(state, change, false);
    std::ostringstream text;
    result->print(text);
    std::printf("  the engine changed:\n");
    printIndented(text.str());
    std::vector<std::string> why = log.take();
    if (why.empty())
        std::printf("  why: %s\n", result->getEnabledTransitions().empty()
                                       ? "taken as asked"
                                       : "taken as asked; rules on it enable or disable the options shown");
    else
        std::printf("  why:\n");
    for (const std::string& line : why)
        std::printf("    %s\n", plainWords(names.explain(line)).c_str());
    state->apply(result);
    return true;
}

// The settings dialog on the current settings: shown headless, then a scripted user picks Letter,
// types 2 copies and presses OK, whose changes the engine applies as it applies the others.
void runSettingsDialog(Engine& engine, DecisionLog& log, const RuleNames& names,
                       const SmartPtr<BasicState>& state) {
    installDemoPackages(programFolder() + "/samples");
    SmartPtr<TraceLog> trace(new TraceLog);
    Services::Logger::setInstance(trace);
    SettingsDialog dialog(kDemoPackageFolder,
                          [&](const std::string& change) { applyChange(engine, log, names, state, change); });
    dialog.fill(*state);
    trace->take();
    std::printf("\nSettings dialog (chrome://settings/content/settings.xul with the overlay "
                "chrome://extras/content/finishing.xul), shown headless:\n");
    dialog.show();
    DemoOutput::trace("settings-dialog", "the headless peers' trace as the dialog is shown", trace->take());

    std::printf("\nThe user chooses Letter, types 2 copies and presses OK:\n");
    dialog.set(L"PaperSize", L"selectedItem", L"Letter");
    dialog.set(L"Copies", L"value", L"2");
    DemoOutput::trace("settings-dialog-user", "the peers' trace of the user's choices", trace->take());
    dialog.set(L"ok", L"click", L"");
    Services::Logger::setInstance(nullptr);
}

// The main step: settings changed through the rules, the dialog, the DEVMODE round trip and the
// two print jobs. 0, or the demo's exit status.
int runMainStep(const std::string& root, std::vector<std::string> changes) {
    const bool builtIn = changes.empty();
    if (builtIn)
        changes = {"Copies=3", "NUp=2", "Staple=DualLeft", "MediaType=Transparency"};
    std::printf("Platform root: %s\n\n", root.c_str());
    createPrinter();

    SmartPtr<DecisionLog> log(new DecisionLog);
    SmartPtr<Engine> engine(new Engine("demo", log));
    loadPackages(*engine, root);
    const RuleNames names(*engine, root + "/rules-backup.db");
    log->take();

    SmartPtr<BasicState> state(new BasicState);
    state->apply(engine->getInitialState());
    std::printf("\nSettings before:\n");
    printIndented(stateText(*state));

    for (const std::string& arg : changes)
        if (!applyChange(*engine, *log, names, state, arg))
            return 2;

    printState("Settings after", "settings-after", *state);
    if (builtIn) {
        runSettingsDialog(*engine, *log, names, state);
        printState("Settings after the dialog", "settings-after-dialog", *state);
    }
    const std::vector<std::string> roundTrip =
        builtIn ? std::vector<std::string>{"Staple=TopLeft", "Copies=2"} : changes;
    // The built-in run opens the printer's document properties for a user who picks Legal.
    if (!runDevmodeRoundTrip(printerName, programFolder() + "/samples", builtIn ? "PaperSize=Legal" : "",
                             roundTrip, root))
        return 2;
    if (!runPrintJob(printerName, root) || !runPdlJob(root))
        return 1;
    return 0;
}

// Runs one step, turning a framework error into the demo's failure.
int runStep(const std::function<int()>& step) {
    try {
        return step();
    } catch (const Exception& e) {
        std::fprintf(stderr, "qvdemo: %s\n", e.repr().c_str());
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    const char* rootVariable = std::getenv("QV_PLATFORM_ROOT");
    if (!rootVariable || !*rootVariable) {
        std::fprintf(stderr, "qvdemo: QV_PLATFORM_ROOT must name a fresh folder (make demo sets one)\n");
        return 2;
    }
    const std::string root = rootVariable;
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool verbose = std::erase(args, std::string("--verbose")) > 0;
    DemoOutput::setUp(root, verbose);
    // A step's folder: the one given after its switch, or its own beside the root's files.
    auto folderOr = [&](const char* name) { return args.size() > 1 ? args[1] : root + "/" + name; };
    auto sheetStep = [&](const std::string& pictures) {
        return runStep([&] { return runWin32Sheet(programFolder() + "/samples", pictures) ? 0 : 1; });
    };
    auto layoutStep = [&](const std::string& folder, const std::vector<std::string>& only, bool pageLists) {
        return runStep([&] { return runLayoutDemo(folder, only, pageLists) ? 0 : 1; });
    };
    auto tabsStep = [&](const std::string& pictures) {
        return runStep([&] { return runTabPictures(programFolder(), pictures) ? 0 : 1; });
    };
    auto markingStep = [&](const std::string& folder) {
        return runStep([&] { return runMarkingDemo(folder) ? 0 : 1; });
    };
    auto deviceStep = [&](const std::string& pictures, bool allValues) {
        return runStep([&] {
            std::filesystem::create_directories(pictures);
            return runDeviceSettingsDemo(programFolder(), pictures + "/device-settings.png", allValues) ? 0
                                                                                                        : 1;
        });
    };
    auto dialogsStep = [&](const std::string& pictures) {
        return runStep([&] { return runDialogPictures(programFolder(), pictures) ? 0 : 1; });
    };
    auto edgeStep = [&](const std::string& folder) {
        return runStep([&] {
            return runAddPrinterDemo(programFolder(), folder) && runAlternativePrintingDemo(folder) &&
                           runEdgeDemo(folder) && runTrayBalloonDemo(folder)
                       ? 0
                       : 1;
        });
    };
    auto previewsStep = [&](const std::string& pictures) {
        return runStep([&] { return PreviewRows::runAll(pictures) ? 0 : 1; });
    };
    int status = 0;
    if (!args.empty() && args[0] == "--win32-sheet") {
        // The settings sheet alone, on the Win32 peers.
        status = sheetStep(folderOr("sheet-pictures"));
    } else if (!args.empty() && args[0] == "--layouts") {
        // The layout sample through the driver's subfilter library; the layouts named after its
        // folder only.
        status = layoutStep(folderOr("layouts"),
                            {args.begin() + std::min<size_t>(args.size(), 2), args.end()}, true);
    } else if (!args.empty() && args[0] == "--tabs") {
        // The driver's own tabs on a printer's document sheet.
        status = tabsStep(folderOr("tab-pictures"));
    } else if (!args.empty() && args[0] == "--marking") {
        // The sample report through the marking subfilters.
        status = markingStep(folderOr("marking"));
    } else if (!args.empty() && args[0] == "--device") {
        // The device settings tab filled from snmpd.
        status = deviceStep(folderOr("tab-pictures"), true);
    } else if (!args.empty() && args[0] == "--dialogs") {
        // The driver's job sub-dialogs over a page of the document sheet.
        status = dialogsStep(folderOr("dialog-pictures"));
    } else if (!args.empty() && args[0] == "--previews") {
        // The driver's preview pictures: watermark samples and the pictures beside the settings.
        status = previewsStep(folderOr("preview-pictures"));
    } else if (!args.empty() && args[0] == "--edge") {
        // The programs and plug-ins at the edge of the driver: downloaded packages, the edge
        // plug-ins' document sheet with the added printer and its job, the watermark assistant's
        // outline and the installer's scripted install with its tray notification.
        status = edgeStep(folderOr("edge-pictures"));
    } else if (!args.empty() && args[0] == "--main") {
        // The main step, on its built-in changes or the ones after the switch.
        status = runStep([&] { return runMainStep(root, {args.begin() + 1, args.end()}); });
    } else if (!args.empty()) {
        // Changes of the user's own: the main step on them.
        status = runStep([&] { return runMainStep(root, args); });
    } else {
        // Every step on its built-in samples.
        status = runStep([&] { return runMainStep(root, {}); });
        if (status == 0) {
            std::printf("\n");
            status = sheetStep(root + "/sheet-pictures");
        }
        if (status == 0) {
            std::printf("\n");
            // The whole walk stays a page a person reads: the rows without their page lists.
            status = layoutStep(root + "/layouts", {}, false);
        }
        if (status == 0) {
            std::printf("\n");
            status = tabsStep(root + "/tab-pictures");
        }
        if (status == 0) {
            std::printf("\n");
            status = deviceStep(root + "/tab-pictures", false);
        }
        if (status == 0) {
            std::printf("\n");
            status = dialogsStep(root + "/dialog-pictures");
        }
        if (status == 0) {
            std::printf("\n");
            status = markingStep(root + "/marking");
        }
        if (status == 0) {
            std::printf("\n");
            status = previewsStep(root + "/preview-pictures");
        }
        if (status == 0) {
            std::printf("\n");
            status = edgeStep(root + "/edge-pictures");
        }
    }
    if (!DemoOutput::printFiles() && status == 0)
        status = 1;
    return status;
}
