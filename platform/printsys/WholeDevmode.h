// A whole DEVMODE as a core driver lays it out: the public part, the core driver's own part
// (its size word at byte 8 of the part), then the plug-in's private block.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QvPrintSys {

class WholeDevmode {
public:
    // The bytes of the core driver's own part.
    static constexpr uint16_t kCoreSize = 16;

    // A zeroed DEVMODE for the device with a private block of `privateSize` bytes: the public
    // part names the device and gives its size and the driver-extra size, the core part its size.
    WholeDevmode(const std::wstring& deviceName, DWORD privateSize);

    // The core driver's own defaults in the public part, as it sets them before it asks its
    // plug-in for the plug-in's: portrait A4, one uncollated one-sided colour copy.
    void setCoreDefaults();

    DEVMODEW* publicPart() { return reinterpret_cast<DEVMODEW*>(bytes_.data()); }
    uint8_t* privateBlock() { return bytes_.data() + sizeof(DEVMODEW) + kCoreSize; }
    DWORD privateSize() const { return privateSize_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

private:
    DWORD privateSize_;
    std::vector<uint8_t> bytes_;
};

} // namespace QvPrintSys
