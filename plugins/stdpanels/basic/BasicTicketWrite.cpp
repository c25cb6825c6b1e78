// The Basic settings into a print ticket: the settings are brought into the form the schema
// document maps, the document's features and the tab's own parts are written, and what later
// plug-ins must see as it was is put back.
#include "basic/BasicPlugin.h"

#include "core/File.h"
#include "core/Scramble.h"
#include "core/System.h"
#include "core/TextConv.h"
#include "core/UserToken.h"
#include "dom/Node.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"
#include "ticket/BasicTicket.h"
#include "ticket/TicketSettings.h"
#include "ticket/SchemaCache.h"
#include "ticket/TicketFragments.h"

#include <windows.h>

using namespace Qvist;
using namespace Qvist::TicketSettings;

namespace {

const wchar_t* const kSchemaDocument = L"chrome://base/content/schema.xml";
const char* const kNickNamePlaceholder = "????";

bool existsEmpty(const Property& settings, const char* name) {
    return settings.exists(name) && settingText(settings[name]).empty();
}

void removeIfEmpty(Property& settings, const char* name) {
    if (existsEmpty(settings, name))
        settings.remove(name);
}

bool readsTrue(Property& settings, const char* name) {
    return static_cast<bool>(static_cast<const PropertyValue&>(settings[name]));
}

// The models whose upper exit tickets call the inner tray.
bool callsUpperExitInner(const std::string& family) {
    return family == "Universal" || family == "EX-VQ" || family == "Corlis" || family == "Brevan";
}

std::string twinColourForTicket(const std::string& mode) {
    static const std::pair<const char*, char> letters[] = {
        {"TwinColorGreen", 'G'},   {"TwinColorBlue", 'B'},   {"TwinColorCyan", 'C'},
        {"TwinColorMagenta", 'M'}, {"TwinColorYellow", 'Y'}, {"TwinColorWhite", 'W'},
    };
    for (const auto& [name, letter] : letters)
        if (mode == name)
            return std::string("TwinColor_2K") + letter;
    return "TwinColor_2KR";
}

// The first `limit` units of the name, never ending inside a surrogate pair; a negative limit
// keeps it whole.
std::wstring cutJobName(const std::wstring& name, int limit) {
    if (limit < 0 || static_cast<size_t>(limit) >= name.size())
        return name;
    size_t end = static_cast<size_t>(limit);
    if (end > 0 && name[end - 1] >= 0xD800 && name[end - 1] <= 0xDBFF && name[end] >= 0xDC00 &&
        name[end] <= 0xDFFF)
        --end;
    return name.substr(0, end);
}

// The marker properties the job type step creates, by the job type's name.
bool isJobTypeMarker(const std::string& jobType) {
    return jobType == "Scheduled" || jobType == "Private" || jobType == "Proof" || jobType == "Hold" ||
           jobType == "Multiple";
}

// What the normalisation keeps to put back afterwards.
struct Saved {
    std::string printJob;
    std::string departmentCode;
    std::string projectCode;
    std::string destination;
    std::string paperSource;
    std::string boxPassword;
    std::string boxPrint;
    std::string copyHandling;
};

void markMultipleJobType(Property& settings, Saved& saved) {
    settings["Multiple"] = "True";
    settings["PrintJob"] = "Normal";
    if (readsTrue(settings, "MultiPrintJobStowage")) {
        if (settings.exists("stowageBoxPrint")) {
            saved.boxPrint = text(settings, "stowageBoxPrint");
            settings.remove("stowageBoxPrint");
        }
        settings["PrintJob"] = "Stowage";
    }
    const std::string type = text(settings, "MultiPrintJobType");
    if (type == "SchedulePrint")
        settings["Scheduled"] = "True";
    else if (type == "PrivatePrint")
        privatePrintToTicket(settings);
    else if (type == "HoldPrint")
        settings["Hold"] = "True";
    else if (type == "ProofPrint")
        settings["Proof"] = "True";
    else if (type == "ProofPrivatePrint") {
        settings["Proof"] = "True";
        privatePrintToTicket(settings);
    }
    if (type == "ProofHoldPrint") {
        settings["Proof"] = "True";
        settings["Hold"] = "True";
    }
}

void markJobType(Property& settings, Saved& saved) {
    saved.printJob = text(settings, "PrintJob");
    const std::string& job = saved.printJob;
    if (job == "Scheduled") {
        settings["PrintJob"] = "Normal";
        settings["Scheduled"] = "True";
    } else if (job == "Private") {
        settings["PrintJob"] = "Normal";
        privatePrintToTicket(settings);
    } else if (job == "Proof" || job == "Hold") {
        settings["PrintJob"] = "Normal";
        settings[job] = "True";
    } else if (job == "Multiple") {
        markMultipleJobType(settings, saved);
    }
}

void prepareDocumentFiling(Property& settings, Saved& saved, bool encrypted) {
    if (!is(settings, "PrintJob", "Stowage"))
        return;
    if (encrypted && settings.exists("stowageBoxPassword")) {
        saved.boxPassword = text(settings, "stowageBoxPassword");
        if (!isMarkedUTF8(text(settings, "stowageBoxPasswordEx")))
            settings["stowageBoxPasswordEx"] = saved.boxPassword;
        settings.remove("stowageBoxPassword");
    }
    for (const char* name : {"stowageBoxPasswordEx", "stowageBoxPassword", "stowageBoxFolder"})
        removeIfEmpty(settings, name);
    if (existsAndIs(settings, "stowageBoxPrint", "true"))
        settings["PrintJob"] = "Stowage;Normal";
}

// A code's clear form goes when its enciphered form is there to be sent.
void prepareCode(Property& settings, const char* clear, const char* enciphered, bool encrypted) {
    if (encrypted && settings.exists(enciphered) && !text(settings, enciphered).empty())
        settings.remove(clear);
    else
        removeIfExists(settings, enciphered);
}

void prepareCodes(Property& settings, Saved& saved, bool encrypted) {
    if (settings.exists("DepartmentCode")) {
        saved.departmentCode = text(settings, "DepartmentCode");
        if (saved.departmentCode == "-1")
            settings.remove("DepartmentCode");
        prepareCode(settings, "DepartmentCode", "DepartmentCodeEx", encrypted);
    }
    removeIfEmpty(settings, "DepartmentCodeEx");
    removeIfEmpty(settings, "DepartmentCode");

    if ((settings.exists("ProjectCode") || settings.exists("ProjectCodeEx")) &&
        existsAndIs(settings, "CvNModel", "True")) {
        saved.projectCode = text(settings, "ProjectCode");
        if (saved.projectCode == "-1" || saved.projectCode.empty())
            settings.remove("ProjectCode");
        prepareCode(settings, "ProjectCode", "ProjectCodeEx", encrypted);
    } else {
        removeIfExists(settings, "ProjectCodeEx");
        removeIfExists(settings, "ProjectCode");
    }
}

// The user name as the network knows the ticket's user: the thread acts as that user for the
// query when the ticket carries the user's token, and is itself again on every way out.
std::string ticketUserName(Property& settings) {
    if (settings.exists("XPS.UserToken")) {
        const SmartPtr<RefCount> object = static_cast<const PropertyValue&>(settings["XPS.UserToken"]);
        if (const auto* token = dynamic_cast<const UserToken*>(object.get())) {
            Impersonation as(*token);
            return getUserName();
        }
    }
    return getUserName();
}

void prepareUser(Property& settings, const PropertyManager& config) {
    const bool authenticated =
        settings.exists("UseUserAuthentication") && readsTrue(settings, "UseUserAuthentication");
    if (settings.exists("UserName") && !authenticated)
        settings["UserName"] = ticketUserName(settings);
    if (existsAndIs(settings, "NickName", kNickNamePlaceholder)) {
        if (is(settings, "NickNameInFile", "True"))
            settings["NickName"] = getNickNameFile(Printer(settingTextW(config["orvelle.printer.name"])),
                                                   File(settingTextW(config["orvelle.user.path"])));
        if (is(settings, "NickName", kNickNamePlaceholder))
            settings["NickName"] = getUserName();
    }
    if (!authenticated && settings.exists("OverwriteUserLoginWithNickname") &&
        readsTrue(settings, "OverwriteUserLoginWithNickname"))
        settings["UserName"] = static_cast<const PropertyValue&>(settings["NickName"]);
}

void prepareAuthentication(Property& settings, PTLevel level) {
    const bool authenticated =
        settings.exists("UseUserAuthentication") && readsTrue(settings, "UseUserAuthentication");
    if (existsAndIs(settings, "SubmissionLocation", "0.0.0.0")) {
        settings.remove("SubmissionLocation");
        settings["AuthenticationCertification"] = false;
    }
    if (level == PTLevelDefault && existsEmpty(settings, "SubmissionLocationID"))
        settings.remove("SubmissionLocationID");
    if (authenticated)
        settings["AuthenticationCertification"] = false;
    else if (settings.exists("AuthenticationDomainName") &&
             !text(settings, "AuthenticationDomainName").empty())
        settings["AuthenticationCertification"] = true;
    if (settings.exists("UserAuthenticationType") && !is(settings, "UserAuthenticationType", "LDAP") &&
        settings.exists("LDAP")) {
        if (level == PTLevelJob)
            settings.remove("LDAP");
        else
            settings["LDAP"] = "";
    }
    removeIfEmpty(settings, "LDAP");
    if (level != PTLevelDefault)
        removeIfExists(settings, "UserAuthenticationType");
}

void prepareColour(Property& settings) {
    if (!settings.exists("Color"))
        return;
    const std::string colour = text(settings, "Color");
    if (colour == "Auto") {
        settings["Color"] = "Color";
        settings["ColorRenderMode"] = "Automatic";
    } else if (colour == "TwinColor") {
        settings["Color"] = "Color";
        settings["ColorRenderMode"] = twinColourForTicket(text(settings, "ColorRenderMode"));
    }
}

void replaceValue(Property& settings, const char* name,
                  std::initializer_list<std::pair<const char*, const char*>> map) {
    const std::string value = text(settings, name);
    for (const auto& [from, to] : map)
        if (value == from) {
            settings[name] = to;
            return;
        }
}

bool isTabPaperJob(Property& settings) {
    return is(settings, "PaperType", "Tab") || is(settings, "PaperSize", "A4Tab") ||
           is(settings, "PaperSize", "LetterTab");
}

void preparePaper(Property& settings, Saved& saved, PTLevel level) {
    if (settings.exists("PageOrder"))
        replaceValue(settings, "PageOrder", {{"L2R", "LeftToRight"}, {"R2L", "RightToLeft"}});
    if (is(settings, "AutoDuplexingUnit", "False"))
        settings["_2SidePrinting"] = "None";
    settings["DuplexMode"] = static_cast<const PropertyValue&>(settings["_2SidePrinting"]);
    if (is(settings, "DuplexMode", "Booklet"))
        settings["DuplexMode"] = "ShortEdge";
    if (level != PTLevelDefault)
        replaceValue(settings, "PaperType", {{"PlainThin", "Thin"}, {"Plain_Auto", "Plain"}});
    if (isTabPaperJob(settings) && settings.exists("TabPaperManufacturer")) {
        replaceValue(settings, "TabPaperManufacturer",
                     {{"Blanks-USA-Copy-5", "Blanks-USA-Copy-5Tab"},
                      {"Blanks-USA-Copy-8", "Blanks-USA-Copy-8Tab"},
                      {"Custom", "CustomTab"}});
        settings["BasicTabPaper"] = "BasicTabPaper";
    }
    if (!is(settings, "PaperSize", "Custom")) {
        removeIfExists(settings, "CustomPaperSizeWidth");
        removeIfExists(settings, "CustomPaperSizeHeight");
    }
    saved.paperSource = text(settings, "PaperSource");
    if (saved.paperSource == "Manual")
        settings["PaperSource"] = "Bypass";
    if (is(settings, "_2SidePrinting", "Booklet") && is(settings, "ManualScaling", "None"))
        settings["ScaleType"] = "ContentSizeToPageImageableSize";
    const std::string finisher = text(settings, "FinisherModel");
    if (finisher == "None" || finisher == "OffSetStacker" || finisher == "JobSeparator")
        settings["Staple"] = "None";
}

} // namespace

