// The symbolic names of the values of four DEVMODE fields (paper sizes, paper sources, media
// types, TrueType options), the Windows constants and the driver family's own identifiers,
// and back. Immutable after construction, so one object may be shared between threads.
#pragma once
#include "core/Base.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Qvist {

class DMValue : public virtual Base {
public:
    enum IDType : int32_t { Bin = 0, Paper = 1, Media = 2, TTOption = 3 };

    DMValue();
    ~DMValue();

    // 0 for a name the table lacks (the comparison is exact).
    uint16_t stringToID(std::wstring name) const;
    // Empty for an identifier the table lacks in that field.
    std::wstring idToString(uint16_t id, IDType type) const;
    uint16_t operator[](const std::wstring& name) const { return stringToID(name); }
    std::wstring operator[](const std::pair<uint16_t, IDType>& key) const {
        return idToString(key.first, key.second);
    }

    size_t size() const { return idToName_.size(); }

private:
    void add(IDType type, const std::wstring& name, uint16_t id);

    std::map<std::pair<uint16_t, IDType>, std::wstring> idToName_;
    std::map<std::wstring, uint16_t> nameToId_;
};

} // namespace Qvist
