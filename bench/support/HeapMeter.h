// Counts the heap a program holds, so a benchmark can print what a structure costs in
// memory. Every allocation goes through malloc in the end (operator new, the framework's
// process heap, expat), so the C allocation functions are wrapped here around the C
// library's own: include this header in one source file of a program only.
#pragma once
#include <malloc.h>

#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace QvBench {

class HeapMeter {
public:
    // Starts counting from zero; the peak is the most held at once since. Blocks that were
    // taken before the start and given back while counting make the figures a little low,
    // never high.
    static void start() {
        live_ = 0;
        peak_ = 0;
        on_ = true;
    }
    static void stop() { on_ = false; }
    static long long live() { return live_; }
    static long long peak() { return peak_; }

    // Each block costs what the allocator reserves for it: its usable size and its header.
    static void* added(void* p) {
        if (on_ && p) {
            live_ += cost(p);
            if (live_ > peak_)
                peak_ = live_;
        }
        return p;
    }
    static void removed(void* p) {
        if (on_ && p)
            live_ -= cost(p);
    }

private:
    static long long cost(void* p) { return static_cast<long long>(malloc_usable_size(p) + sizeof(size_t)); }

    static inline bool on_ = false;
    static inline long long live_ = 0;
    static inline long long peak_ = 0;
};

} // namespace QvBench

extern "C" {
void* malloc(size_t size) {
    return QvBench::HeapMeter::added(__libc_malloc(size));
}
void* calloc(size_t count, size_t size) {
    return QvBench::HeapMeter::added(__libc_calloc(count, size));
}
void* realloc(void* block, size_t size) {
    QvBench::HeapMeter::removed(block);
    void* p = __libc_realloc(block, size);
    if (!p && size > 0)
        QvBench::HeapMeter::added(block); // the old block is still held
    return QvBench::HeapMeter::added(p);
}
void* memalign(size_t alignment, size_t size) {
    return QvBench::HeapMeter::added(__libc_memalign(alignment, size));
}
void* aligned_alloc(size_t alignment, size_t size) {
    return QvBench::HeapMeter::added(__libc_memalign(alignment, size));
}
int posix_memalign(void** out, size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = QvBench::HeapMeter::added(p);
    return 0;
}
void free(void* block) {
    QvBench::HeapMeter::removed(block);
    __libc_free(block);
}
}
