// The pre-print step of every document: the host brought to the device's state, the user's
// credentials and the print-time customisation rules applied, the plug-ins' pop-ups run on their
// own thread, and the job-time settings handed to the rendering side in the spooled job.
#include "ComFrame.h"
#include "JobSettings.h"
#include "PrinterUI.h"
#include "ThreadPopup.h"

#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "devmode/PrivateDevmode.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

#include <windows.h>
#include <winspool.h>

#include <cwctype>
#include <utility>
#include <vector>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr const char* kFile = __FILE_NAME__;
constexpr const char* kName = "Qvist::PrinterUI::dialogPopups";

// Settings copied as they are into the job-time settings.
const char* const kCopiedAsTheyAre[] = {"HolePunch", "RedSealMode", "InserterPaperInverted", "NickName"};
// Models whose upper exit is the inner tray for the rendering side.
const char* const kInnerExitModels[] = {"Universal", "EX-VQ", "Corlis"};

std::string textOf(const Property& settings, const char* name) {
    return settings.exists(name) ? settingText(settings[name]) : std::string();
}

bool isOneOf(const std::string& value, const auto& list) {
    for (const char* item : list)
        if (value == item)
            return true;
    return false;
}

void run(UIHost& host, SmartPtr<State::Transition> transition) {
    host.doTransition(std::move(transition), false, true);
}

void runOne(UIHost& host, const char* feature, const PropertyValue& value) {
    run(host, SmartPtr<State::Transition>(new State::Transition(feature, value)));
}

// An output name of the form NEnn: (any letter case) names a printer port of the print system,
// not a file.
bool isNetworkPortName(const std::wstring& name) {
    return name.size() >= 2 && std::towupper(name[0]) == L'N' && std::towupper(name[1]) == L'E' &&
           name.find(L':') == 4;
}

std::wstring portOfPrinter(const std::wstring& printerName) {
    Printer printer(printerName);
    SpoolSSWrapper& spooler = *SpoolSSWrapper::getInstance();
    DWORD needed = 0;
    spooler.GetPrinterW(printer, 2, nullptr, 0, &needed);
    if (needed == 0)
        return {};
    std::vector<uint8_t> buffer(needed, 0);
    if (!spooler.GetPrinterW(printer, 2, buffer.data(), needed, &needed))
        return {};
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return info->pPortName ? std::wstring(info->pPortName) : std::wstring();
}

} // namespace

