/*
 * Opens a job archive in one of three layouts and replays it to a processor. The layouts are a
 * directory at the end, found through a trailer, and a header at the front with either 32-bit or
 * 64-bit fields. Whichever fits fills directory_, whose entries become windows onto the archive;
 * the part "/" then goes to RootParser together with this reader. Parts are fetched through admit,
 * which charges them to one byte budget per read. Resources are decoded from parts on demand and
 * cached until the read ends.
 */
#include "services/OPAReader.h"

#include "core/Exception.h"
#include "core/LittleEndian.h"
#include "core/SharedBackingStoreStore.h"
#include "resources/Resource.h"
#include "resources/ResourceKinds.h"
#include "services/RootParser.h"
#include "services/logger/Logger.h"

#include <cstring>
#include <exception>
#include <limits>

namespace Qvist::Services {
namespace {

// Starts both front-header layouts, so it does not tell the 32-bit one from the 64-bit one.
const char kLegacyMagic[4] = {0x1B, 'O', 'P', 'A'};
constexpr uint32_t kRecordHeaderSize = 20; // tag, compressed, storedSize, fullSize, name length
constexpr uint32_t kWideResourceMagic = 0xC0FFEE;
// Four 64-bit fields: the magic number, the kind's length or code, the data length and the id
// length.
constexpr size_t kWideResourceHeaderSize = 32;

// Reads a store from a position on; every read fails once one would pass the end, and no
// text is sized before the store is known to hold it.
class Cursor {
public:
    explicit Cursor(const SmartPtr<BackingStore>& store, size_t at = 0)
        : store_(*store), size_(store->size()) {
        seek(at);
    }

    bool seek(uint64_t at) {
        // The end itself is a valid position, from which only empty reads succeed. A failed cursor
        // stays failed, even after a seek to a good position.
        if (at > size_)
            return ok_ = false;
        store_.seekStart(static_cast<size_t>(at));
        at_ = at;
        return ok_;
    }
    bool u32(uint32_t& value) {
        uint8_t bytes[4];
        if (!take(bytes, sizeof bytes))
            return false;
        value = LittleEndian::loadU32(bytes);
        return true;
    }
    bool u64(uint64_t& value) {
        uint8_t bytes[8];
        if (!take(bytes, sizeof bytes))
            return false;
        value = LittleEndian::loadU64(bytes);
        return true;
    }
    bool text(uint64_t length, std::string& value) {
        // The length is compared with what is left, not added to the position, so a huge 64-bit
        // length cannot wrap around.
        if (!ok_ || length > size_ - at_)
            return ok_ = false;
        value.assign(static_cast<size_t>(length), '\0');
        return take(value.data(), value.size());
    }
    bool tag(const char (&expected)[5]) {
        char bytes[4];
        // A different tag gives false but does not fail the cursor; a short read does both.
        return take(bytes, sizeof bytes) && std::memcmp(bytes, expected, 4) == 0;
    }
    uint64_t left() const { return ok_ ? size_ - at_ : 0; }

private:
    bool take(void* into, size_t n) {
        if (!ok_ || n > size_ - at_ || store_.read(static_cast<char*>(into), n) != n)
            return ok_ = false;
        at_ += n;
        return true;
    }

