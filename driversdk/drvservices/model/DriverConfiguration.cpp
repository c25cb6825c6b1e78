#include "model/DriverConfiguration.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/System.h"
#include "core/TextConv.h"
#include "model/ProductModels.h"
#include "printerid/PrinterId.h"
#include "properties/NumberText.h"
#include "properties/PropertyParser.h"
#include "properties/SettingText.h"

#include <windows.h>

#include <userenv.h>

#include <exception>
#include <optional>

namespace Qvist {

namespace {

const char* const kFeatureKeys[] = {"morwick.printticket.forcemono",
                                    "orvelle.gdiprocessnondestrops.enable",
                                    "orvelle.gdiusepng.enable",
                                    "orvelle.gdisubstituterop4.enable",
                                    "orvelle.bypassIndexedImage.enable",
                                    "orvelle.enhance.minimumvoid",
                                    "orvelle.enhance.perpageduplex",
                                    "orvelle.fennick.userdata.support",
                                    "orvelle.fennick.enhuserdata.support",
                                    "morwick.discardcontrol.disable",
                                    "morwick.watermark.drawsolid",
                                    "orvelle.gdiusejpeg.enable",
                                    "orvelle.gdisubstitutemix.enable",
                                    "orvelle.booklet.scaletofit.enable",
                                    "orvelle.A3LDRotate180.rotation",
                                    "orvelle.enhance.fastprintwithJPEG",
                                    "orvelle.usertypesetting.support",
                                    "orvelle.monodriver.enable"};

struct NumberRule {
    const char* key;
    int min, max, defaultValue;
};

const NumberRule kNumberRules[] = {
    {"morwick.contextcolor.grayconversionformat", 0, 2, 0},
    {"orvelle.backingstoresize.value", 0, 65536, 32768},
    {"orvelle.spooler.cachesize", 0, 16384, 8196},
    {"orvelle.custompaper.limit", 10, 100, 40},
    {"morwick.discardcontrol.pagesbeforediscard", 2, 100, 2},
    {"morwick.discardcontrol.pagespan", 1, 100, 1},
    {"morwick.markup.partsizelimit", 0, 2048, 1024},
    {"orvelle.ping.timeout", 0, 9999, 90},
    {"orvelle.ping.1mb_timeout", 0, 9999, 300},
    {"orvelle.supportss.enable", 0, 2, 0},
};

const char* const kPassThroughKeys[] = {"orvelle.pspassthrough.enable",
                                        "orvelle.pspassthrough.nup",
                                        "orvelle.pspassthrough.booklet",
                                        "orvelle.pspassthrough.hsp",
                                        "orvelle.pspassthrough.interleaveduplicate",
                                        "orvelle.pspassthrough.template",
                                        "orvelle.pspassthrough.printpapersize",
                                        "orvelle.pspassthrough.manualscale",
                                        "orvelle.pspassthrough.posterprint",
                                        "orvelle.pspassthrough.tandemprint",
                                        "orvelle.pspassthrough.rulesbasedprint"};

// The writers selectWriter knows; any other name counts as the last one.
struct WriterRule {
    const char* name;
    const char* jobType;
    const char* library;      // after the driver prefix
    const char* folderSuffix; // after the common settings folder
    bool renderingFilter;     // the GDI flags when the file was not read
    bool mirrorSurface;
};

const WriterRule kWriters[] = {
    {"pclxl", "PCLXL", "pclxl.dll", "\\PCL6", true, false},
    {"ps", "PS", "ps.dll", "\\PS3", false, true},
    {"pdf", "PS", "pdf.dll", "\\PDF", false, true},
    {"xps", "XPS", "xps.dll", "\\XPS", false, true},
};

const WriterRule& writerRule(const std::string& name) {
    for (const WriterRule& rule : kWriters)
        if (name == rule.name)
            return rule;
    return kWriters[3];
}

// The profile folder of the user the calling thread acts as: the impersonated user's, or the
// environment's when the thread acts as itself. Empty when the impersonated user's profile
// cannot be had.
std::wstring userProfileFolder() {
    HANDLE token = nullptr;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token))
        return QvGetEnvWiden(L"USERPROFILE");
    std::wstring folder;
    DWORD size = 0;
    GetUserProfileDirectoryW(token, nullptr, &size);
    if (size > 0) {
        std::wstring buffer(size, L'\0');
        if (GetUserProfileDirectoryW(token, buffer.data(), &size))
            folder = buffer.c_str();
    }
    CloseHandle(token);
    return folder;
}

