/*
 * Writes zip archives as plain byte strings, and edits existing ones through the zip tool. The
 * builder queues entries and raw bytes in call order; build then walks the queue once, appending
 * local records to the output while collecting the matching central headers in a second string
 * that follows them. Offsets come from the output's length at that moment, so stray bytes are
 * counted in. updateZip instead stages texts in a temporary folder and lets the tool do the work.
 */
#include "testing/ZipBuilder.h"

#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace QvTesting {

// Low byte first, as zip requires; bits above the 16th are dropped. Through put32, 0x04034b50
// becomes the bytes 50 4B 03 04, which begin with "PK".
void put16(std::string& out, uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

uint32_t crc32Of(const std::string& data) {
    return static_cast<uint32_t>(
        ::crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string rawDeflate(const std::string& data) {
    z_stream z{};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, the form
    // a zip entry holds.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // Room for the worst case, so a single deflate call with Z_FINISH can reach the end of the
    // stream.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

std::string rawInflate(const std::string& data, size_t expected) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK)
        throw std::runtime_error("inflateInit2");
    // The spare byte reveals a stream longer than expected: the result then has expected + 1 bytes
    // instead of seeming to fit. A stream that breaks off gives what was decoded until then.
    std::string out(expected + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

ZipBuilder& ZipBuilder::add(ZipItem item) {
    pieces_.push_back({false, std::move(item), {}});
    return *this;
}

ZipBuilder& ZipBuilder::add(const std::string& name, const std::string& data) {
    ZipItem item;
    item.name = name;
    item.data = data;
    return add(std::move(item));
}

ZipBuilder& ZipBuilder::raw(const std::string& bytes) {
    pieces_.push_back({true, {}, bytes});
    return *this;
}

std::string ZipBuilder::build(const std::string& comment) const {
    std::string out, central;
    uint32_t count = 0;
    for (const Piece& piece : pieces_) {
        // Raw bytes get no central header and don't count as an entry, but they shift what
        // follows: after 10 raw bytes, the first entry's offset is 10.
        if (piece.isRaw) {
            out += piece.bytes;
            continue;
        }
        const ZipItem& it = piece.item;
        // Only method 8 compresses. Another number goes into the headers as given, with the data
        // unchanged.
        std::string stored = it.method == 8 ? rawDeflate(it.data) : it.data;
        uint32_t crc = crc32Of(it.data);
        // Bit 3 tells readers that the CRC and sizes follow the data.
        uint16_t flags = it.descriptor ? 0x0008 : 0;
        uint32_t offset = static_cast<uint32_t>(out.size());
        // The run of fields both headers share, from the version needed to the extra field's
        // length. With a descriptor the local copy has zeros for CRC and sizes, while the central
        // one keeps the real values.
        auto common = [&](std::string& h, bool local) {
            put16(h, 20);
            put16(h, flags);
            put16(h, it.method);
            put16(h, 0x6000); // 12:00
            // Year since 1980, month and day packed as 45 << 9 | 1 << 5 | 1; the time above is 12
            // << 11.
            put16(h, 0x5A21); // 2025-01-01
            bool zeroed = local && it.descriptor;
            put32(h, zeroed ? 0 : crc);
            put32(h, zeroed ? 0 : static_cast<uint32_t>(stored.size()));
            put32(h, zeroed ? 0 : static_cast<uint32_t>(it.data.size()));
            put16(h, static_cast<uint32_t>(it.name.size()));
            put16(h, static_cast<uint32_t>(it.extra.size()));
        };
        put32(out, 0x04034b50);
        common(out, true);
        out += it.name;
        out += it.extra;
        out += stored;
        if (it.descriptor) {
            if (it.descriptorSigned)
                put32(out, 0x08074b50);
            put32(out, crc);
            put32(out, static_cast<uint32_t>(stored.size()));
            put32(out, static_cast<uint32_t>(it.data.size()));
        }
        put32(central, 0x02014b50);
        put16(central, 20); // made by
        common(central, false);
        put16(central, 0); // comment length
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central += it.name;
        central += it.extra;
        ++count;
    }
    // Taken before the directory is appended, since the end record must give where it starts.
    uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, count);
    put16(out, count);
    put32(out, static_cast<uint32_t>(central.size()));
    put32(out, centralOffset);
    put16(out, static_cast<uint32_t>(comment.size()));
    out += comment;
    return out;
}

int runIn(const std::string& folder, const std::string& command) {
    // With && a failed cd skips the command, and its status is returned instead.
    const std::string line = "cd " + shellWord(folder) + " && " + command + " 2>&1";
    return run(line).status;
}

std::string updateZip(const std::string& zip, const std::vector<std::pair<std::string, const char*>>& files) {
    // Checked first because the zip tool would create a missing archive rather than fail.
    if (!std::filesystem::is_regular_file(zip))
        return "no zip file " + zip;
    // Atomic, so that calls on several threads of this process get separate staging folders.
    static std::atomic<int> serial{0};
    const std::filesystem::path staging = currentRoot() + "/zip-update-" + std::to_string(++serial);
    std::filesystem::create_directories(staging);
    std::string written, removed;
    for (const auto& [name, text] : files) {
        if (!text) {
            removed += " " + shellWord(name);
            continue;
        }
        const std::filesystem::path path = staging / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // zip reads it.
        std::ofstream(path, std::ios::binary) << text;
        written += " " + shellWord(name);
    }
    std::string said;
    // 12: none of the names was in the zip, which leaves nothing to remove.
    if (!removed.empty()) {
        const CommandResult result = run("zip -q -d " + shellWord(zip) + removed + " 2>&1");
        if (result.status != 0 && result.status != 12)
            said += "zip -d: " + result.out;
    }
    if (!written.empty()) {
        // Run inside the staging folder so that entries get their bare names; a relative `zip`
        // path would therefore be looked up there. As removal came first, a name listed both with
        // null and with a text ends up present.
        const CommandResult result =
            run("cd " + shellWord(staging.string()) + " && zip -q -X " + shellWord(zip) + written + " 2>&1");
        if (result.status != 0)
            said += "zip: " + result.out;
    }
    std::filesystem::remove_all(staging);
    return said;
}

} // namespace QvTesting
