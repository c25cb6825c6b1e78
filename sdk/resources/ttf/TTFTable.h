// One table of a TrueType font under construction: its tag and its bytes, held in memory or
// in a backing store.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist::Convert2Ttf {

class TTFTable {
public:
    // The tag's four letters in file order ("head", "cvt ").
    explicit TTFTable(const std::string& tag);
    virtual ~TTFTable();
    TTFTable(const TTFTable&) = delete;
    TTFTable& operator=(const TTFTable&) = delete;

    // The tag as a big-endian word: words compare as the four bytes do.
    uint32_t getTag() const { return tag_; }
    // The bytes when the table keeps them in a store; a new empty store by default.
    virtual SmartPtr<BackingStore> getData();
    // The bytes when the table keeps them in memory and their length; null by default, and
    // then the writer takes getData.
    virtual const uint8_t* getBytes(int& length);

    static uint32_t tagOf(const std::string& tag);

private:
    uint32_t tag_;
};

// A table whose bytes are a fixed-size block in memory, zero-filled at construction.
class TTFBlockTable : public TTFTable {
public:
    TTFBlockTable(const std::string& tag, size_t size) : TTFTable(tag), bytes_(size, 0) {}
    const uint8_t* getBytes(int& length) override;

protected:
    void putU16(size_t at, uint16_t value);
    void putI16(size_t at, int16_t value) { putU16(at, static_cast<uint16_t>(value)); }
    void putU32(size_t at, uint32_t value);

    std::vector<uint8_t> bytes_;
};

} // namespace Qvist::Convert2Ttf
