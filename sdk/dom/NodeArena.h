// The memory and the names of the nodes of one document. Nodes, their attribute tables and
// their names are carved out of large blocks, which go back together when the last node
// that uses them is gone: building a document makes few allocations and dropping it
// makes fewer. A name is kept once however many nodes carry it.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Qvist::Dom {

class NodeArena {
public:
    // A new arena, with one reference held by the caller.
    static NodeArena* create();
    // A new arena for a copy of a tree, its first block of `firstBlock` bytes (so a copy whose
    // size is known takes one block); a node in it takes the shared names first, as a node of
    // no document does, and keeps only the others.
    static NodeArena* createForCopy(size_t firstBlock);
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // `n` references taken or dropped in one step.
    void addRef(int n = 1) noexcept { count_.fetch_add(n, std::memory_order_relaxed); }
    void release(int n = 1) noexcept {
        if (count_.fetch_sub(n, std::memory_order_acq_rel) == n)
            delete this;
    }

    // Zero-filled memory aligned for any object, held until the arena goes.
    void* allocate(size_t size);
    // The same without the arena's lock, for an arena that no other thread can reach yet (a
    // copy still being made).
    void* allocateAlone(size_t size) { return allocateAlone(size, 0); }
    // The same with its last `unfilled` bytes left as they are, for a part its owner fills at once.
    void* allocateAlone(size_t size, size_t unfilled);
    // Marks the memory of an object that is gone: under the address sanitizer any later use
    // of it is reported, as for memory handed back to the heap.
    static void retire(void* p, size_t size);
    // The arena's one copy of `name`, valid as long as the arena.
    const std::string& intern(std::string_view name);
    // Whether its nodes take shared names before the arena's own (an arena of a copy).
    bool takesSharedNames() const { return takesSharedNames_; }

    // The names of nodes that belong to no document, kept for the life of the process: the
    // few names programs build their trees from. It takes a bounded number of names, so
    // names that come from outside never make it grow without end; past that, null.
    static const std::string* internShared(std::string_view name);

private:
    NodeArena() = default;
    ~NodeArena();
    // internShared without the thread's recent names.
    static const std::string* lookUpShared(std::string_view name);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };

    struct Block {
        char* start;
        size_t size;
    };
    class SpareBlocks;

    std::atomic<int> count_{1};
    std::mutex lock_; // nodes of one document may be changed from several threads
    std::vector<Block> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    size_t blockSize_ = kFirstBlock;
    bool takesSharedNames_ = false;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;

    static constexpr size_t kFirstBlock = 256;
    static constexpr size_t kSharedNames = 4096;
    static constexpr size_t kRecentNames = 64;
    static constexpr size_t kLargestBlock = 256 * 1024;
};

// A reference to an arena, taken and dropped with the holder.
class NodeArenaRef {
public:
    explicit NodeArenaRef(NodeArena* arena) : arena_(arena) {}
    NodeArenaRef(const NodeArenaRef&) = delete;
    NodeArenaRef& operator=(const NodeArenaRef&) = delete;
    ~NodeArenaRef() {
        if (arena_)
            arena_->release();
    }
    NodeArena& operator*() const { return *arena_; }
    NodeArena* operator->() const { return arena_; }

private:
    NodeArena* arena_;
};

} // namespace Qvist::Dom
