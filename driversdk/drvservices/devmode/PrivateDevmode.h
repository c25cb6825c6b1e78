// The settings the public DEVMODE cannot carry: the driver's private fields, built from the
// state engine's definition rows (or restored from the definition cache streams), and their
// translation to and from the private DEVMODE block and the settings' property tree.
//
// Blocks come from applications and the print system in any state: the reader and the writer
// stay within the block's 10240 bytes and within the bytes the caller's buffer holds, and damage
// only leaves fields absent, with a log line.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "devmode/EnumValueNames.h"
#include "devmode/FieldPool.h"
#include "devmode/KestDevMode.h"
#include "properties/Property.h"

#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace Qvist {

namespace Services {
class Logger;
}

class PrivateDevmode : public RefCount {
public:
    // `rows`: four texts per option (feature name, data type "int", "real", "string" or "enum",
    // option name, initial value or option), as the engine's getAllFeatureDetail gives them.
    PrivateDevmode(SmartPtr<Services::Logger> logger, const std::vector<std::string>& rows);
    // Restores the fields from the two definition cache streams that serialize wrote; a stream
    // that is failed or does not hold whole, well-formed descriptors gives no fields.
    PrivateDevmode(SmartPtr<Services::Logger> logger, std::istream& fields, std::istream& names);
    ~PrivateDevmode() override;

    // `bytes`: how many bytes the caller's buffer holds from the block's start.
    bool isValid(const KestDevMode* block, size_t bytes = KestBlock::kSize) const;
    void readKestDevMode(const KestDevMode* block, size_t bytes = KestBlock::kSize);
    void writeKestDevMode(KestDevMode* block, size_t bytes = KestBlock::kSize);

    void writeProperties(Property& tree) const;
    void readProperties(Property& tree);
    void readFieldsFromProperties(Property& tree, bool keep);
    Property getProperty(const std::string& name) const;
    void traceDevmode() const;
    void serialize(std::ostream& fields, std::ostream& names) const;

    // The field of that name (looked up by its id), or null.
    const DevmodeField* findField(const std::string& name) const;
    // The fields by ascending id.
    const std::map<uint32_t, DevmodeField*>& getFields() const { return fields_; }

private:
    void addField(DevmodeField field);
    void log(int level, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    std::string optionName(const DevmodeField& field) const;
    uint32_t optionValue(const DevmodeField& field, const std::string& name) const;

    SmartPtr<Services::Logger> logger_;
    std::map<uint32_t, DevmodeField*> fields_;
    std::map<uint32_t, EnumValueNames> enumNames_;
    FieldPool pool_;
};

} // namespace Qvist
