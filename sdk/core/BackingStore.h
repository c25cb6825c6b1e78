// The byte stream every part of the system passes around: a memory cache holding a window
// of the content in front of an optional store, under one process-wide memory budget.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "core/Store.h"

#include <cstddef>
#include <cstdint>

namespace Qvist {

class File;

class BackingStore : public RefCount {
public:
    // Allocates a cache of cacheSize bytes within the budget; when a positive size cannot be
    // had, the stream starts spilled over a temporary store.
    explicit BackingStore(int cacheSize = 0, SmartPtr<Store> store = nullptr);
    ~BackingStore() override;
    BackingStore(const BackingStore&) = delete;
    BackingStore& operator=(const BackingStore&) = delete;

    size_t read(char* data, size_t len);
    // The byte at the position (0 to 255), or -1 at or beyond the end.
    int read();
    size_t write(const char* data, size_t len);
    void write(char c);

    // Positions past 2 GiB are refused with a Qvist::Exception; a position before the start
    // moves to the start. A seek never changes the size.
    void seekStart(size_t pos);
    void seekEnd(size_t back);
    void seekCurrent(int64_t delta);
    size_t tell() const;
    size_t size() const;
    size_t memorySize() const { return m_cacheUsed; }

    size_t reserve(size_t n);
    // Makes the cache n bytes ((size_t)-1: the size). A memory-only stream is truncated or
    // extended with zero bytes to n; a stream with a store keeps its content and size.
    size_t resizeCache(size_t n);
    bool shrinkCache();
    char* getBuffer();
    char* getBuffer(size_t* size);
    // The whole content, when it lies in the cache from its first byte, without moving the
    // position; null otherwise.
    const char* contiguousBytes(size_t* size) const;
    size_t readFrom(SmartPtr<BackingStore> source, int count);
    // Inserts a file's bytes at the position; the position is unchanged.
    bool load(const File& file);
    // Writes the whole content to a file; false when a write or the close failed.
    bool save(const File& file);
    void clear();

    // Offers the stream for spilling (now false, while the budget lasts) or spills it.
    void deflate(bool now, SmartPtr<Store> store);
    // Brings the content back into a cache, spilling offered streams when memory is short.
    void inflate();

    static int getGlobalPerfMemAvail();
    static bool isLowResource();
    static bool isLowResource(size_t n);

private:
    bool doGlobalReAlloc(int newSize, bool force);
    void doGlobalRelease(int amount);
    void applyMinimumCache();
    void loadBuffer(size_t start);
    void flushCache(bool force);

    bool hasStore() const;
    void ensureStore();
    void moveWindow(size_t start);
    void fillWindow();
    void seekStoreForWrite(size_t pos);
    void commitCacheWrite();
    size_t readDirect(char* data, size_t len);
    size_t readCached(char* data, size_t len);
    size_t writeCached(const char* data, size_t len);
    void deflateLocked(bool now, SmartPtr<Store> store);
    // The window never reaches past the cache that holds it.
    void checkWindow() const;

    bool m_cached = true;
    char* m_cache = nullptr;
    size_t m_cacheCapacity = 0;
    size_t m_cacheUsed = 0;
    size_t m_cachePos = 0;
    size_t m_cacheStart = 0;
    bool m_dirty = false;
    size_t m_size = 0;
    SmartPtr<Store> m_store;
};

} // namespace Qvist
