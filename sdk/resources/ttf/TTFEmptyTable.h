// A table of a given tag and size holding zero bytes until the caller sets some.
#pragma once
#include "resources/ttf/TTFTable.h"

namespace Qvist::Convert2Ttf {

class TTFEmptyTable : public TTFBlockTable {
public:
    TTFEmptyTable(const std::string& tag, size_t size) : TTFBlockTable(tag, size) {}
    uint8_t* data() { return bytes_.data(); }
};

} // namespace Qvist::Convert2Ttf
