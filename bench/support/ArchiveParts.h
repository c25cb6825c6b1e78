// The parts of a job archive as the framework's writer lays it out (records, then the directory
// they are listed in, then a trailer naming where the directory starts): each part's name and
// its bytes, expanded when the archive holds them compressed. A reference made from these reads
// the very bytes the framework's reader reads.
#pragma once
#include "core/LittleEndian.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QvBench {

using ArchiveParts = std::vector<std::pair<std::string, std::string>>;

// The archive's parts in directory order; throws when the archive is not in that form.
inline ArchiveParts partsOf(std::string_view archive) {
    constexpr size_t kRecordHeader = 20; // tag, compressed, stored size, full size, name length
    size_t at = 0;
    auto need = [&](size_t n) {
        if (n > archive.size() - at)
            throw std::runtime_error("archive cut short");
    };
    auto u32 = [&] {
        need(4);
        const uint32_t value =
            Qvist::LittleEndian::loadU32(reinterpret_cast<const uint8_t*>(archive.data() + at));
        at += 4;
        return value;
    };
    auto tag = [&](const char* expected) {
        need(4);
        if (std::memcmp(archive.data() + at, expected, 4) != 0)
            throw std::runtime_error(std::string("no ") + expected + " tag");
        at += 4;
    };
    if (archive.size() < 8)
        throw std::runtime_error("archive cut short");
    at = archive.size() - 8;
    tag("OPAH");
    at = u32();
    tag("OPAI");
    ArchiveParts parts;
    for (uint32_t count = u32(); count > 0; --count) {
        const uint32_t compressed = u32(), stored = u32(), full = u32(), recordAt = u32(), nameLength = u32();
        need(nameLength);
        std::string name(archive.substr(at, nameLength));
        at += nameLength;
        const size_t dataAt = size_t(recordAt) + kRecordHeader + nameLength;
        const size_t length = compressed ? stored : full;
        if (dataAt > archive.size() || length > archive.size() - dataAt)
            throw std::runtime_error("part outside the archive");
        std::string bytes(archive.substr(dataAt, length));
        if (compressed) {
            std::string plain(full, '\0');
            uLongf plainSize = full;
            if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize,
                           reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uLong>(bytes.size())) != Z_OK ||
                plainSize != full)
                throw std::runtime_error("part does not expand");
            bytes = std::move(plain);
        }
        parts.emplace_back(std::move(name), std::move(bytes));
    }
    return parts;
}

} // namespace QvBench
