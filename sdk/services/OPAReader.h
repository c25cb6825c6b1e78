// Reads a job archive back as a stream of events to an OPAProcessor: scope boundaries, the
// properties of each scope and each page's node tree rebuilt with its resources. It reads the
// current form (records, directory, trailer) and the two older forms with a leading header.
//
// Archives come from held pages and from files on disk, so every count, offset and length is
// checked against the archive before it is used: a damaged archive makes `read` fail, and
// nothing reads past a part or allocates more than a part can hold.
#pragma once
#include "core/BackingStore.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "services/OPADirEntry.h"
#include "services/OPAProcessor.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Qvist {

class Resource;

namespace Services {

class OPAReader : public virtual RefCount {
public:
    // The longest part name any form may hold.
    static constexpr uint32_t kMaxNameLength = 1024;
    // zlib never expands a stream by more than about 1,032 times its size: a part that says
    // it does is damaged.
    static constexpr uint64_t kMaxExpansionRatio = 1032;
    // No part is expanded beyond this.
    static constexpr uint32_t kMaxExpandedSize = 512u << 20;
    // A page's part rebuilds at most this many nodes (the rendering stand-in's page reader has
    // the same bound): a few hundred KB of compressed part can otherwise grow to millions.
    static constexpr size_t kMaxPageNodes = 1000000;
    // The bytes one read may take from its parts, each part counted every time it is read: any
    // number of pages may name one part, so the per-part bound alone does not bound a read.
    static constexpr uint64_t kMaxBytesPerRead = 1ull << 30;

    // `bytesPerRead` is the read's budget; kMaxBytesPerRead unless a caller bounds it tighter.
    explicit OPAReader(uint64_t bytesPerRead = kMaxBytesPerRead);
    ~OPAReader() override;

    // Reads the whole archive and delivers its events before returning. False when the archive
    // is in no known form or is damaged: a count, offset or length outside the archive, no "/"
    // part, a part the structure names that is missing, cannot be expanded or is not
    // well-formed, a page of more than kMaxPageNodes nodes, or parts past the read's budget. Events delivered
    // before the damage was found stay delivered; none follow. The archive must not change while the reader
    // or the nodes it rebuilt are alive: parts and resource data are windows onto it.
    bool read(SmartPtr<BackingStore> archive, OPAProcessor* processor);

    // The resource stored in the named part, rebuilt on first use and shared by every later
    // use within one read; null when there is no such part or it holds no resource.
    SmartPtr<Resource> readResource(const std::string& name);

    // What a part's bytes are, ready to read from their start. OverBudget: the part would take
    // the read past its budget, and is not expanded.
    enum class PartState { Ready, Missing, Damaged, OverBudget };
    PartState readPart(const std::string& name, SmartPtr<BackingStore>& data);
    // readPart for a part read once and at once, such as a page: its bytes whole in memory
    // (the archive's own for a stored part when the archive lies whole in memory, a compressed
    // one expanded into a buffer of the reader's), valid until the next such call; otherwise
    // `bytes` is empty with no data and the part is read from `data`.
    PartState readPart(const std::string& name, SmartPtr<BackingStore>& data, std::string_view& bytes);
    // The bytes readPart has taken from the parts during the current (or last) read.
    uint64_t bytesRead() const { return bytesRead_; }
    // Logs, as a warning, a limit that makes the current read fail.
    static void logDamage(const std::string& what);

private:
    bool readDirectory(SmartPtr<BackingStore> archive);
    bool isLegacyHeader(SmartPtr<BackingStore> archive);
    bool readHeader(SmartPtr<BackingStore> archive);
    bool readLegacyHeader(SmartPtr<BackingStore> archive);
    void readEntries(SmartPtr<BackingStore> archive);
    // Tests a part against the archive: its name, how it is stored and where its data lies.
    bool isSound(const OPADirEntry& entry, uint64_t archiveSize) const;
    void insert(const OPADirEntry& entry);
    // The named part's entry, its bytes counted against the read's budget; null, with `state`
    // saying why, when it is missing or past the budget.
    const OPADirEntry* admit(const std::string& name, PartState& state);

    bool isLegacyResource(SmartPtr<BackingStore> data);
    SmartPtr<Resource> reconstructWideResource(SmartPtr<BackingStore> data);
    SmartPtr<Resource> reconstructCodedResource(SmartPtr<BackingStore> data);
    static std::string kindForCode(uint32_t code, const std::string& id);
    SmartPtr<Resource> decodeResource(const std::string& name, SmartPtr<BackingStore> data);

    SmartPtr<BackingStore> archive_; // of the current read
    std::string expanded_;           // the last compressed part read at once
    std::map<std::string, OPADirEntry> directory_;
    std::map<std::string, SmartPtr<Resource>> resources_;
    bool wideResources_ = false;
    uint64_t bytesPerRead_;
    uint64_t bytesRead_ = 0; // by readPart during the current read
};

} // namespace Services
} // namespace Qvist