std::wstring joined(const std::wstring& left, const std::wstring& right) {
    return File(left) / right;
}

} // namespace

DriverConfiguration::DriverConfiguration(Property& config, std::string technology, std::string product,
                                         bool parsed)
    : parsed(parsed), technology(std::move(technology)), product(std::move(product)), config(config) {
    modelKeys.push_back("orvelle.model.universal.enable");
    for (const char* model : kProductModels)
        modelKeys.push_back(std::string("orvelle.model.") + model + ".enable");
    modelKeys.push_back("orvelle.model.zenlore.enable");
    featureKeys.assign(std::begin(kFeatureKeys), std::end(kFeatureKeys));
}

void DriverConfiguration::setFlag(const std::string& key, Property& target) {
    Property& value = target[key];
    value = settingIs(value, "1");
}

void DriverConfiguration::setNumber(const std::string& key, int min, int max, int defaultValue,
                                    Property& target) {
    try {
        if (!target.exists(key)) {
            target[key] = defaultValue;
            return;
        }
        // A configured text that is no number takes the default, as a number out of range does.
        const PropertyValue& setting = target[key];
        std::optional<int> value;
        if (setting.propertyType() == PropertyValue::String || setting.propertyType() == PropertyValue::Empty)
            value = readInt(settingText(setting));
        else
            value = static_cast<int>(setting);
        target[key] = !value || *value < min || *value > max ? defaultValue : *value;
    } catch (const Exception&) {
        target[key] = defaultValue;
    } catch (const std::exception&) {
        target[key] = defaultValue;
    }
}

void DriverConfiguration::setUserFolder(const std::string& key, const std::string& defaultValue,
                                        Property& target) {
    if (!target.exists(key)) {
        target[key] = defaultValue;
        return;
    }
    if (settingIs(target[key], defaultValue))
        return;
    File folder = File(std::wstring(config["orvelle.user.userprofile"])) / std::wstring(target[key]);
    if (!folder.mkdirs())
        target[key] = defaultValue;
}

void DriverConfiguration::applyDefaults() {
    if (parsed) {
        for (const std::string& key : modelKeys)
            setFlag(key, config);
        for (const std::string& key : featureKeys)
            setFlag(key, config);
        for (const NumberRule& rule : kNumberRules)
            setNumber(rule.key, rule.min, rule.max, rule.defaultValue, config);
    } else {
        for (const NumberRule& rule : kNumberRules)
            config[rule.key] = rule.defaultValue;
        for (const std::string& key : modelKeys)
            config[key] = true;
        for (const std::string& key : featureKeys)
            config[key] = true;
    }
    applyBrandAndTechnology();
}

