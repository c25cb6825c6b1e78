#include "pwdutils/PWdUtilHelper.h"

#include "core/Exception.h"
#include "core/Exceptions.h"
#include "core/OwnerOnly.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/Scramble.h"
#include "core/TextConv.h"
#include "model/HostErrorLog.h"
#include "properties/SettingText.h"
#include "pwdutils/SystemInfo.h"
#include "services/FileBackingStoreIO.h"
#include "services/SafeName.h"
#include "services/logger/Logger.h"

#include <windows.h>

#include <mutex>

namespace Qvist {

namespace {

const char* const kSource = "driversdk/drvservices/pwdutils/pwdutils";
const char* const kPlaceholder = "????";

// The file's groups and entries.
const char* const kNickName = "NICKNAME";
const char* const kNickNameEntry = "ePTKWJobAuthentication_NickName";
const char* const kDeptCode = "DeptCode";
const char* const kProjectCode = "PjtCode";
const char* const kCodeEntry = "UserPwd";
const char* const kPrivatePrint = "PrivPrint";
const char* const kPrivatePrintEntry = "pwd";
const char* const kStowage = "STOWAGE";

struct MakerSlot {
    std::mutex lock;
    PWdUtilHelper::Maker maker;
};

MakerSlot& makerSlot() {
    static MakerSlot slot;
    return slot;
}

bool flagOn(const Property& flags, const char* name) {
    return flags.exists(name) && settingIs(flags[name], "True");
}

std::string text(const Property& settings, const char* name) {
    return settings.exists(name) ? settingText(settings[name]) : std::string();
}

std::wstring textW(const Property& settings, const char* name) {
    return settings.exists(name) ? settingTextW(settings[name]) : std::wstring();
}

bool extendedPassword(const Property& settings) {
    return settings.exists("ExtendCharsforPassword") && settingIs(settings["ExtendCharsforPassword"], "True");
}

// The printer's string value, or nothing when the printer does not have it.
bool printerValue(const std::wstring& printerName, const wchar_t* name, std::wstring& value) {
    if (!PrinterRegistry::exists(printerName, name))
        return false;
    value = PrinterRegistry(printerName, name).getStringValue();
    return true;
}

// The largest credential file read: a few entries per printer take a few KiB.
constexpr uint64_t kMaxFileBytes = 4u << 20;

// A stored file that does not hold property XML (`why`) is kept beside under the first free
// "<name>.damaged-<n>", so that the next save cannot destroy what is in it.
void keepDamaged(const File& file, const char* why = " does not hold property XML") {
    for (int n = 1; n < 1000; ++n) {
        const std::wstring kept = std::wstring(file) + L".damaged-" + std::to_wstring(n);
        if (File::exists(kept))
            continue;
        if (MoveFileW(std::wstring(file).c_str(), kept.c_str()))
            Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                                   "The credential file " + narrow(file) + why +
                                                       "; kept as " + narrow(kept) + "\n");
        return;
    }
}

// Reads the file into `tree`; a damaged file is kept beside and reads as empty.
void readFile(Services::FileBackingStoreIO& io, const File& file, PropertyManager& tree) {
    if (file.size() > kMaxFileBytes) {
        keepDamaged(file, " is larger than any credential file");
        return;
    }
    SmartPtr<BackingStore> bytes = io.read();
    if (!bytes || bytes->size() == 0)
        return;
    PropertyManager loaded;
    if (loaded.load(bytes))
        tree = loaded;
    else
        keepDamaged(file);
}

// Holds the file's named mutex for a read-merge-write.
class FileLock {
public:
    FileLock(const std::wstring& name, const File& file)
        : handle_(CreateMutexW(nullptr, FALSE, name.c_str())) {
        if (!handle_)
            throw IOException("Can't lock File \"" + narrow(file) + "\"");
        const DWORD result = WaitForSingleObject(handle_, INFINITE);
        if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) {
            CloseHandle(handle_);
            throw IOException("Can't lock File \"" + narrow(file) + "\"");
        }
    }
    ~FileLock() {
        ReleaseMutex(handle_);
        CloseHandle(handle_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    HANDLE handle_;
};

// The longest name of one folder.
constexpr size_t kMaxFolderName = 255;

bool needsEscape(unsigned char byte) {
    return byte < 0x20 || std::string("\"*/:<>?\\|").find(static_cast<char>(byte)) != std::string::npos;
}

void escapeByte(std::string& out, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

} // namespace

// ---- Folder ------------------------------------------------------------------------------------

File getUsrPwdFolderName(Printer printer) {
    const std::string port = narrow(printer.getPortName());
    // A name Windows would cut ("x.", "y ") or that names a folder above (".", "..") keeps its
    // trailing dots and spaces as escapes.
    size_t keep = port.size();
    while (keep > 0 && (port[keep - 1] == '.' || port[keep - 1] == ' '))
        --keep;
    std::string folder;
    for (size_t i = 0; i < port.size(); ++i) {
        const auto byte = static_cast<unsigned char>(port[i]);
        if (needsEscape(byte) || i >= keep)
            escapeByte(folder, byte);
        else
            folder += static_cast<char>(byte);
    }
    // A device name ("CON", "NUL.txt") or a name longer than a folder's is no folder: refused.
    const std::wstring name = widen(folder);
    if (name.size() > kMaxFolderName || !Services::isSafeNamePart(name))
        return File();
    return File(name);
}

// ---- Helper ------------------------------------------------------------------------------------

PWdUtilHelper::PWdUtilHelper(const Printer& printer, const File& userFolder)
    : printerName(printer.getPrinterName()) {
    const File folder = getUsrPwdFolderName(printer);
    if (std::wstring(folder).empty()) {
        Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                               "The printer " + narrow(printerName) +
                                                   " has no port usable as a folder name: its credentials "
                                                   "are kept in no file\n");
        return;
    }
    file = userFolder / folder / L"wlk.xml";
    if (file.exists())
        load();
}

PWdUtilHelper::~PWdUtilHelper() {
    if (!dirty || std::wstring(file).empty())
        return;
    try {
        save();
    } catch (const Exception& error) {
        logHostException(*Services::Logger::getInstance(), kSource, "PWdUtilHelper::save", error.msg());
    } catch (const std::exception& error) {
        logHostException(*Services::Logger::getInstance(), kSource, "PWdUtilHelper::save", error.what());
    } catch (...) {
        logHostException(*Services::Logger::getInstance(), kSource, "PWdUtilHelper::save",
                         "Unhandled Windows C++ Exception!");
    }
}

std::unique_ptr<PWdUtilHelper> PWdUtilHelper::make(const Printer& printer, const File& userFolder) {
    Maker maker;
    {
        std::lock_guard<std::mutex> hold(makerSlot().lock);
        maker = makerSlot().maker;
    }
    if (maker)
        return maker(printer, userFolder);
    return std::make_unique<PWdUtilHelper>(printer, userFolder);
}

void PWdUtilHelper::setMaker(Maker maker) {
    std::lock_guard<std::mutex> hold(makerSlot().lock);
    makerSlot().maker = std::move(maker);
}

void PWdUtilHelper::load() {
    io = new Services::FileBackingStoreIO(file, false);
    io->checkForProtectedMode();
    try {
        readFile(*io, file, tree);
    } catch (const Exception& error) {
        logHostException(*Services::Logger::getInstance(), kSource, "PWdUtilHelper::PWdUtilHelper",
                         error.msg());
    }
}

void PWdUtilHelper::save() {
    if (!io) {
        io = new Services::FileBackingStoreIO(file, false);
        io->checkForProtectedMode();
    }
    const File folder = file.path();
    if (!folder.exists()) {
        folder.mkdirs();
        OwnerOnly().restrict(folder);
    }
    {
        // The file as it is now, with only this helper's groups put in: another process's groups
        // stay as that process stored them.
        FileLock lock(io->getMutexName(file), file);
        PropertyManager current;
        readFile(*io, file, current);
        for (const std::string& group : storedGroups_)
            current[group] = tree[group];
        current.saveIO(io);
    }
    OwnerOnly().restrict(file);
    file.setLowIntegrityToFile();
    dirty = false;
}

void PWdUtilHelper::store(const char* group, const char* entry, const PropertyValue& value) {
    tree[group][entry] = value;
    storedGroups_.insert(group);
    dirty = true;
}

const Property* PWdUtilHelper::stored(const char* group, const char* entry) const {
    if (!tree.exists(group) || !tree[group].exists(entry))
        return nullptr;
    return &tree[group][entry];
}

void PWdUtilHelper::putNickName(const std::wstring& nickName) {
    store(kNickName, kNickNameEntry, nickName);
}

void PWdUtilHelper::putDeptCode(const std::string& code) {
    store(kDeptCode, kCodeEntry, Encrypt(code));
}

void PWdUtilHelper::putProjectCode(const std::string& code) {
    store(kProjectCode, kCodeEntry, Encrypt(code));
}

void PWdUtilHelper::putPrivatePrintPassword(const std::string& password) {
    store(kPrivatePrint, kPrivatePrintEntry, password);
}

void PWdUtilHelper::putStowageBox(const Property& settings) {
    store(kStowage, "stowage_boxnumber", text(settings, "stowageBoxNumber"));
    store(kStowage, "stowage_boxname", text(settings, "stowageBoxName"));
    store(kStowage, "stowage_foldname", text(settings, "stowageBoxFolder"));
    const std::wstring password = textW(settings, "stowageBoxPassword");
    store(kStowage, "stowage_boxpwd",
          extendedPassword(settings) ? encryptUTF16(password) : Encrypt(narrow(password)));
}

std::wstring PWdUtilHelper::getNickName() const {
    const Property* nickName = stored(kNickName, kNickNameEntry);
    return nickName ? settingTextW(*nickName) : widen(std::string(kPlaceholder));
}

std::string PWdUtilHelper::getDeptCode() const {
    const Property* code = stored(kDeptCode, kCodeEntry);
    return code ? Decrypt(settingText(*code)) : std::string();
}

std::string PWdUtilHelper::getProjectCode() const {
    const Property* code = stored(kProjectCode, kCodeEntry);
    return code ? Decrypt(settingText(*code)) : std::string();
}

std::string PWdUtilHelper::getPrivatePrintPassword() const {
    const Property* password = stored(kPrivatePrint, kPrivatePrintEntry);
    return password ? settingText(*password) : std::string();
}

void PWdUtilHelper::getStowageBox(Property& settings) const {
    std::string number, name, folder;
    std::wstring password;
    if (tree.exists(kStowage)) {
        const Property& box = tree[kStowage];
        number = text(box, "stowage_boxnumber");
        name = text(box, "stowage_boxname");
        folder = text(box, "stowage_foldname");
        const std::string scrambled = text(box, "stowage_boxpwd");
        password = extendedPassword(settings) ? decryptUTF16(scrambled) : widen(Decrypt(scrambled));
    }
    settings["stowageBoxNumber"] = number;
    settings["stowageBoxName"] = name;
    settings["stowageBoxFolder"] = folder;
    settings["stowageBoxPassword"] = password;
}

void PWdUtilHelper::fromProperty(PropertyManager& flags, PropertyManager& settings) {
    if (flagOn(flags, "DeptCodeInFile")) {
        putDeptCode(text(settings, "DepartmentCode"));
        settings["DepartmentCode"] = std::string();
        settings["DepartmentCodeEx"] = std::string();
    }
    if (flagOn(flags, "NickNameInFile")) {
        putNickName(textW(settings, "NickName"));
        settings["NickName"] = kPlaceholder;
    }
    if (flagOn(flags, "PrivatePrintInFile")) {
        putPrivatePrintPassword(text(settings, "PrivatePrintPassword"));
        settings["PrivatePrintPassword"] = std::string();
    }
    if (flagOn(flags, "StowageInFile")) {
        putStowageBox(settings);
        settings["stowageBoxNumber"] = "0";
        settings["stowageBoxName"] = "Public Box";
        settings["stowageBoxFolder"] = std::string();
        settings["stowageBoxPassword"] = std::wstring();
    }
    if (flagOn(flags, "PJCodeInFile")) {
        putProjectCode(text(settings, "ProjectCode"));
        settings["ProjectCode"] = std::string();
        settings["ProjectCodeEx"] = std::string();
    }
}

void PWdUtilHelper::toProperty(PropertyManager& flags, PropertyManager& settings) {
    toProperty2(flags, settings);
}

template <class Step> void PWdUtilHelper::printerDataStep(Step&& step) {
    try {
        step();
    } catch (const RegistryError& error) {
        logHostException(*Services::Logger::getInstance(), kSource, "PWdUtilHelper::toProperty2",
                         narrow(error.what()));
    }
}

void PWdUtilHelper::toProperty2(Property& flags, Property& settings) {
    try {
        if (flagOn(flags, "DeptCodeInFile")) {
            const std::string code = getDeptCode();
            settings["DepartmentCode"] = code;
            settings["DepartmentCodeEx"] = Encrypt(code);
        }
        printerDataStep([&] {
            const std::string current = text(settings, "DepartmentCode");
            std::wstring value;
            if ((current.empty() || current == "-1") && printerValue(printerName, L"DEPTCODE", value) &&
                !value.empty()) {
                settings["DepartmentCode"] = value;
                settings["DepartmentCodeEx"] = Encrypt(narrow(value));
            }
        });
        bool defaulted = false;
        if (flagOn(flags, "NickNameInFile")) {
            std::wstring nickName = getNickName();
            if (nickName == widen(std::string(kPlaceholder))) {
                nickName = getWindowsUserName();
                putNickName(nickName);
                defaulted = true;
            }
            settings["NickName"] = nickName;
        }
        printerDataStep([&] {
            std::wstring value;
            if (!printerValue(printerName, pastrel ? L"PASTREL_ID" : L"ALIAS", value) || !defaulted)
                return;
            if (!pastrel) {
                settings["NickName"] = value;
                putNickName(value);
            } else if (!value.empty()) {
                settings["NickName"] = value;
                settings["PastrelID"] = value;
                putNickName(value);
            }
        });
        printerDataStep([&] {
            std::wstring value;
            if (defaulted && pastrel && printerValue(printerName, L"IDFilePath", value))
                settings["IDFilePath"] = value;
        });
        if (flagOn(flags, "PrivatePrintInFile"))
            settings["PrivatePrintPassword"] = getPrivatePrintPassword();
        if (flagOn(flags, "StowageInFile"))
            getStowageBox(settings);
        if (flagOn(flags, "PJCodeInFile")) {
            const std::string code = getProjectCode();
            settings["ProjectCode"] = code;
            settings["ProjectCodeEx"] = Encrypt(code);
        }
    } catch (...) {
        // Any other failure ends the merge; what was merged stays.
    }
}

// ---- Free functions ----------------------------------------------------------------------------

std::wstring getNickNameFile(Printer printer, File userFolder) {
    const std::wstring placeholder = widen(std::string(kPlaceholder));
    const File folder = getUsrPwdFolderName(printer);
    if (std::wstring(folder).empty())
        return placeholder;
    const File path = userFolder / folder / L"wlk.xml";
    if (!path.exists())
        return placeholder;
    PropertyManager tree;
    try {
        Services::FileBackingStoreIO io(path, false);
        io.checkForProtectedMode();
        SmartPtr<BackingStore> bytes = io.read();
        if (!bytes || !tree.load(bytes))
            return placeholder;
    } catch (const Exception&) {
        return placeholder;
    }
    if (!tree.exists(kNickName))
        return placeholder;
    return textW(tree[kNickName], kNickNameEntry);
}

bool removeNickNameFile(Printer, File) {
    return false;
}
bool removeDeptCodeFile(Printer, File) {
    return false;
}
bool removeStowageFile(Printer, File) {
    return false;
}
bool removePasswordFile(Printer, File) {
    return false;
}
bool getStowageFile(Printer, File, std::string&, std::string&, std::string&, std::string&) {
    return false;
}
bool saveNickNameFile(Printer, File, std::wstring) {
    return false;
}
bool saveDeptCodeFile(Printer, File, std::string) {
    return false;
}
bool savePasswordFile(Printer, File, std::string) {
    return false;
}
bool saveStowageFile(Printer, File, std::string, std::string, std::string, std::string) {
    return false;
}
std::string getDeptCodeFile(Printer, File) {
    return {};
}
std::string getPasswordFile(Printer, File) {
    return {};
}

} // namespace Qvist
