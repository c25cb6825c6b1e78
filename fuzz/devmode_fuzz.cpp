// Whole DEVMODEs from arbitrary bytes: the input, of any length, is a DEVMODE exactly that long.
// Its public part is handed over when its dmSize lies within the input and is at least the smallest
// public DEVMODE the driver reads (what the printer gives out), and the driver's block
// is looked for behind the core driver's part of either layout when dmSize + dmDriverExtra does;
// the input itself is also a private block for convert and merge. Reading, writing, converting
// and merging must stay within the bytes given.
#include "core/Printer.h"
#include "devmode/Devmode.h"
#include "services/logger/NullLogger.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Qvist::KestDevMode;
using Qvist::KestBlock::kSize;

const std::vector<std::string> kRows = {
    "Copies", "int",  "#value", "1",    "Title", "string", "#value", "Memo", "Tray",   "enum",
    "Auto",   "Auto", "Tray",   "enum", "Tray1", "Auto",   "Zoom",   "real", "#value", "1.5",
};

KestDevMode* blockAt(std::vector<uint8_t>& bytes, size_t offset) {
    return reinterpret_cast<KestDevMode*>(bytes.data() + offset);
}

void exercise(Qvist::Devmode& devmode, std::vector<uint8_t>& whole, bool postScript) {
    const size_t size = whole.size();
    DEVMODEW* publicPart = nullptr;
    KestDevMode* block = nullptr;
    size_t blockBytes = 0;
    if (size >= offsetof(DEVMODEW, dmFields)) {
        auto* devmodeW = reinterpret_cast<DEVMODEW*>(whole.data());
        if (devmodeW->dmSize <= size && devmodeW->dmSize >= Qvist::kSmallestPublicDevmode)
            publicPart = devmodeW;
        if (size_t(devmodeW->dmSize) + devmodeW->dmDriverExtra <= size) {
            const size_t offset = Qvist::kestBlockOffset(devmodeW, postScript);
            if (offset < size) {
                block = blockAt(whole, offset);
                blockBytes = size - offset;
            }
        }
    }
    Qvist::PropertyManager settings;
    devmode.readFrom(publicPart, block, nullptr, settings, blockBytes);
    devmode.writeTo(settings, nullptr, publicPart, block, blockBytes);

    std::vector<uint8_t> out(kSize, 0);
    KestDevMode* in = size ? blockAt(whole, 0) : nullptr;
    devmode.convert(in, blockAt(out, 0), size, kSize);
    devmode.merge(in, blockAt(out, 0), size, kSize);
    devmode.merge(blockAt(out, 0), in, kSize, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Qvist::Services::Logger::setInstance(
            Qvist::SmartPtr<Qvist::Services::Logger>(new Qvist::Services::NullLogger));
        return true;
    }();
    (void)quiet;
    Qvist::SmartPtr<Qvist::Services::Logger> noLogger(new Qvist::Services::NullLogger);
    for (bool postScript : {false, true}) {
        std::vector<uint8_t> whole(data, data + size); // exactly the input's bytes
        Qvist::Devmode devmode(
            noLogger, Qvist::SmartPtr<Qvist::PublicDevMode>(),
            Qvist::SmartPtr<Qvist::PrivateDevmode>(new Qvist::PrivateDevmode(noLogger, kRows)));
        exercise(devmode, whole, postScript);
    }
    return 0;
}
