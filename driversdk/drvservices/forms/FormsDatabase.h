// The records of a forms database as the spooler lists them, for the readers in this folder.
#pragma once
#include "core/Printer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::FormsDatabase {

struct Record {
    std::wstring name;
    uint32_t flags;
    int32_t width, height; // thousandths of a millimetre
};

// The forms of the database that `printer` reaches (a printer's or a print server's), level 1,
// in the spooler's order; empty when they cannot be listed, also when the database changed
// between the size query and the read.
std::vector<Record> enumerate(Printer printer);

} // namespace Qvist::FormsDatabase