int PrinterUI::dialogPopups(int32_t jobId, Printer printer, UIHost& host) {
    Services::PerformanceScope scope(Log::getInstance(), kName);
    PropertyManager& config = host.getConfig();
    const std::wstring uiMode = settingTextW(config["UIMode"]);
    config["UIMode"] = "PrePrint";
    PropertyManager& model = host.model()->toPropManager();
    bool jobTypeWasEmpty = false;
    if (textOf(model, "PrintJob").empty()) {
        model["PrintJob"] = "Normal";
        jobTypeWasEmpty = true;
    }
    if (textOf(model, "Destination").empty())
        model["Destination"] = "Tray2";

    // A failure on the way is logged; the document still prints, with whatever was handed over.
    ComFrame::guarded(kFile, kName, E_FAIL, [&]() -> HRESULT {
        PropertyManager privateFields;
        host.devmode()->getPrivateDevmode()->writeProperties(privateFields);
        std::string requestedJobType = textOf(model, "PrintJob");

        scope.note("pre dialogPopups devTrans\n");
        SmartPtr<State::Transition> device = settingsTransition(host.getInitialDevSettings());
        device->addValueTransition("DriverTech", config["orvelle.driver.tech"]);
        host.addNetworkTransitions(device);
        run(host, device);
        scope.note("post dialogPopups devTrans\n");
        if (jobSettings.exists("ImageQualityType"))
            runOne(host, "ImageQualityType", jobSettings["ImageQualityType"]);

        // What the device forced: the job asked for one value, the model holds another.
        PropertyManager jobTime;
        for (const auto& [name, value] : model)
            if (jobSettings.exists(name) && !std::as_const(jobSettings)[name].equivalent(value))
                jobTime[name] = value;
        std::vector<std::string> notPrivate;
        for (const auto& [name, value] : jobTime)
            if (!privateFields.exists(name))
                notPrivate.push_back(name);
        for (const std::string& name : notPrivate)
            jobTime.remove(name);
        if (jobTime.exists("ThickPaperTypeForPostcard"))
            jobTime["PaperType"] = std::as_const(jobTime)["ThickPaperTypeForPostcard"];

        const std::string modelJobType = textOf(model, "PrintJob");
        const bool jobTypeForced = modelJobType != requestedJobType;
        if (jobTypeForced) {
            const bool restricted = textOf(model, "HoldPrintRestriction") == "True" ||
                                    textOf(model, "PrivatePrintRestriction") == "True";
            if ((requestedJobType == "Normal" && restricted) ||
                (textOf(model, "Product") == "xDRL" && modelJobType == "Hold"))
                requestedJobType = modelJobType;
        }

        runOne(host, "CancelJob", PropertyValue("False"));
        PropertyManager snapshot(model);

        const bool identification = secureSupportEnabled(config);
        const std::wstring userFolder = settingTextW(config["orvelle.user.path"]);
        std::unique_ptr<PWdUtilHelper> credentials = PWdUtilHelper::make(printer, File(userFolder));
        credentials->setPastrel(identification);
        credentials->toProperty(host.getInitialDevSettings(), model);

        if (identification && textOf(model, "PastrelID").empty()) {
            try {
                const std::wstring printerName = settingTextW(config["orvelle.printer.name"]);
                if (PrinterRegistry::exists(printerName, L"PASTREL_ID")) {
                    const std::wstring id = PrinterRegistry(printerName, L"PASTREL_ID").getStringValue();
                    if (!id.empty()) {
                        SmartPtr<State::Transition> pastrel(new State::Transition("PastrelID", id));
                        pastrel->addValueTransition("NickName", id);
                        run(host, pastrel);
                    }
                }
            } catch (const RegistryError& error) {
                Services::Trace::exception(kFile, kName, narrow(error.what()));
            }
        }

        if (textOf(model, "XMLCustomisation") == "true") {
            PropertyManager customisation;
            host.applyXMLCustomisation(customisation);
            if (textOf(customisation, "EnhanceLetterhead") == "True" &&
                textOf(model, "EnhanceLetterheadEnabled") == "False") {
                SmartPtr<State::Transition> letterhead(
                    new State::Transition("LetterHeadPrintMode", PropertyValue("LetterHeadEnhance")));
                letterhead->addValueTransition("EnhanceLetterheadEnabled", PropertyValue("True"));
                run(host, letterhead);
            }
            if (textOf(customisation, "RotateNup") == "True" &&
                textOf(model, "RotateNupEnabled") == "False") {
                SmartPtr<State::Transition> rotate(
                    new State::Transition("Nin1Rotation", PropertyValue("RotateEnabled")));
                rotate->addValueTransition("RotateNupEnabled", PropertyValue("True"));
                run(host, rotate);
            }
        }

        model["CancelJob"] = "False";
        if (host.rootlessActivation()) {
            config["CacheUIState"] = "True";
            ThreadPopup popup(host);
            // No time limit: the user answers the pop-up when they do, and the pop-up thread
            // works on the host while this thread holds its lock.
            runPopupThread(popup);
            config["UIMode"] = uiMode;
            config["doQuit"] = "True";
            host.quit();
            config["UIMode"] = "PrePrint";
        }

        diffPropertyManagers(snapshot, model, jobTime, true);
        addFixedJobSettings(model, jobTime, requestedJobType, jobTypeForced, jobTypeWasEmpty, config);

        SmartPtr<BackingStore> document = jobTime.save();
        SmartPtr<Log> log = Log::getInstance();
        if (log->getLogLevel() & Log::kVerbose) {
            log->print(Log::kVerbose,
                       "LOGGING Print Job Settings in the FrontEnd(PM settings after Popups):\n");
            logJobSettings(model);
            logJobSettings(jobTime);
            log->print(Log::kVerbose, "END of Logging Print Job Settings\n");
        }
        if (!setJobConfigurationToJob(printer, jobId, document))
            writeJobFallbackFile(userFolder, jobId, document);
        return S_OK;
    });
    config["UIMode"] = uiMode;
    return 1;
}

void PrinterUI::addFixedJobSettings(const Property& model, Property& jobTime,
                                    const std::string& requestedJobType, bool jobTypeForced,
                                    bool jobTypeWasEmpty, const Property& config) const {
    auto copy = [&](const char* name) {
        if (model.exists(name))
            jobTime[name] = model[name];
    };
    if (jobTypeForced)
        jobTime["PrintJob"] = requestedJobType;
    else if (jobTypeWasEmpty)
        copy("PrintJob");
    copy("EncryptionEnabled");
    if (textOf(model, "Destination") == "UpperExit" &&
        isOneOf(textOf(model, "ModelSelection"), kInnerExitModels))
        jobTime["Destination"] = "Inner";
    else
        copy("Destination");
    for (const char* name : kCopiedAsTheyAre)
        copy(name);
    for (const char* code : {"DepartmentCode", "ProjectCode"}) {
        const std::string value = textOf(model, code);
        if (!value.empty() && value != "-1")
            copy(code);
    }
    if (textOf(model, "PrintJob") == "Private")
        copy("PrivatePrintPassword");
    if (textOf(jobTime, "_2SidePrinting") == "Booklet") {
        copy("BookletCenterMarginValue");
        copy("BookletOuterMarginValue");
    }
    if (!jobTime.exists("CancelJob"))
        jobTime["CancelJob"] = "False";
    const bool copies = model.exists("NumberOfCopies") && static_cast<int>(model["NumberOfCopies"]) > 1;
    if (!copies)
        jobTime.remove("CopyHandling");
    std::wstring output = outputFileName;
    if (output.empty() || isNetworkPortName(output)) {
        const std::wstring port = portOfPrinter(settingTextW(config["orvelle.printer.name"]));
        if (!port.empty())
            output = port;
    }
    jobTime["JobOutputFile"] = output;
}

} // namespace Qvist