void DriverConfiguration::applyBrandAndTechnology() {
    if (product == "xDRL") {
        if (parsed) {
            setFlag("orvelle.driver.JobRetentionSupport", config);
            setFlag("orvelle.alternative.enable", config);
            setNumber("orvelle.alivemon.number", 0, 99999, 80, config);
            setNumber("orvelle.alivemon.timeout", 0, 999999, 5000, config);
            setNumber("orvelle.alivemon.retry", 0, 999, 2, config);
            setNumber("orvelle.fennick.download", 0, 4, 0, config);
            setFlag("orvelle.fennick.downloading.message", config);
        } else {
            config["orvelle.driver.JobRetentionSupport"] = true;
            config["orvelle.alternative.enable"] = false;
            config["orvelle.alivemon.number"] = 80;
            config["orvelle.alivemon.timeout"] = 5000;
            config["orvelle.alivemon.retry"] = 2;
            config["orvelle.fennick.download"] = 0;
            config["orvelle.fennick.downloading.message"] = 0;
        }
    } else if (product == "WQZ") {
        if (parsed) {
            setFlag("orvelle.driver.JobRetentionSupport", config);
            setFlag("orvelle.driver.ECOProposalSupport", config);
            setNumber("orvelle.fennick.download", 0, 4, 1, config);
            setFlag("orvelle.fennick.downloading.message", config);
        } else {
            config["orvelle.driver.JobRetentionSupport"] = false;
            config["orvelle.driver.ECOProposalSupport"] = true;
            config["orvelle.fennick.download"] = 1;
            config["orvelle.fennick.downloading.message"] = 0;
        }
    }

    if (technology == "PSCRIPT") {
        if (parsed) {
            for (const char* key : kPassThroughKeys)
                setFlag(key, config);
            setNumber("orvelle.backingstoresize.value", 0, 65536, 16384, config);
            setNumber("orvelle.defaultdpi.value", 600, 1200, 600, config);
        } else {
            for (const char* key : kPassThroughKeys)
                config[key] = false;
            config[kPassThroughKeys[0]] = true;
            config["orvelle.backingstoresize.value"] = 16384;
            config["orvelle.defaultdpi.value"] = 600;
        }
    } else if (technology == "XPS") {
        if (parsed) {
            setNumber("orvelle.defaultdpi.value", 96, 1200, 96, config);
            setFlag("orvelle.pspassthrough.enable", config);
        } else {
            config["orvelle.defaultdpi.value"] = 96;
            config["orvelle.pspassthrough.enable"] = false;
        }
    } else {
        if (parsed) {
            setNumber("orvelle.driver.PDFSupport", 0, 2, 2, config);
            setNumber("orvelle.pdfpjl.enable", 0, 2, 1, config);
            setNumber("orvelle.defaultdpi.value", 600, 1200, 600, config);
        } else {
            config["orvelle.driver.PDFSupport"] = 2;
            config["orvelle.pdfpjl.enable"] = 1;
            config["orvelle.defaultdpi.value"] = 600;
        }
    }

    config["orvelle.plugin.minimum.support.ver"] = "1.0.0.0";
}

void DriverConfiguration::applyCommonSettings() {
    const bool named = product == "WQZ" || product == "xDRL" || product == "Zenlore";
    std::string folder;
    if (product == "WQZ")
        folder = "KESTROVA\\VeloraX";
    else if (product == "xDRL")
        folder = "KESTROVA\\CorvaneMS";
    else if (product == "Zenlore")
        folder = "Zenlore\\Zirk";
    else
        folder = "pelmora\\kv";

    std::string suffix, writer;
    if (technology == "PSCRIPT") {
        suffix = named ? "\\PSCRIPT" : "\\PS3";
        writer = "ps";
    } else if (technology == "XPS") {
        suffix = "\\XPS";
        writer = "xps";
    } else {
        suffix = named ? "\\UNIDRV" : "\\PCL";
        writer = named ? "" : technology == "UNIDRV" ? "pclxl" : "xps";
    }

    setUserFolder("orvelle.commonsettings.folder", folder + suffix, config);
    if (!writer.empty())
        selectWriter(writer, config);
}

void DriverConfiguration::selectWriter(const std::string& name, Property& target) {
    const WriterRule& rule = writerRule(name);
    const std::string prefix = config["orvelle.driver.prefix"];
    const std::string folder = config["orvelle.commonsettings.folder"];
    const std::string further = rule.name == std::string("ps")    ? "orvelle.maxlinesegments.value"
                                : rule.name == std::string("pdf") ? "orvelle.gdiusepng.enable"
                                                                  : "";

    target["morwick.output.jobtype"] = rule.jobType;
    target["orvelle.pdlwriter.dll"] = prefix + rule.library;
    setUserFolder("orvelle.pdlsettings.folder", folder + rule.folderSuffix, target);
    if (parsed) {
        if (further == "orvelle.maxlinesegments.value")
            setNumber(further, 0, 49512, 24576, target);
        else if (!further.empty())
            setFlag(further, target);
        setFlag("orvelle.gdirenderingfilter.enable", target);
        setFlag("orvelle.gdimirrorsurface.enable", target);
    } else {
        target["orvelle.gdirenderingfilter.enable"] = rule.renderingFilter;
        target["orvelle.gdimirrorsurface.enable"] = rule.mirrorSurface;
        if (further == "orvelle.maxlinesegments.value")
            target[further] = 24576;
        else if (!further.empty())
            target[further] = true;
    }
}

