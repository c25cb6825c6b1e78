#include "resources/OTF_UsedReg.h"

OTF_UsedReg::OTF_UsedReg() : first_(new Block{0, {}, nullptr}) {}

OTF_UsedReg::~OTF_UsedReg() {
    while (first_) {
        Block* next = first_->next;
        delete first_;
        first_ = next;
    }
}

bool OTF_UsedReg::markUsed(int id) {
    if (id < 0)
        return false;
    const int base = id - id % 1024;
    Block* previous = nullptr;
    Block* block = first_;
    while (block && block->base < base) {
        previous = block;
        block = block->next;
    }
    if (!block || block->base != base) {
        Block* made = new Block{base, {}, block};
        (previous ? previous->next : first_) = made;
        block = made;
    }
    uint32_t& word = block->bits[(id % 1024) / 32];
    const uint32_t bit = 1u << (id % 32);
    if (word & bit)
        return false;
    word |= bit;
    ++count_;
    return true;
}

bool OTF_UsedReg::isUsed(int id) const {
    if (id < 0)
        return false;
    for (const Block* block = first_; block; block = block->next)
        if (block->base == id - id % 1024)
            return (block->bits[(id % 1024) / 32] >> (id % 32)) & 1u;
    return false;
}

int OTF_UsedReg::getUsedGlyphs(int* out) const {
    int n = 0;
    for (const Block* block = first_; block; block = block->next)
        for (int w = 0; w < 32; ++w)
            for (int k = 0; k < 32; ++k)
                if ((block->bits[w] >> k) & 1u)
                    out[n++] = block->base + 32 * w + k;
    return n;
}
