// A zip file as a Library. The archive keeps a table of its entries; an entry's content is read
// from the zip file on first use and kept, and new content lives in memory until `save`
// rewrites the zip file. A process-wide cache maps zip files to open archives.
#pragma once
#include "core/Exceptions.h"
#include "services/Library.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Qvist::Services {

class Archive : public Library {
public:
    explicit Archive(const File& file);
    ~Archive() override;

    void SetBackingFile(const File& file);
    File getFile() const;

    void load() override;
    void reload() override;
    void save() override;
    void add(const File& source, const File& root) override;
    void remove(const std::string& name) override;
    void remove(const std::wstring& name) override;
    // Removes the entry named like the folder and every entry below it.
    void remove(const File& folder);
    void extract(const File& folder, const std::string& name) override;
    void extract(const File& folder, const std::wstring& name) override;
    void extract(const File& folder) override;
    SmartPtr<BackingStore> read(const std::string& name) override;
    SmartPtr<BackingStore> read(const std::wstring& name) override;
    void write(const std::string& name, SmartPtr<BackingStore> data) override;
    void write(const std::wstring& name, SmartPtr<BackingStore> data) override;
    bool exists(const std::string& name) override;
    bool exists(const std::wstring& name) override;
    std::list<std::string> getEntries() const override;

    // Limits on one entry: its inflated size, and its ratio of inflated to stored bytes (checked
    // for entries above kRatioFloor bytes; 0 checks no ratio). An entry beyond them is refused
    // with ArchiveError before any of its bytes are written.
    static constexpr uint64_t kDefaultMaxEntrySize = 256ull << 20;
    static constexpr uint32_t kDefaultMaxRatio = 1000;
    static constexpr uint64_t kRatioFloor = 1ull << 20;
    void setEntryLimits(uint64_t maxInflatedSize, uint32_t maxRatio);

    // Refuses a loaded archive with ArchiveError when its central directory lists more than
    // `maxEntries` entries or declares more than `maxInflatedBytes` inflated bytes over all of
    // them; read before any entry is, so a caller can budget a whole extraction. (Each entry's
    // copy stops at its declared size.)
    void checkTotals(size_t maxEntries, uint64_t maxInflatedBytes) const;
    // The inflated size the central directory declares for an entry of the zip file (its copy
    // stops there); ArchiveError for an entry the zip file does not hold.
    uint64_t declaredSize(const std::string& name) const;
    // The CRC-32 of the inflated bytes that the central directory declares for the entry;
    // ArchiveError as above.
    uint32_t declaredCrc(const std::string& name) const;

    // The process-wide cache of open archives, keyed by the zip file's path (exact text).
    static bool cacheArchive(File file, SmartPtr<Library> archive);
    static bool uncacheArchive(File file);
    static SmartPtr<Library> getArchive(File file);

private:
    struct Entry;
    // The open zip reader, its file functions and the entry table; the zip library's types stay
    // in Archive.cpp.
    struct Contents;

    void close();
    void list();
    void readAll();
    Entry& find(const std::string& name);
    // Opens the entry for reading; `raw` opens its stored bytes as they are (no CRC check).
    void openEntry(const Entry& entry, bool raw = false);
    void checkLimits(const std::string& name, const Entry& entry) const;
    // Opens the entry and copies it to `sink` in bounded pieces, checking limits, size and CRC;
    // every failure is an ArchiveError.
    template <class Sink> void copyEntry(const std::string& name, const Entry& entry, Sink&& sink);
    // An entry of a zip file held in memory, read from the file's bytes rather than through the
    // zip reader: stored bytes are written to a store of their size at once, deflated ones
    // inflated in one call up to the declared size and written so; size and CRC are checked as
    // copyEntry checks them. Null where the reader is needed (another method, encryption, stored
    // sizes that differ, a larger entry, a zip file read from disk, data beyond the file's end).
    SmartPtr<BackingStore> readInPlace(const std::string& name, const Entry& entry);
    // The checked bytes of such an entry (the declared size of them): the stored bytes in the
    // file's copy, or the inflated ones in the archive's kept buffer (valid until the next entry
    // is read). Null, or ArchiveError, as above; a stored entry is taken up to `maxStored` bytes,
    // a deflated one up to 4 MiB.
    const unsigned char* bytesInPlace(const std::string& name, const Entry& entry, uint64_t maxStored);
    // The archive's one buffer for copying entry data, made on first use and kept; it holds
    // a piece of at most COPY_PIECE bytes, fewer for an entry that declares fewer.
    std::vector<char>& copyBuffer(uint64_t declared);

    File file_;
    std::unique_ptr<Contents> contents_;
    bool loaded_ = false;
    uint64_t maxInflatedSize_ = kDefaultMaxEntrySize;
    uint32_t maxRatio_ = kDefaultMaxRatio;
    std::vector<char> copyBuffer_;
};

} // namespace Qvist::Services
