// The driver's paper record: the driver's paper name, the spooler's form name, the size in
// thousandths of a millimetre, the form flags, the paper number and whether a built-in form has
// the same size. Search keys made by the static makers find a record by number, by either name
// or by size (within 1 mm).
#pragma once
#include <cstdint>
#include <string>

namespace Qvist {

struct Form2 {
    Form2(const std::string& wqzName, const std::wstring& winName, long width, long height, unsigned flags,
          short id, bool builtinSize);

    // A key of id -3 compares sizes, then -2 driver names, then -1 form names, else the ids.
    bool operator==(const Form2& other) const;
    bool matchesBuiltinSize() const { return builtinSize; }

    static Form2 byId(short id);
    static Form2 byWinName(const std::wstring& name);
    static Form2 byWqzName(const std::string& name);
    // In tenths of a millimetre, the unit of the DEVMODE's paper width and length.
    static Form2 bySizeInMM(int width, int height);
    static Form2 bySizeInMicrons(int width, int height);

    std::string wqzName;
    std::wstring winName;
    int32_t width;
    int32_t height;
    uint32_t flags;
    int16_t id;
    bool builtinSize;
};

} // namespace Qvist
