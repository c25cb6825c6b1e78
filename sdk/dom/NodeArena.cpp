#include "dom/NodeArena.h"

#include "dom/MemoryPoison.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Qvist::Dom {

// The blocks of arenas that are gone, kept for the arenas made next, up to a bound: a copy made
// and dropped page after page takes the same memory again instead of the heap's large blocks.
class NodeArena::SpareBlocks {
public:
    static SpareBlocks& instance() {
        static SpareBlocks* const spares = new SpareBlocks(); // never destroyed, as arenas may outlive statics
        return *spares;
    }

    // A block of `size` bytes at least: a spare one, else a new one.
    Block take(size_t size) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            for (size_t i = 0; i < blocks_.size(); ++i) {
                if (blocks_[i].size < size)
                    continue;
                Block block = blocks_[i];
                blocks_[i] = blocks_.back();
                blocks_.pop_back();
                bytes_ -= block.size;
                unpoisonMemory(block.start, block.size);
                return block;
            }
        }
        char* start = static_cast<char*>(std::malloc(size));
        if (!start)
            throw std::bad_alloc();
        return {start, size};
    }

    void give(Block block) {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (block.size <= kLargestSpare && bytes_ + block.size <= kSpareBytes) {
                poisonMemory(block.start, block.size);
                blocks_.push_back(block);
                bytes_ += block.size;
                return;
            }
        }
        std::free(block.start);
    }

private:
    static constexpr size_t kLargestSpare = 64 * 1024;
    static constexpr size_t kSpareBytes = 256 * 1024;

    std::mutex lock_;
    std::vector<Block> blocks_;
    size_t bytes_ = 0;
};

NodeArena* NodeArena::create() {
    return new NodeArena();
}

NodeArena* NodeArena::createForCopy(size_t firstBlock) {
    NodeArena* arena = new NodeArena();
    arena->blockSize_ = std::clamp(firstBlock, kFirstBlock, kLargestBlock);
    arena->takesSharedNames_ = true;
    return arena;
}

NodeArena::~NodeArena() {
    for (const Block& block : blocks_)
        SpareBlocks::instance().give(block);
}

void NodeArena::retire(void* p, size_t size) {
    poisonMemory(p, size);
}

void* NodeArena::allocate(size_t size) {
    std::lock_guard<std::mutex> guard(lock_);
    return allocateAlone(size);
}

void* NodeArena::allocateAlone(size_t size, size_t unfilled) {
    constexpr size_t align = alignof(std::max_align_t);
    const size_t filled = size - unfilled;
    size = (size + align - 1) & ~(align - 1);
    if (static_cast<size_t>(end_ - next_) < size) {
        // Blocks grow with the document, so a small tree stays small and a large one
        // takes few blocks; an allocation larger than a block gets one of its own.
        const Block block = SpareBlocks::instance().take(size > blockSize_ ? size : blockSize_);
        blocks_.push_back(block);
        if (blockSize_ < kLargestBlock)
            blockSize_ *= 2;
        if (block.size > size || next_ == nullptr) {
            next_ = block.start;
            end_ = block.start + block.size;
        } else {
            // The current block still has room for later small pieces.
            std::memset(block.start, 0, filled);
            return block.start;
        }
    }
    void* p = next_;
    next_ += size;
    std::memset(p, 0, filled);
    return p;
}

const std::string* NodeArena::internShared(std::string_view name) {
    // The names this thread found last, looked at before the shared set and its lock: the
    // nodes of a page carry a few names over and over. Each name has one place, picked from
    // its length and its ends, so a look-up compares one name. Shared names last as long as
    // the process.
    thread_local const std::string* recent[kRecentNames] = {};
    const size_t slot = name.empty() ? 0
                                     : (name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 +
                                        static_cast<unsigned char>(name.back())) %
                                           kRecentNames;
    const std::string*& known = recent[slot];
    if (known && std::string_view(*known) == name)
        return known;
    const std::string* found = lookUpShared(name);
    if (found)
        known = found;
    return found;
}

const std::string* NodeArena::lookUpShared(std::string_view name) {
    static NodeArena* const shared = create(); // never released: nodes may outlive static destruction
    std::lock_guard<std::mutex> guard(shared->lock_);
    auto it = shared->names_.find(name);
    if (it != shared->names_.end())
        return &*it;
    if (shared->names_.size() >= kSharedNames)
        return nullptr;
    return &*shared->names_.emplace(name).first;
}

const std::string& NodeArena::intern(std::string_view name) {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = names_.find(name);
    if (it == names_.end())
        it = names_.emplace(name).first;
    return *it;
}

} // namespace Qvist::Dom
