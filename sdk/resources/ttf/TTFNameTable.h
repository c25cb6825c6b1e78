// The "name" table, format 0: a record for every name added and the texts after them, UTF-16
// big-endian on platform 3 and the bytes as given elsewhere.
#pragma once
#include "resources/ttf/TTFTable.h"

#include <string>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFNameTable : public TTFTable {
public:
    TTFNameTable();

    // Platform 3 gets encodingID 1 and languageID 0x0409, any other platform 0 and 0.
    void addName(const std::string& text, uint16_t platform, uint16_t nameID);
    // Built on the first request and sized from the names. The count leaves out the last name
    // added, whose record stays after the counted ones. A text is cut where its offset or
    // length would pass 16 bits.
    const uint8_t* getBytes(int& length) override;

private:
    struct Name {
        uint16_t platform;
        uint16_t nameID;
        std::string text;
    };
    void build();

    std::vector<Name> names_;
    std::vector<uint8_t> bytes_;
    bool built_ = false;
};

} // namespace Qvist::Convert2Ttf
