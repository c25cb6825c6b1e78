#include "fennick/FennickDownloader.h"

#include "fennick/StatusRecord.h"
#include "model/ConfigurationQueries.h"

#include "core/File.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "properties/Property.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include "tessel/Json.h"
#include "tessel/TesselManager.h"

#include "objbase.h"
#include "tokenapi.h"
#include "windows.h"

#include <initializer_list>
#include <mutex>
#include <utility>

namespace Qvist {

namespace {

using Services::Logger;
using TesselCore::json;

struct MakerSlot {
    std::mutex lock;
    FennickDownloader::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot* slot = new MakerSlot;
    return *slot;
}

json object(std::initializer_list<std::pair<const char*, json>> members) {
    json o = json::object();
    for (const auto& [key, value] : members)
        o[key] = value;
    return o;
}

std::wstring newSessionId() {
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t buffer[39] = {};
    StringFromGUID2(guid, buffer, 39);
    return buffer;
}

// "|error|warning|info|debug|trace" for the bits of the mask, in that order.
std::string levelText(int mask) {
    static const std::pair<int, const char*> kWords[] = {{Logger::kError, "|error"},
                                                         {Logger::kWarning, "|warning"},
                                                         {Logger::kInfo, "|info"},
                                                         {Logger::kVerbose, "|debug"},
                                                         {Logger::kTrace, "|trace"}};
    std::string out;
    for (const auto& [bit, word] : kWords)
        if (mask & bit)
            out += word;
    return out;
}

} // namespace

FennickDownloader::FennickDownloader() = default;

FennickDownloader::FennickDownloader(Property& configuration, Printer p)
    : config(&configuration), printer(std::move(p)) {
    downloadEnabled = configInteger(*config, "orvelle.fennick.download") != 0;
    dataFolder = configText(*config, "orvelle.user.path") + "\\fennick\\";
    sessionId = config->exists(std::string("fennick.session.id")) ? configText(*config, "fennick.session.id")
                                                                  : narrow(newSessionId());
    if (configText(*config, "orvelle.driver.tech") == "UNIDRV") {
        const std::string folder = configText(*config, "orvelle.pdlsettings.folder");
        if (folder.find("UNIDRV\\") == std::string::npos)
            (*config)["orvelle.pdlsettings.folder"] = folder + "\\PCL6";
    }
}

FennickDownloader::~FennickDownloader() {
    if (!session)
        return;
    // A destructor must not throw: an interface the bus no longer serves is simply gone.
    try {
        session->jCall("LOGGER.stopLogging");
    } catch (const TesselException&) {
    }
    for (const char* alias : {"LOGGER", "RESOLVER", "SCRIPTRUNNER", "PKG"})
        session->unregisterClass(alias);
}

std::unique_ptr<FennickDownloader> FennickDownloader::make(Property& configuration, const Printer& p) {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker(configuration, p);
    return std::make_unique<FennickDownloader>(configuration, p);
}

void FennickDownloader::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void FennickDownloader::init() {
    if (initialised || !config)
        return;
    session = &TesselManager::getInstance().session(sessionId);
    const std::string printerName = configText(*config, "orvelle.printer.name");
    const json id(sessionId);
    session->jCall("TESSEL.addInterface", "URLResolver", object({{"alias", "RESOLVER"}}));
    session->jCall("TESSEL.addInterface", "ModuleLoader", object({{"alias", "MODULE"}}));
    session->jCall("RESOLVER.AddScheme", "InfoResolver",
                   object({{"PrinterName", printerName},
                           {"info://user/current/caninstall", userCanInstall() ? "true" : "false"}}));
    session->jCall("RESOLVER.AddScheme", "PrinterDataResolver", printerName);
    session->jCall("RESOLVER.AddScheme", "WebResolver", json());
    session->jCall("RESOLVER.AddScheme", "SmbResolver", json());
    session->jCall("RESOLVER.AddAction", "UnzipActionFilter", object({{"sessionId", id}}));
    session->jCall(
        "TESSEL.addInterface", "ScriptRunner",
        object({{"alias", "SCRIPTRUNNER"}, {"sessionId", id}, {"scriptLanguage", "V8 Javascript"}}));
    session->jCall("TESSEL.addInterface", "PackageManager", object({{"alias", "PKG"}, {"sessionId", id}}));
    session->jCall("TESSEL.addInterface", "TesselMiniZip", object({{"alias", "MINIZIP"}, {"sessionId", id}}));
    session->jCall("TESSEL.addInterface", "TesselPrintSpool", object({{"alias", "SPL"}, {"sessionId", id}}));
    session->jCall("TESSEL.addInterface", "TesselLogger", object({{"alias", "LOGGER"}, {"sessionId", id}}));

    const std::string logName =
        config->exists(std::string("fennick.log.name")) ? configText(*config, "fennick.log.name") : "script.log";
    // The configured level is a level number; the process logger holds its mask already.
    const int mask =
        config->exists(std::string("orvelle.logger.level"))
            ? Logger::getLevelMask(static_cast<int>(configInteger(*config, "orvelle.logger.level")))
            : Logger::getInstance()->getLogLevel();
    // The log file opens now, so its folder must be there on a first run too.
    File(widen(dataFolder)).mkdirs();
    json output = object({{"type", "file"}, {"params", object({{"filename", dataFolder + logName}})}});
    json outputs = json::array();
    outputs.push_back(std::move(output));
    session->jCall("LOGGER.SetConfig", object({{"loglevel", levelText(mask)}, {"logoutput", outputs}}));
    session->jCall("LOGGER.Info", "FennickDownloader::init end");
    initialised = true;
}

std::wstring FennickDownloader::getUri() {
    if (!downloadEnabled)
        return std::wstring();
    if (!uri.empty())
        return uri;
    try {
        if (PrinterRegistry::exists(printer, L"FennickUri"))
            uri = PrinterRegistry(printer, L"FennickUri").getStringValue();
    } catch (const RegistryError& e) {
        SmartPtr<Logger> logger = Logger::getInstance();
        if (logger->getLogLevel() & Logger::kError)
            logger->printf(Logger::kError, "Exception %s %s: %s\n",
                           "driversdk\\drvservices\\fennick\\downloader", "FennickDownloader::getUri",
                           narrow(e.what()).c_str());
    }
    return uri;
}

void FennickDownloader::setUri(const std::wstring& address) {
    if (downloadEnabled)
        uri = address;
}

std::string pluginsUrlOf(const std::wstring& address) {
    const bool separated = !address.empty() && (address.back() == L'/' || address.back() == L'\\');
    return narrow(address + (separated ? L"plugins/" : L"/plugins/"));
}

std::string FennickDownloader::pluginsUrl() {
    return pluginsUrlOf(getUri());
}

bool FennickDownloader::validateFennickUri() {
    try {
        init();
        if (!session)
            return false;
        json answer = session->jCall("RESOLVER.getResource", pluginsUrl() + "packages.json", "toUTF8");
        return json::parse(answer.asString()).containsKey("Qv3Packages");
    } catch (const TesselException&) {
        return false;
    }
}

std::wstring FennickDownloader::userPath() const {
    return config ? settingTextW((*config)["orvelle.user.path"]) : std::wstring();
}

char FennickDownloader::getDownloadStatus() {
    return readStatusRecord(userPath(), StatusRecord::Download);
}

void FennickDownloader::setDownloadStatus(char status) {
    writeStatusRecord(userPath(), StatusRecord::Download, status);
}

char FennickDownloader::getDriverStatus() {
    return readStatusRecord(userPath(), StatusRecord::Driver);
}

void FennickDownloader::setDriverStatus(const std::wstring& userFolder, char status) {
    Qvist::setDriverStatus(userFolder, status);
}

void FennickDownloader::copyImageQualitySettings(const json& packages) {
    if (!config)
        return;
    const std::wstring target = File(settingTextW((*config)["orvelle.pdlsettings.folder"])).name();
    const File localData(settingTextW((*config)["orvelle.user.localdata.path"]));
    for (const json& record : packages.elements()) {
        auto archive = record.find("Archive");
        if (archive == record.end() || !archive.value().isString())
            continue;
        const File archiveFile(widen(archive.value().asString()));
        std::wstring kind = archiveFile.ext();
        const std::wstring base = archiveFile.basename();
        if (kind == L".zip")
            kind = File(base).ext();
        const wchar_t* source = kind == L".cfu"   ? L"PCL6"
                                : kind == L".cfp" ? L"PS3"
                                : kind == L".cfv" ? L"XPS"
                                                  : nullptr;
        if (!source || target == source)
            continue;
        const File folder = localData / base;
        const File from = folder / source / L"imagequality.xml";
        if (from.exists()) {
            const File to = folder / target / L"imagequality.xml";
            to.path().mkdirs();
            from.copy(to);
        }
    }
}

void FennickDownloader::clearModelState() {
    try {
        init();
        if (session)
            session->jCall("RESOLVER.actionResource", "printerdata://KEST_MODEL_STATE", "", "delete");
    } catch (const TesselException&) {
    }
}

bool userCanInstall() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return false;
    bool answer = false;
    TOKEN_ELEVATION_TYPE type{};
    DWORD size = 0;
    if (GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size)) {
        if (type == TokenElevationTypeFull) {
            answer = true;
        } else {
            TOKEN_LINKED_TOKEN linked{};
            if (!GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &size))
                linked.LinkedToken = nullptr;
            BYTE sid[68];
            DWORD sidSize = sizeof sid;
            BOOL member = FALSE;
            if (CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &sidSize))
                answer = CheckTokenMembership(linked.LinkedToken, sid, &member) && member;
            if (linked.LinkedToken)
                CloseHandle(linked.LinkedToken);
        }
    }
    CloseHandle(token);
    return answer;
}

} // namespace Qvist
