// Private DEVMODE blocks and definition cache streams from arbitrary bytes. The input, of any
// length, is a block exactly that long, and also the fields and names streams: the fields stream
// is the total's 8 bytes and as many more as the total's low 16 bits count, the rest is names. Reading,
// writing and the property translation must stay within the bytes given.
#include "devmode/PrivateDevmode.h"
#include "services/logger/NullLogger.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kRows = {
    "Copies", "int",  "#value", "1",    "Title", "string", "#value", "Memo", "Tray",   "enum",
    "Auto",   "Auto", "Tray",   "enum", "Tray1", "Auto",   "Zoom",   "real", "#value", "1.5",
};

void exercise(Qvist::PrivateDevmode& devmode, const uint8_t* data, size_t size) {
    std::vector<uint8_t> block(data, data + size); // exactly the input's bytes
    auto* kest = reinterpret_cast<Qvist::KestDevMode*>(block.data());
    devmode.isValid(kest, size);
    devmode.readKestDevMode(kest, size);
    Qvist::Property tree;
    devmode.writeProperties(tree);
    devmode.readProperties(tree);
    devmode.writeKestDevMode(kest, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Qvist::SmartPtr<Qvist::Services::Logger> noLogger(new Qvist::Services::NullLogger);
    Qvist::PrivateDevmode fromRows(noLogger, kRows);
    exercise(fromRows, data, size);

    const size_t split = size < 2 ? size : std::min<size_t>(size, 8 + (data[0] | data[1] << 8));
    std::istringstream fields(std::string(reinterpret_cast<const char*>(data), split));
    std::istringstream names(std::string(reinterpret_cast<const char*>(data) + split, size - split));
    Qvist::PrivateDevmode fromStreams(noLogger, fields, names);
    exercise(fromStreams, data, size);
    std::ostringstream fieldsOut, namesOut;
    fromStreams.serialize(fieldsOut, namesOut);
    return 0;
}
