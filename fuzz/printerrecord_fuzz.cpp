// Any device answers through the add-printer search's recognition rules: the first byte chooses
// the configured driver (brand, model number, output language) and which objects the device
// answers; the rest are the answers' texts separated by NULs, in the order the search asks
// (model, name, location, status, duplex, stapling, trays 1 to 7), each given as UTF-8 bytes.
#include "PrinterObjects.h"
#include "PrintersListData.h"

#include "core/TextConv.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const std::array<const char*, 5> kBrands = {"WQZ", "xDRL", "PEL", "Zenlore", "Other"};
    static const std::array<const wchar_t*, 4> kModelNumbers = {L"UNIVERSAL", L"EX-VQ 2025", L"DUNMERE 1145C",
                                                                L"ZENLORE Z6090"};
    const uint8_t choice = data[0];
    Qvist::RecognitionInputs inputs;
    inputs.brand = kBrands[choice % kBrands.size()];
    inputs.modelNumber = kModelNumbers[(choice / 5) % kModelNumbers.size()];
    inputs.outputPdl = choice & 0x80 ? "PS" : "PCL";
    std::vector<std::wstring> texts;
    const uint8_t* at = data + 1;
    const uint8_t* end = data + size;
    while (at <= end && texts.size() < 13) {
        const auto* nul = static_cast<const uint8_t*>(std::memchr(at, 0, static_cast<size_t>(end - at)));
        const uint8_t* stop = nul ? nul : end;
        texts.push_back(Qvist::widen(std::string(at, stop)));
        at = stop + 1;
    }
    size_t next = 0;
    // Every fourth object goes unanswered when the choice's bit 6 says so.
    const bool gaps = choice & 0x40;
    Qvist::PrinterData row;
    Qvist::PrintersListData::recognise(row, inputs,
                                       [&](const std::string&, bool) -> std::optional<std::wstring> {
                                           const size_t n = next++;
                                           if ((gaps && n % 4 == 3) || n >= texts.size())
                                               return std::nullopt;
                                           return texts[n];
                                       });
    row.getData();
    return 0;
}