void DriverConfiguration::applyWriterContexts() {
    for (const char* name : {"pclxl", "ps", "pdf"})
        if (config.exists(name))
            selectWriter(name, config[name]);
}

void loadDriverConfiguration(Printer printer, Property& config) {
    loadDriverConfiguration(printer, config, kPlatformDigit);
}

void loadDriverConfiguration(Printer printer, Property& config, int platformDigit) {
    const std::string platformPrefix = "Qd" + std::to_string(platformDigit);
    const std::string archivePrefix = platformPrefix + "u";

    config["printer.id"] = getPrinterId(printer);
    config["orvelle.driver.product"] = "Zenlore";
    config["orvelle.driver.path"] = std::wstring(File(printer.getDriverPath()).path());
    config["orvelle.driver.name"] = printer.getDriverName();
    config["orvelle.driver.version"] = printer.getDriverVer();
    config["orvelle.ui.archive.prefix"] = archivePrefix;
    config["orvelle.driver.prefix"] = archivePrefix;
    config["orvelle.driver.tech"] = "UNIDRV";
    config["orvelle.ui.product.prefix"] = "Qd";
    config["orvelle.prefix"] = "Qd";
    config["orvelle.ui.generic.prefix"] = platformPrefix + "g";
    config["orvelle.printer.name"] = printer.getPrinterName();
    config["orvelle.print.port"] = printer.getPortName();
    config["orvelle.user.userprofile"] = userProfileFolder();
    config["orvelle.user.allusersprofile"] = QvGetEnvWiden(L"ALLUSERSPROFILE");

    // A malformed file leaves what it set before the error; the not-read values then win.
    Services::PropertyParser parser(config);
    const bool parsed = parser.parse(
        std::wstring(File(std::wstring(config["orvelle.driver.path"])) / (archivePrefix + ".xml")));
    {
        DriverConfiguration configuration(config, config["orvelle.driver.tech"],
                                          config["orvelle.driver.product"], parsed);
        configuration.applyDefaults();
        configuration.applyCommonSettings();
        configuration.applyWriterContexts();
    }

    const std::wstring id = widen(config["printer.id"]);
    const std::wstring userPath =
        joined(config["orvelle.user.userprofile"], config["orvelle.commonsettings.folder"]);
    config["orvelle.user.path"] = userPath;
    config["orvelle.allusers.path"] =
        joined(config["orvelle.user.allusersprofile"], config["orvelle.commonsettings.folder"]);
    config["orvelle.localcust.part"] = L"local/custom/" + id;
    config["orvelle.localplugins.part"] = L"local/plugins/" + id;
    config["orvelle.localdata.part"] = L"local/userdata/" + id;
    config["orvelle.user.localcust.path"] = std::wstring(File(userPath) / L"local" / L"custom" / id);
    config["orvelle.user.localplugins.path"] = std::wstring(File(userPath) / L"local" / L"plugins" / id);
    config["orvelle.user.localdata.path"] = std::wstring(File(userPath) / L"local" / L"userdata" / id);
    config["orvelle.printer.fennickdata.path"] = std::wstring(File(userPath) / L"fennick" / (id + L".json"));
    config["orvelle.thirdparty.path"] = joined(QvGetEnvWiden(L"ProgramFiles"), L"Kestrova\\Velora");
    config["orvelle.platform.prefix"] = platformPrefix;
    config["orvelle.dsdk.version"] = "1.0.4835.22";
    config["orvelle.dsdk.version.major"] = 1;
    config["orvelle.dsdk.version.release"] = 0;
    config["orvelle.dsdk.version.delta"] = 4835;
    config["orvelle.dsdk.version.patch"] = 22;
}

} // namespace Qvist
