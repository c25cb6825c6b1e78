// The per-user credential helper of a printer: merges the user's stored credentials into the
// model and stores the entered ones. This build stores no credentials, so the default helper
// merges and stores nothing; `setMaker` lets a caller (a test) put a helper of its own in place
// of the default.
#pragma once
#include "core/File.h"
#include "core/Printer.h"

#include <functional>
#include <memory>

namespace Qvist {

class PropertyManager;

class PWdUtilHelper {
public:
    using Maker = std::function<std::unique_ptr<PWdUtilHelper>(const Printer&, const File& userFolder)>;

    PWdUtilHelper(const Printer& printer, const File& userFolder)
        : printer(printer), userFolder(userFolder) {}
    virtual ~PWdUtilHelper() = default;

    // The helper for the printer and user folder: the maker's when one is set, else the default.
    static std::unique_ptr<PWdUtilHelper> make(const Printer& printer, const File& userFolder);
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    // The per-user identification flag.
    virtual void setPastrel(bool on) { pastrel = on; }
    bool getPastrel() const { return pastrel; }
    // Copies the stored credentials of every kind the device settings keep in a file into the model.
    virtual void toProperty(PropertyManager& devSettings, PropertyManager& model);
    // Stores the credentials entered in the model into the user's files, by the same rule.
    virtual void fromProperty(PropertyManager& devSettings, PropertyManager& model);

protected:
    Printer printer;
    File userFolder;
    bool pastrel = false;
};

} // namespace Qvist