    // Reads go on from the store's own position without seeking first, so two cursors over one
    // store must not take turns. The store has to outlive the cursor.
    BackingStore& store_;
    uint64_t size_;
    // Stays at or below size_, which keeps size_ - at_ from wrapping.
    uint64_t at_ = 0;
    // Once false it stays false, so callers may chain reads and test the outcome once.
    bool ok_ = true;
};

bool hasLegacyMagic(const SmartPtr<BackingStore>& archive) {
    Cursor in(archive);
    std::string magic;
    return in.text(4, magic) && std::memcmp(magic.data(), kLegacyMagic, 4) == 0;
}

// A 64-bit size of the wide forms, of which only values that fit in 32 bits are meaningful.
bool low32(uint64_t wide, uint32_t& value) {
    if (wide > std::numeric_limits<uint32_t>::max())
        return false;
    value = static_cast<uint32_t>(wide);
    return true;
}

uint64_t storedLength(const OPADirEntry& entry) {
    // A part that is not compressed goes by its full size; its storedSize is not consulted.
    return entry.compressed ? entry.storedSize : entry.fullSize;
}

// The kind texts of the serialised resource form: a part whose header names one of these is
// in the current form, as is one of a kind added to the resource reader.
bool isKindText(const std::string& kind) {
    static const char* const kKinds[] = {"node", "jpg",      "png",      "raw",   "tiff",
                                         "wdp",  "opentype", "truetype", "type1", "colorprofile"};
    for (const char* k : kKinds)
        if (kind == k)
            return true;
    return ResourceKinds::has(kind);
}

// A stream that reads a range of another without copying it.
SmartPtr<BackingStore> windowOf(const SmartPtr<BackingStore>& store, size_t offset, size_t length) {
    SmartPtr<BackingStore> window(new BackingStore(0));
    window->deflate(true, SmartPtr<Store>(new SharedBackingStoreStore(store, offset, length)));
    return window;
}

void logWarning(const std::string& text) {
    SmartPtr<Logger> logger = Logger::getInstance2(false);
    // The text is passed as an argument and not as the format, so a percent sign in a part's name
    // prints as it is.
    if (logger && (logger->getLogLevel() & Logger::kWarning))
        logger->printf(Logger::kWarning, "OPAReader: %s\n", text.c_str());
}

void logDecodeFailure(const std::string& name, const char* why) {
    logWarning("resource part \"" + name + "\" gives no resource: " + why);
}

} // namespace

void OPAReader::logDamage(const std::string& what) {
    logWarning(what);
}

OPAReader::OPAReader(uint64_t bytesPerRead) : bytesPerRead_(bytesPerRead) {}
OPAReader::~OPAReader() = default;

bool OPAReader::read(SmartPtr<BackingStore> archive, OPAProcessor* processor) {
    // Everything left from an earlier read is dropped first, so one reader can read several
    // archives in turn.
    directory_.clear();
    resources_.clear();
    wideResources_ = false;
    bytesRead_ = 0;
    archive_ = archive;
    if (!archive)
        return false;
    // The order matters: the trailer is the most specific sign, and the 64-bit header has to be
    // ruled out before readHeader takes the fields as 32-bit. A failed readDirectory leaves
    // directory_ empty for the next attempt.
    if (readDirectory(archive)) {
        readEntries(archive);
    } else if (isLegacyHeader(archive)) {
        if (!readLegacyHeader(archive))
            return false;
        wideResources_ = true;
        readEntries(archive);
    } else if (readHeader(archive)) {
        readEntries(archive);
    } else {
        return false;
    }

    SmartPtr<BackingStore> structure;
    if (readPart("/", structure) != PartState::Ready)
        return false;
    OPAProcessor none;
    // A null processor is replaced by one that ignores every event, so the structure is still
    // parsed and its result returned.
    RootParser parser(this, processor ? processor : &none);
    const bool ok = parser.read(structure);
    resources_.clear();
    // Assigning a new string releases the memory, which clear() need not do.
    expanded_ = std::string();
    return ok;
}

bool OPAReader::isSound(const OPADirEntry& entry, uint64_t archiveSize) const {
    if (entry.name.empty() || entry.name.size() > kMaxNameLength)
        return false;
    if (entry.compressed > 1)
        return false;
    // Limits what a small compressed part may claim to expand to, before any memory is sized by
    // fullSize.
    if (entry.compressed &&
        (entry.storedSize > entry.fullSize || entry.fullSize > entry.storedSize * kMaxExpansionRatio ||
         entry.fullSize > kMaxExpandedSize))
        return false;
    // Added in 64 bits: offset 0xFFFFFFF0 and length 0x20 make 0x100000010, where 32 bits would
    // wrap to 0x10 and pass.
    return uint64_t(entry.offset) + storedLength(entry) <= archiveSize;
}

void OPAReader::insert(const OPADirEntry& entry) {
    directory_.emplace(entry.name, entry); // the first part of a name wins
}

bool OPAReader::readDirectory(SmartPtr<BackingStore> archive) {
    const uint64_t size = archive->size();
    // The smallest archive of this layout is an empty directory of 8 bytes and the trailer of 8.
    if (size < 16)
        return false;
    Cursor in(archive, static_cast<size_t>(size - 8));
    uint32_t directoryAt = 0, count = 0;
    // The directory's own tag and count must fit before the trailer; the subtraction in the count
    // check below relies on it.
    if (!in.tag("OPAH") || !in.u32(directoryAt) || uint64_t(directoryAt) + 8 > size - 8)
        return false;
    const uint64_t directoryEnd = size - 8;
    in.seek(directoryAt);
    if (!in.tag("OPAI") || !in.u32(count))
        return false;
    // Each part takes at least 21 bytes of the directory.
    if (count > (directoryEnd - directoryAt - 8) / (kRecordHeaderSize + 1))
        return false;
    std::map<std::string, OPADirEntry> parts;
    for (uint32_t i = 0; i < count; ++i) {
        OPADirEntry entry;
        uint32_t recordAt = 0, nameLength = 0;
        if (!in.u32(entry.compressed) || !in.u32(entry.storedSize) || !in.u32(entry.fullSize) ||
            !in.u32(recordAt) || !in.u32(nameLength) || nameLength == 0 || nameLength > kMaxNameLength ||
            !in.text(nameLength, entry.name))
            return false;
        // A record at 100 with a name of 5 bytes has its data at 125. Should this 32-bit sum wrap,
        // the 64-bit sum below is past directoryAt and the record is refused.
        entry.offset = recordAt + kRecordHeaderSize + nameLength;
        // Records lie before the directory, each starting with its tag.
        if (uint64_t(recordAt) + kRecordHeaderSize + nameLength + storedLength(entry) > directoryAt ||
            !isSound(entry, directoryAt))
            return false;
        parts.emplace(entry.name, entry);
    }
    if (in.left() != 8) // the directory ends where the trailer begins
        return false;
    // The record tags are checked only after the directory has been read through, because each of
    // these cursors moves the archive's position, which the first cursor reads from.
    for (const auto& [name, entry] : parts) {
        Cursor record(archive, entry.offset - kRecordHeaderSize - entry.name.size());
        if (!record.tag("OPAF"))
            return false;
    }
    // Taken over only now that every check has passed.
    directory_ = std::move(parts);
    return true;
}

// Tells the two front headers apart by trying the 32-bit layout: true means that it does not fit
// and the 64-bit one is to be tried.
bool OPAReader::isLegacyHeader(SmartPtr<BackingStore> archive) {
    if (!hasLegacyMagic(archive))
        return false;
    const uint64_t size = archive->size();
    Cursor in(archive, 4);
    uint32_t count = 0;
    if (!in.u32(count) || count == 0)
        return true;
    for (uint32_t i = 0; i < count; ++i) {
        OPADirEntry entry;
        uint32_t nameLength = 0;
        // A 64-bit count of 3, read as 32-bit fields, gives the count 3 and then a name length of
        // 0 from its upper half, which no 32-bit header has.
        if (!in.u32(nameLength) || nameLength == 0 || nameLength > kMaxNameLength ||
            !in.text(nameLength, entry.name) || !in.u32(entry.offset) || !in.u32(entry.compressed) ||
            !in.u32(entry.storedSize) || !in.u32(entry.fullSize))
            return true;
        // The expansion limits are left to isSound in readHeader: a 32-bit archive that breaks
        // them is refused there and not mistaken for a 64-bit one.
        if (entry.compressed > 1 || entry.storedSize > entry.fullSize ||
            uint64_t(entry.offset) + storedLength(entry) > size)
            return true;
    }
    return false;
}

bool OPAReader::readHeader(SmartPtr<BackingStore> archive) {
    if (!hasLegacyMagic(archive))
        return false;
    const uint64_t size = archive->size();
    Cursor in(archive, 4);
    uint32_t count = 0;
    if (!in.u32(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        OPADirEntry entry;
        uint32_t nameLength = 0;
        if (!in.u32(nameLength) || nameLength == 0 || nameLength > kMaxNameLength ||
            !in.text(nameLength, entry.name) || !in.u32(entry.offset) || !in.u32(entry.compressed) ||
            !in.u32(entry.storedSize) || !in.u32(entry.fullSize) || !isSound(entry, size)) {
            // Entries already inserted must not stay behind when a later one is refused.
            directory_.clear();
            return false;
        }
        insert(entry);
    }
    return true;
}

bool OPAReader::readLegacyHeader(SmartPtr<BackingStore> archive) {
    if (!hasLegacyMagic(archive))
        return false;
    const uint64_t size = archive->size();
    Cursor in(archive, 4);
    uint64_t count = 0;
    bool ok = in.u64(count) && count > 0;
    // An overlarge count does no harm to the loop, which stops at the first entry the archive
    // cannot supply.
    for (uint64_t i = 0; ok && i < count; ++i) {
        OPADirEntry entry;
        uint64_t nameLength = 0, offset = 0, stored = 0, full = 0;
        // The compressed flag is the one field of an entry that is 32 bits wide here; offset and
        // sizes are 64 bits and must fit in 32.
        ok = in.u64(nameLength) && nameLength > 0 && nameLength <= kMaxNameLength &&
             in.text(nameLength, entry.name) && in.u64(offset) && in.u32(entry.compressed) &&
             in.u64(stored) && in.u64(full) && low32(offset, entry.offset) &&
             low32(stored, entry.storedSize) && low32(full, entry.fullSize) &&
             entry.storedSize <= entry.fullSize && isSound(entry, size);
        if (ok)
            insert(entry);
    }
    if (!ok)
        directory_.clear();
    return ok;
}

void OPAReader::readEntries(SmartPtr<BackingStore> archive) {
    for (auto& [name, entry] : directory_) {
        // Compressed parts are windowed by their packed length and expanded only when they are
        // read.
        entry.data = windowOf(archive, entry.offset, storedLength(entry));
    }
}

// Looks a part up and charges it to the read's budget, at its expanded size. The charge is made on
// each call, also for a part read before. The pointer leads into directory_ and lasts until the
// next read.
const OPADirEntry* OPAReader::admit(const std::string& name, PartState& state) {
    auto found = directory_.find(name);
    if (found == directory_.end()) {
        state = PartState::Missing;
        return nullptr;
    }
    const OPADirEntry& entry = found->second;
    const uint64_t bytes = entry.compressed ? entry.fullSize : storedLength(entry);
    // Comparing with what remains avoids a sum that could overflow. With a budget of 1000 and 900
    // used, a part of 101 bytes is refused; nothing is charged for it, so a later part of 100
    // still fits.
    if (bytesRead_ > bytesPerRead_ || bytes > bytesPerRead_ - bytesRead_) {
        logDamage("part \"" + name + "\" takes the read past the " + std::to_string(bytesPerRead_) +
                  " bytes one read may take");
        state = PartState::OverBudget;
        return nullptr;
    }
    bytesRead_ += bytes;
    state = PartState::Ready;
    return &entry;
}

OPAReader::PartState OPAReader::readPart(const std::string& name, SmartPtr<BackingStore>& data) {
    PartState state;
    const OPADirEntry* admitted = admit(name, state);
    if (!admitted)
        return state;
    // Expanding works on a copy, so the directory keeps its window onto the packed bytes and the
    // part can be read again.
    OPADirEntry entry = *admitted;
    if (entry.compressed && !entry.expandEntry())
        return PartState::Damaged;
    data = entry.data;
    data->seekStart(0);
    return PartState::Ready;
}

// Avoids a copy where it can, and gives the part in one of two ways: as `bytes`, or as a rewound
// stream in `data` when a stored part's archive is not in contiguous memory. A view of a
// compressed part lies in expanded_, so it lasts only until the next compressed part is read this
// way or the read ends.
OPAReader::PartState OPAReader::readPart(const std::string& name, SmartPtr<BackingStore>& data,
                                         std::string_view& bytes) {
    bytes = {};
    PartState state;
    const OPADirEntry* entry = admit(name, state);
    if (!entry)
        return state;
    size_t size = 0;
    if (entry->compressed) {
        if (!entry->expandInto(expanded_))
            return PartState::Damaged;
        bytes = expanded_;
    } else if (const char* archive = archive_->contiguousBytes(&size)) {
        // The directory was checked against the archive: the part lies inside it.
        bytes = std::string_view(archive + entry->offset, entry->fullSize);
    } else {
        data = entry->data;
        data->seekStart(0);
    }
    return state;
}

SmartPtr<Resource> OPAReader::readResource(const std::string& name) {
    auto cached = resources_.find(name);
    if (cached != resources_.end())
        return cached->second;
    SmartPtr<BackingStore> data;
    SmartPtr<Resource> resource;
    switch (readPart(name, data)) {
    case PartState::Missing:
        logDecodeFailure(name, "no such part");
        break;
    case PartState::Damaged:
        logDecodeFailure(name, "the part cannot be expanded");
        break;
    case PartState::OverBudget:
        logDecodeFailure(name, "the job's parts are past the bytes one read may take");
        break;
    case PartState::Ready:
        resource = decodeResource(name, data);
        break;
    }
    // A failure is cached as null too, so a resource used many times is tried, charged and logged
    // once per read.
    resources_[name] = resource;
    return resource;
}

SmartPtr<Resource> OPAReader::decodeResource(const std::string& name, SmartPtr<BackingStore> data) {
    SmartPtr<Resource> resource;
    // A part that cannot be decoded gives null and a log entry; the exceptions caught here do not
    // end the job.
    try {
        // The archive's layout decides first: under a 64-bit header resources are taken as wide,
        // and only otherwise is the part itself examined.
        if (wideResources_)
            resource = reconstructWideResource(data);
        else if (isLegacyResource(data))
            resource = reconstructCodedResource(data);
        else
            resource = Resource::reconstruct(data);
        if (!resource)
            logDecodeFailure(name, "not a resource of a known kind");
    } catch (const Exception& e) {
        logDecodeFailure(name, e.repr().c_str());
    } catch (const std::exception& e) {
        logDecodeFailure(name, e.what());
    }
    return resource;
}

bool OPAReader::isLegacyResource(SmartPtr<BackingStore> data) {
    Cursor in(data);
    uint32_t magic = 0, kindLength = 0;
    std::string skip, kind;
    // The eight bytes skipped lie between the kind's length and its text. In a coded part the
    // length falls on the upper half of the 64-bit magic number, which is zero, so the kind comes
    // out empty.
    if (!in.u32(magic) || magic != Resource::kMagic || !in.u32(kindLength) || !in.text(8, skip))
        return false;
    if (!in.text(kindLength, kind))
        return true; // a kind text longer than the part: no kind of the current form
    return !isKindText(kind);
}

SmartPtr<Resource> OPAReader::reconstructWideResource(SmartPtr<BackingStore> data) {
    Cursor in(data);
    uint64_t magic = 0, kindLength = 0, dataLength = 0, idLength = 0;
    std::string kind, id;
    if (!in.u64(magic) || magic != kWideResourceMagic || !in.u64(kindLength) || !in.u64(dataLength) ||
        !in.u64(idLength) || dataLength > std::numeric_limits<uint32_t>::max() ||
        !in.text(kindLength, kind) || !in.text(idLength, id))
        return nullptr;
    // The data follows the header and both texts: kind "png" and id "a.png" put it at 32 + 3 + 5 =
    // 40. Both texts were read in full, so this lies within the part and the length below cannot
    // wrap.
    const size_t at = kWideResourceHeaderSize + kind.size() + id.size();
    return ResourceKinds::build(kind, id, windowOf(data, at, data->size() - at));
}

// Differs from the wide form in that a number stands where the kind's length would be and no kind
// text follows, so the id comes straight after the header. A data length of zero is refused here.
SmartPtr<Resource> OPAReader::reconstructCodedResource(SmartPtr<BackingStore> data) {
    Cursor in(data);
    uint64_t magic = 0, code = 0, dataLength = 0, idLength = 0;
    std::string id;
    if (!in.u64(magic) || magic != kWideResourceMagic || !in.u64(code) || !in.u64(dataLength) ||
        !in.u64(idLength) || dataLength == 0 || dataLength > std::numeric_limits<uint32_t>::max() ||
        !in.text(idLength, id))
        return nullptr;
    const std::string kind = kindForCode(static_cast<uint32_t>(code), id);
    if (kind.empty())
        return nullptr;
    const size_t at = kWideResourceHeaderSize + id.size();
    return ResourceKinds::build(kind, id, windowOf(data, at, data->size() - at));
}

// Maps a coded resource's number to the kind text that ResourceKinds::build takes; an empty text
// means no known kind and makes the caller return null.
std::string OPAReader::kindForCode(uint32_t code, const std::string& id) {
    switch (code) {
    case 0: {
        // Code 0 names no kind itself, so the id's extension decides: "a.rim" gives "raw", and an
        // id without a dot gives nothing.
        const size_t dot = id.find('.');
        const std::string extension = dot == std::string::npos ? "" : id.substr(dot);
        if (extension == ".rim")
            return "raw";
        if (extension == ".png")
            return "png";
        if (extension == ".jpg")
            return "jpg";
        if (extension == ".tif")
            return "tiff";
        return "";
    }
    case 1:
        return "png";
    case 2:
        return "tiff";
    case 3:
        return "jpg";
    case 4:
        return "wdp";
    case 5:
        return "raw";
    case 6:
        return "truetype";
    case 7:
        return "opentype";
    case 8:
        return "type1";
    case 13:
        return "node";
    default:
        return "";
    }
}

} // namespace Qvist::Services
