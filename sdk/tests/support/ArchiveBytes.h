// Job archives laid out by hand, byte by byte: the current form's records, directory and
// trailer, and the two older forms with a leading header.
#pragma once
#include "core/LittleEndian.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

inline std::string u32(uint32_t value) {
    uint8_t bytes[4];
    Qvist::LittleEndian::storeU32(bytes, value);
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

inline std::string u64(uint64_t value) {
    uint8_t bytes[8];
    Qvist::LittleEndian::storeU64(bytes, value);
    return std::string(reinterpret_cast<const char*>(bytes), 8);
}

// The current form: records, the directory of their offsets, the trailer.
class ArchiveBytes {
public:
    void record(const std::string& name, const std::string& data, uint32_t compressed = 0,
                uint32_t stored = 0, uint32_t full = UINT32_MAX) {
        if (full == UINT32_MAX)
            full = static_cast<uint32_t>(data.size());
        dir_ += u32(compressed) + u32(stored) + u32(full) + u32(static_cast<uint32_t>(bytes_.size())) +
                u32(static_cast<uint32_t>(name.size())) + name;
        ++count_;
        bytes_ += "OPAF" + u32(compressed) + u32(stored) + u32(full) +
                  u32(static_cast<uint32_t>(name.size())) + name + data;
    }
    std::string finish() const {
        return bytes_ + "OPAI" + u32(count_) + dir_ + "OPAH" + u32(static_cast<uint32_t>(bytes_.size()));
    }

private:
    std::string bytes_, dir_;
    uint32_t count_ = 0;
};

// The older forms: the magic 1B 4F 50 41, the part table, then the parts' data, stored.
class LegacyArchiveBytes {
public:
    explicit LegacyArchiveBytes(bool wide) : wide_(wide) {}
    void part(const std::string& name, const std::string& data) { parts_.push_back({name, data}); }
    std::string finish() const {
        size_t headerSize = 4 + (wide_ ? 8 : 4);
        for (const Part& p : parts_)
            headerSize += p.name.size() + (wide_ ? 8 + 8 + 4 + 8 + 8 : 4 * 5);
        std::string header = std::string("\x1bOPA", 4) + (wide_ ? u64(parts_.size()) : u32(parts_.size()));
        std::string data;
        for (const Part& p : parts_) {
            const uint64_t offset = headerSize + data.size(), size = p.data.size();
            if (wide_)
                header += u64(p.name.size()) + p.name + u64(offset) + u32(0) + u64(0) + u64(size);
            else
                header += u32(static_cast<uint32_t>(p.name.size())) + p.name +
                          u32(static_cast<uint32_t>(offset)) + u32(0) + u32(0) +
                          u32(static_cast<uint32_t>(size));
            data += p.data;
        }
        return header + data;
    }

private:
    struct Part {
        std::string name, data;
    };
    bool wide_;
    std::vector<Part> parts_;
};

} // namespace QvTesting
