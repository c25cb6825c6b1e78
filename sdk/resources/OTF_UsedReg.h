// A register of non-negative ids (glyph ids or character codes): blocks of 1024 bits kept in
// ascending order, each id registered once.
#pragma once
#include "core/Base.h"

#include <cstdint>

class OTF_UsedReg : public Qvist::Base {
public:
    OTF_UsedReg();
    virtual ~OTF_UsedReg();
    OTF_UsedReg(const OTF_UsedReg&) = delete;
    OTF_UsedReg& operator=(const OTF_UsedReg&) = delete;

    // True when the id was not registered before; a negative id is refused (false).
    bool markUsed(int id);
    bool isUsed(int id) const;
    int get_nUsed() const { return count_; }
    // Every registered id in ascending order into `out` (room for get_nUsed() ids); the count.
    int getUsedGlyphs(int* out) const;

private:
    struct Block {
        int base;
        uint32_t bits[32];
        Block* next;
    };
    Block* first_;
    int count_ = 0;
};
