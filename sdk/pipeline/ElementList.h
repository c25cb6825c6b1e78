// A page cache's list of the filed nodes of one type, in the order they were filed, each held by
// a reference. The entries lie in blocks that never move (node blocks, as the nodes' own parts
// are: a page's lists are made and let go with it), so filing costs no heap block a node:
// a walk in progress stays valid as the list grows at its back and meets the nodes filed after
// the ones it has seen; a node taken out leaves an empty place that walks pass over, so the
// others stay where they are (empty places at the back are used again). Only the page cache
// changes a list; a copy holds the same nodes, in order, and is changed by no one.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/NodeBlocks.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace Qvist {

class PageElementCache;

class ElementList {
    struct Block {
        Block* next;
        uint16_t capacity;
        uint16_t used; // places used, the empty ones among them included
        uint32_t live; // of the first block: the nodes the list holds
        SmartPtr<Dom::INode>* entries() { return reinterpret_cast<SmartPtr<Dom::INode>*>(this + 1); }
    };
    static_assert(sizeof(Block) == 16 && sizeof(Block) % alignof(SmartPtr<Dom::INode>) == 0);

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SmartPtr<Dom::INode>;
        using difference_type = std::ptrdiff_t;
        using pointer = const SmartPtr<Dom::INode>*;
        using reference = const SmartPtr<Dom::INode>&;

        const_iterator() = default;
        reference operator*() const {
            settle();
            return block_->entries()[index_];
        }
        pointer operator->() const { return &**this; }
        const_iterator& operator++() {
            settle();
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        // Past the last node means at the end, however many nodes join behind it later.
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            const bool aEnd = a.atEnd(), bEnd = b.atEnd();
            return aEnd || bEnd ? aEnd == bEnd : a.block_ == b.block_ && a.index_ == b.index_;
        }

    private:
        friend class ElementList;
        explicit const_iterator(Block* block) : block_(block) {}
        // Moves on to the next node held, from the place it stands at (which the list may have
        // emptied, or given back at its end, since).
        void settle() const {
            if (!block_ || index_ >= block_->used || !block_->entries()[index_])
                moveOn();
        }
        void moveOn() const;
        bool atEnd() const {
            settle();
            return !block_ || index_ >= block_->used;
        }

        mutable Block* block_ = nullptr;
        mutable uint32_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = SmartPtr<Dom::INode>;
    using size_type = size_t;

    ElementList() = default;
    ElementList(const ElementList& other);
    ElementList& operator=(const ElementList&) = delete;
    ~ElementList() { clear(); }

    const_iterator begin() const { return const_iterator(head_); }
    const_iterator end() const { return const_iterator(); }
    size_t size() const { return head_ ? head_->live : 0; }
    bool empty() const { return size() == 0; }
    // The first and the last node held; the list must not be empty.
    const SmartPtr<Dom::INode>& front() const { return *begin(); }
    const SmartPtr<Dom::INode>& back() const;

private:
    friend class PageElementCache;
    // Files at the back; `firstCapacity` is the first block's places (few for the lists that
    // hold one node: the page, job and document), each block after it twice the last's, up to a
    // bound.
    void push_back(Dom::INode* node, uint32_t firstCapacity = 8) {
        if (!tail_ || tail_->used == tail_->capacity)
            grow(firstCapacity);
        new (tail_->entries() + tail_->used) SmartPtr<Dom::INode>(node);
        ++tail_->used;
        ++head_->live;
    }
    // Empties the places of the nodes `leaves` picks.
    template <class Leaves> void removeIf(Leaves&& leaves) {
        for (Block* block = head_; block; block = block->next)
            for (uint32_t i = 0; i < block->used; ++i) {
                SmartPtr<Dom::INode>& entry = block->entries()[i];
                if (entry && leaves(entry.get())) {
                    entry = nullptr;
                    --head_->live;
                }
            }
        trimBack();
    }
    // Every node held, in order.
    template <class Visit> void forEach(Visit&& visit) const {
        for (Block* block = head_; block; block = block->next)
            for (uint32_t i = 0; i < block->used; ++i)
                if (Dom::INode* node = block->entries()[i].get())
                    visit(*node);
    }
    // Empties the list, showing `visit` each node held just before it lets go of it.
    template <class Visit> void clear(Visit&& visit) {
        // Taken off the list first: the nodes let go of may end trees of other lists' nodes.
        Block* block = head_;
        head_ = tail_ = nullptr;
        while (block) {
            Block* next = block->next;
            SmartPtr<Dom::INode>* entries = block->entries();
            for (uint32_t i = 0; i < block->used; ++i) {
                if (Dom::INode* node = entries[i].get())
                    visit(*node);
                entries[i].~SmartPtr();
            }
            Dom::NodeBlocks::give(block);
            block = next;
        }
    }
    void clear() {
        clear([](Dom::INode&) {});
    }
    void grow(uint32_t firstCapacity);
    // Gives back the empty places at the end of the last block, for the next nodes filed.
    void trimBack();

    Block* head_ = nullptr;
    Block* tail_ = nullptr;
};

} // namespace Qvist
