#include "dom/NodeBlocks.h"

#include "dom/MemoryPoison.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace Qvist::Dom::NodeBlocks {

namespace {

// Each block starts with its header: the size class it belongs to (0 for a block of the heap
// alone) and, while kept, the next kept block of its class.
struct alignas(16) Header {
    uint32_t sizeClass;
    Header* next;
};
static_assert(sizeof(Header) == 16);

constexpr size_t kGrain = 16;
constexpr size_t kClasses = 32; // blocks of up to 512 bytes are kept
constexpr size_t kBytesKept = 128 * 1024;

// The thread's kept blocks. Plain thread data, so that each use needs no set-up; the first
// block kept registers the clean-up that gives them back when the thread ends, after which
// every block goes straight back to the heap. The room it may fill is none until then and none
// again once the clean-up has run, so that a block given back needs one test of the room alone.
// Every block taken and given back reads it: the initial-exec model finds it at a fixed offset
// from the thread pointer instead of through a look-up call.
struct Store {
    Header* heads[kClasses + 1];
    size_t bytes, room;
    bool registered;
};
[[gnu::tls_model("initial-exec")]] thread_local Store kept{};

void freeBlock(Header* header) noexcept {
    std::free(header);
}

struct Reaper {
    ~Reaper() {
        Store& k = kept;
        k.room = 0;
        for (size_t c = 1; c <= kClasses; ++c) {
            while (Header* h = k.heads[c]) {
                k.heads[c] = h->next;
                unpoisonMemory(h + 1, c * kGrain);
                freeBlock(h);
            }
        }
        k.bytes = 0;
    }
};

void keep(Store& k, Header* header, size_t sizeClass) noexcept {
    header->next = k.heads[sizeClass];
    k.heads[sizeClass] = header;
    k.bytes += sizeClass * kGrain;
    poisonMemory(header + 1, sizeClass * kGrain);
}

// A block the store has no room for: the thread's first kept block registers the clean-up and
// opens the room; past the bound, and once the thread's blocks are gone, it goes to the heap.
[[gnu::noinline]] void keepOrFree(Store& k, Header* header, size_t sizeClass) noexcept {
    if (sizeClass != 0 && !k.registered) {
        k.registered = true;
        static thread_local Reaper reaper;
        (void)reaper;
        k.room = kBytesKept;
        keep(k, header, sizeClass);
        return;
    }
    freeBlock(header);
}

// A block straight from the heap; only node blocks free it.
void* fresh(size_t bytes, uint32_t sizeClass, bool zeroed) {
    const size_t total = sizeof(Header) + bytes;
    auto* header = static_cast<Header*>(zeroed ? std::calloc(1, total) : std::malloc(total));
    if (!header)
        throw std::bad_alloc();
    header->sizeClass = sizeClass;
    return header + 1;
}

} // namespace

void* take(size_t size, bool zeroed) {
    const size_t sizeClass = size ? (size + kGrain - 1) / kGrain : 1;
    if (sizeClass > kClasses) {
        if (size > size_t(-1) / 2)
            throw std::bad_alloc();
        return fresh(size, 0, zeroed);
    }
    Store& k = kept;
    Header* header = k.heads[sizeClass];
    if (!header)
        return fresh(sizeClass * kGrain, static_cast<uint32_t>(sizeClass), zeroed);
    k.heads[sizeClass] = header->next;
    header->next = nullptr;
    k.bytes -= sizeClass * kGrain;
    void* block = header + 1;
    unpoisonMemory(block, sizeClass * kGrain);
    if (zeroed)
        std::memset(block, 0, size);
    return block;
}

void give(void* block) noexcept {
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    const size_t sizeClass = header->sizeClass;
    Store& k = kept;
    if (sizeClass != 0 && k.bytes + sizeClass * kGrain <= k.room)
        keep(k, header, sizeClass);
    else
        keepOrFree(k, header, sizeClass);
}

// Counted by walking the kept lists, so that taking and giving back count bytes alone.
Kept keptByThisThread() noexcept {
    const Store& k = kept;
    size_t blocks = 0;
    for (size_t c = 1; c <= kClasses; ++c)
        for (const Header* h = k.heads[c]; h; h = h->next)
            ++blocks;
    return {blocks, k.bytes + blocks * sizeof(Header)};
}

} // namespace Qvist::Dom::NodeBlocks
