// The per-user credential file of one printer, "wlk.xml" in a folder named after the printer's
// port inside the user's folder: the department and project codes, the nickname, the
// document-filing box and the private-print password that the device settings keep there
// instead of in the DEVMODE. `toProperty` merges the stored values and their defaults into a
// job's settings, `fromProperty` takes them out of the settings into the file; the file is
// written when the helper goes, with only the groups this helper stored put into the file as it
// is then, so helpers of other processes lose nothing. Codes and passwords are kept in their
// scrambled forms only and never logged.
#pragma once
#include "core/File.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "properties/PropertyManager.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace Qvist {

namespace Services {
class FileBackingStoreIO;
}

class PWdUtilHelper {
public:
    using Maker = std::function<std::unique_ptr<PWdUtilHelper>(const Printer&, const File& userFolder)>;

    // Loads the printer's file from `userFolder` when it exists.
    PWdUtilHelper(const Printer& printer, const File& userFolder);
    // Saves the stored groups when something was stored; a failure is logged, never thrown.
    virtual ~PWdUtilHelper();
    PWdUtilHelper(const PWdUtilHelper&) = delete;
    PWdUtilHelper& operator=(const PWdUtilHelper&) = delete;

    // The helper for the printer and user folder: the maker's when one is set, else this class.
    static std::unique_ptr<PWdUtilHelper> make(const Printer& printer, const File& userFolder);
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    // Identification mode: the merge takes "PASTREL_ID" for "ALIAS" and also sets "PastrelID"
    // and "IDFilePath".
    virtual void setPastrel(bool on) { pastrel = on; }
    bool getPastrel() const { return pastrel; }
    // Merges the stored values of every group `flags` keeps in the file, and the defaults, into
    // `settings`.
    virtual void toProperty(PropertyManager& flags, PropertyManager& settings);
    // Moves the flagged values from `settings` into the file's tree and blanks them in `settings`.
    virtual void fromProperty(PropertyManager& flags, PropertyManager& settings);
    // The merge of toProperty; never throws.
    void toProperty2(Property& flags, Property& settings);

    // The file's path; empty when the printer has no port.
    const File& getFile() const { return file; }

private:
    void load();
    void save();
    void store(const char* group, const char* entry, const PropertyValue& value);
    const Property* stored(const char* group, const char* entry) const;
    void putNickName(const std::wstring& nickName);
    void putDeptCode(const std::string& code);
    void putProjectCode(const std::string& code);
    void putPrivatePrintPassword(const std::string& password);
    void putStowageBox(const Property& settings);
    std::wstring getNickName() const;
    std::string getDeptCode() const;
    std::string getProjectCode() const;
    std::string getPrivatePrintPassword() const;
    void getStowageBox(Property& settings) const;
    // Steps 2, 4 and 5 of the merge read the printer's data: their errors are logged.
    template <class Step> void printerDataStep(Step&& step);

    SmartPtr<Services::FileBackingStoreIO> io;
    File file;
    PropertyManager tree;
    bool dirty = false;
    bool pastrel = false;
    std::wstring printerName;
    // The top-level groups this helper stored: the only ones a save puts into the file.
    std::set<std::string> storedGroups_;
};

// The folder of a printer's credential file: its port name with the characters a file name
// cannot hold (and those that would leave the user's folder) as "%" and two hex digits. Empty
// for a printer without a port.
File getUsrPwdFolderName(Printer printer);
// The nickname stored for the printer, or "????" when there is none.
std::wstring getNickNameFile(Printer printer, File userFolder);

// Older per-value functions, kept for their callers: they touch no file and give false, or an
// empty text for the readers.
bool removeNickNameFile(Printer printer, File userFolder);
bool removeDeptCodeFile(Printer printer, File userFolder);
bool removeStowageFile(Printer printer, File userFolder);
bool removePasswordFile(Printer printer, File userFolder);
bool getStowageFile(Printer printer, File userFolder, std::string& number, std::string& name,
                    std::string& folder, std::string& password);
bool saveNickNameFile(Printer printer, File userFolder, std::wstring nickName);
bool saveDeptCodeFile(Printer printer, File userFolder, std::string code);
bool savePasswordFile(Printer printer, File userFolder, std::string password);
bool saveStowageFile(Printer printer, File userFolder, std::string number, std::string name,
                     std::string folder, std::string password);
std::string getDeptCodeFile(Printer printer, File userFolder);
std::string getPasswordFile(Printer printer, File userFolder);

} // namespace Qvist
