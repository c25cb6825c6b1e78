#include "dom/NodeArena.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Qvist::Dom {

NodeArena* NodeArena::create() {
    return new NodeArena();
}

NodeArena::~NodeArena() {
    for (char* block : blocks_)
        std::free(block);
}

void NodeArena::retire(void* p, size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(p, size);
#else
    (void)p;
    (void)size;
#endif
}

void* NodeArena::allocate(size_t size) {
    constexpr size_t align = alignof(std::max_align_t);
    size = (size + align - 1) & ~(align - 1);
    std::lock_guard<std::mutex> guard(lock_);
    if (static_cast<size_t>(end_ - next_) < size) {
        // Blocks grow with the document, so a small tree stays small and a large one
        // takes few blocks; an allocation larger than a block gets one of its own.
        size_t want = size > blockSize_ ? size : blockSize_;
        char* block = static_cast<char*>(std::calloc(1, want));
        if (!block)
            throw std::bad_alloc();
        blocks_.push_back(block);
        if (blockSize_ < kLargestBlock)
            blockSize_ *= 2;
        if (want > size || next_ == nullptr) {
            next_ = block;
            end_ = block + want;
        } else {
            return block; // the current block still has room for later small pieces
        }
    }
    void* p = next_;
    next_ += size;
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