SmartPtr<Dom::INode> BasicPlugin::getSchema() {
    return SchemaCache::process().get([this] { return getSchemaFromURL(kSchemaDocument); });
}

SmartPtr<Dom::INode> BasicPlugin::convertPMtoPT(Property& settings, PTLevel level) {
    const PropertyManager& config = std::as_const(getHost().getConfig());
    Saved saved;
    // Phase 1: one value per option for the schema document.
    if ((level == PTLevelJob || level == PTLevelDocument) && settings.exists("SheetOrientation")) {
        std::string orientation = text(settings, "SheetOrientation");
        if (orientation == "ReverseLandscape")
            orientation = "Landscape";
        else if (orientation == "ReversePortrait")
            orientation = "Portrait";
        settings["Orientation"] = orientation;
    }
    markJobType(settings, saved);
    const bool encrypted = is(settings, "EncryptionEnabled", "True");
    prepareDocumentFiling(settings, saved, encrypted);
    prepareCodes(settings, saved, encrypted);
    if (level != PTLevelDefault && settings.exists("Destination")) {
        saved.destination = text(settings, "Destination");
        if (saved.destination == "UpperExit" && callsUpperExitInner(text(settings, "ModelSelection")))
            settings["Destination"] = "Inner";
    }
    prepareUser(settings, config);
    prepareAuthentication(settings, level);
    if (existsAndIs(settings, "_2SidePrinting", "None") ||
        existsAndIs(settings, "EnableDuplexAdjustmentSupport", "False"))
        removeIfExists(settings, "DuplexAdjustment");
    if (existsAndIs(settings, "GalwynModel", "False"))
        removeIfExists(settings, "TonerMode");
    prepareColour(settings);
    const std::string version = config.exists("orvelle.pdc.version")
                                    ? settingText(config["orvelle.pdc.version"])
                                    : settingText(config["orvelle.driver.version"]);
    settings["JobGUIVersion"] = settingText(config["orvelle.driver.name"]) + " " + version;
    settings["JobCharcode"] = static_cast<unsigned int>(GetACP());
    settings["JobSC"] = "5";
    preparePaper(settings, saved, level);
    if (settings.exists("JobName")) {
        const int limit =
            settings.exists("MaxJobNameLength")
                ? static_cast<int>(static_cast<const PropertyValue&>(settings["MaxJobNameLength"]))
                : 256;
        settings["JobName"] = cutJobName(settingTextW(settings["JobName"]), limit);
    }
    if (level == PTLevelDefault)
        replaceValue(settings, "PaperSize", {{"A4Tab", "A4"}, {"LetterTab", "Letter"}});
    saved.copyHandling = text(settings, "CopyHandling");
    if (level != PTLevelDefault)
        removeIfExists(settings, "CopyHandling");

    // Phase 2: the schema document's features and the left box's.
    SmartPtr<Dom::INode> container(new Dom::Node("PrintTicket", "psk", "psk"));
    addFragmentsFromSchema(container, settings, level);
    if (level == PTLevelJob)
        addFragment(container, TicketFragments::filterVersion(buildStamp()));
    leftBox->PMtoPT(container, settings);

    // Phase 3: what later plug-ins see as it was.
    if (!saved.departmentCode.empty())
        settings["DepartmentCode"] = saved.departmentCode;
    if (!saved.projectCode.empty() && is(settings, "CvNModel", "True"))
        settings["ProjectCode"] = saved.projectCode;
    if (!saved.destination.empty())
        settings["Destination"] = saved.destination;
    removeIfExists(settings, "DuplexMode");
    removeIfExists(settings, "BasicTabPaper");
    if (text(settings, "PrintJob").find(';') == std::string::npos)
        settings["PrintJob"] = saved.printJob;
    if (!saved.boxPassword.empty())
        settings["stowageBoxPassword"] = saved.boxPassword;
    if (!saved.boxPrint.empty())
        settings["stowageBoxPrint"] = saved.boxPrint;
    settings["PaperSource"] = saved.paperSource;
    // Only the marker made here goes: a property named like some other job type text stays.
    if (isJobTypeMarker(saved.printJob))
        removeIfExists(settings, saved.printJob.c_str());
    for (const char* name : {"stowageBoxPasswordEx", "SchedulePrintDate", "SchedulePrintTime",
                             "PrivatePrintPswd", "PrivatePrintPswdEx"})
        removeIfExists(settings, name);

    // Phase 4: the tab's own parts.
    if (is(settings, "PaperSize", "Custom")) {
        if (level == PTLevelDefault && settings.exists("UserFormName"))
            addFragment(container, TicketFragments::namedForm(text(settings, "UserFormName"),
                                                              text(settings, "UserFormWidth"),
                                                              text(settings, "UserFormHeight")));
        else
            addFragment(container, TicketFragments::customMediaSize());
    }
    if (level == PTLevelJob) {
        const char* option = saved.copyHandling == "Group"         ? "psk:Uncollated"
                             : saved.copyHandling == "RotatedSort" ? "kvtc:RotatedSort"
                                                                   : "psk:Collated";
        addFragment(container, TicketFragments::collation(option));
        addFragment(container, TicketFragments::jobName(text(settings, "JobName")));
    }
    return container;
}

void Qvist::privatePrintToTicket(Property& settings) {
    settings["Private"] = "True";
    if (is(settings, "EncryptionEnabled", "True")) {
        if (!isMarkedUTF8(text(settings, "PrivatePrintPswdEx")))
            settings["PrivatePrintPswdEx"] =
                static_cast<const PropertyValue&>(settings["PrivatePrintPassword"]);
    } else if (is(settings, "ExtendCharsforPassword", "True")) {
        settings["PrivatePrintPswd"] = decryptUTF16(text(settings, "PrivatePrintPassword"));
    } else {
        settings["PrivatePrintPswd"] = Decrypt(text(settings, "PrivatePrintPassword"));
    }
}
