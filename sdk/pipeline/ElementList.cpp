#include "pipeline/ElementList.h"

#include <algorithm>
#include <new>

namespace Qvist {
namespace {

// The most places of one block: a long list grows by blocks of this many.
constexpr uint32_t kLargestBlock = 512;

} // namespace

void ElementList::const_iterator::moveOn() const {
    while (block_) {
        // Places given back at the list's end since: the next node filed takes the first.
        index_ = std::min<uint32_t>(index_, block_->used);
        const SmartPtr<Dom::INode>* entries = block_->entries();
        while (index_ < block_->used && !entries[index_])
            ++index_;
        if (index_ < block_->used || !block_->next)
            return;
        block_ = block_->next;
        index_ = 0;
    }
}

ElementList::ElementList(const ElementList& other) {
    const uint32_t capacity = uint32_t(std::min<size_t>(other.size(), kLargestBlock));
    other.forEach([&](Dom::INode& node) { push_back(&node, capacity); });
}

const SmartPtr<Dom::INode>& ElementList::back() const {
    const SmartPtr<Dom::INode>* last = nullptr;
    for (Block* block = head_; block; block = block->next)
        for (uint32_t i = 0; i < block->used; ++i)
            if (block->entries()[i])
                last = &block->entries()[i];
    return *last;
}

void ElementList::grow(uint32_t firstCapacity) {
    const uint32_t capacity =
        std::clamp<uint32_t>(tail_ ? uint32_t(tail_->capacity) * 2 : firstCapacity, 1, kLargestBlock);
    Block* block = static_cast<Block*>(
        Dom::NodeBlocks::take(sizeof(Block) + capacity * sizeof(SmartPtr<Dom::INode>), false));
    block->next = nullptr;
    block->capacity = uint16_t(capacity);
    block->used = 0;
    block->live = 0;
    (tail_ ? tail_->next : head_) = block;
    tail_ = block;
}

void ElementList::trimBack() {
    if (!tail_)
        return;
    SmartPtr<Dom::INode>* entries = tail_->entries();
    while (tail_->used > 0 && !entries[tail_->used - 1])
        entries[--tail_->used].~SmartPtr();
}

} // namespace Qvist
