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
// every block goes straight back to the heap.
struct Store {
    Header* heads[kClasses + 1];
    size_t bytes, blocks;
    bool registered, ended;
};
thread_local Store kept{};

void freeBlock(Header* header) noexcept {
    std::free(header);
}

struct Reaper {
    ~Reaper() {
        Store& k = kept;
        for (size_t c = 1; c <= kClasses; ++c) {
            while (Header* h = k.heads[c]) {
                k.heads[c] = h->next;
                unpoisonMemory(h + 1, c * kGrain);
                freeBlock(h);
            }
        }
        k.bytes = 0;
        k.blocks = 0;
        k.ended = true;
    }
};

void registerReaper() {
    static thread_local Reaper reaper;
    (void)reaper;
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
    --k.blocks;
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
    const size_t bytes = sizeClass * kGrain;
    if (sizeClass == 0 || k.ended || k.bytes + bytes > kBytesKept) {
        freeBlock(header);
        return;
    }
    header->next = k.heads[sizeClass];
    k.heads[sizeClass] = header;
    k.bytes += bytes;
    ++k.blocks;
    poisonMemory(block, bytes);
    // Registered last, so that the thread's store is looked up once a block.
    if (!k.registered) {
        k.registered = true;
        registerReaper();
    }
}

Kept keptByThisThread() noexcept {
    const Store& k = kept;
    return {k.blocks, k.bytes + k.blocks * sizeof(Header)};
}

} // namespace Qvist::Dom::NodeBlocks
