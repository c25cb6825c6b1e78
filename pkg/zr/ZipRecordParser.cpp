// The streaming zip record parser. Every step works on the current input: the caller's piece,
// or the carry-over buffer that collects a record straddling two pieces. Whatever a step cannot
// finish in the bytes at hand goes into the carry-over buffer and is completed from the next
// piece; bytes of the carry-over buffer left unprocessed that came from the current piece are
// given back to it, so large pieces are processed in place.
#include "zr/ZipRecordParser.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t FLAG_DESCRIPTOR = 0x0008;
constexpr uint16_t FLAG_MASKED_SIZES = 0x2000;
constexpr uint16_t ZIP64_BLOCK_ID = 1;
constexpr size_t LOCAL_HEADER_SIZE = 30;
// Bytes of a described entry held back while no signed descriptor was seen: enough for a
// descriptor without signature (up to 48 bytes before the record that follows it) plus the
// first three bytes of that record's signature, which may still be incomplete.
constexpr size_t DESCRIPTOR_HOLD_BACK = 48 + 3;
// Once signed descriptors are known, only a signature that may be incomplete is held back.
constexpr size_t SIGNATURE_HOLD_BACK = 3;

uint16_t le16(const unsigned char* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}
uint32_t le32(const unsigned char* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint64_t le64(const unsigned char* b) {
    return le32(b) | static_cast<uint64_t>(le32(b + 4)) << 32;
}

bool isKnown(uint32_t sig) {
    switch (sig) {
    case ZR_SIG_LOCAL:
    case ZR_SIG_CENTRAL:
    case ZR_SIG_DIGITAL_SIGNATURE:
    case ZR_SIG_END:
    case ZR_SIG_ZIP64_END:
    case ZR_SIG_ZIP64_LOCATOR:
    case ZR_SIG_EXTRA_DATA:
    case ZR_SIG_DESCRIPTOR:
        return true;
    default:
        return false;
    }
}

// The signatures that may follow an entry's data.
bool endsData(uint32_t sig) {
    return sig == ZR_SIG_LOCAL || sig == ZR_SIG_CENTRAL || sig == ZR_SIG_EXTRA_DATA ||
           sig == ZR_SIG_DESCRIPTOR;
}

bool isHeader(uint32_t sig) {
    return sig == ZR_SIG_LOCAL || sig == ZR_SIG_CENTRAL;
}

struct Run {
    ZR_parser* p;
    bool onCarry = false; // the carry-over buffer is the current input
    bool stop = false;    // a data callback ended the piece
};

#define ZR_ALLOCATE(p, size) ((p)->allocator->allocate((size), 0, __FILE__, __LINE__))
#define ZR_RELEASE(p, block) ((p)->allocator->release((block), 0, __FILE__, __LINE__))

void consume(ZR_input& in, size_t n) {
    in.next += n;
    in.left -= n;
    in.consumed += n;
}

void releaseCopies(ZR_parser* p) {
    ZR_entry_header& h = p->entry.header;
    if (h.name && h.name != p->name_buffer)
        ZR_RELEASE(p, h.name);
    if (h.extra)
        ZR_RELEASE(p, h.extra);
    h.name = nullptr;
    h.extra = nullptr;
}

void resetEntry(ZR_parser* p) {
    releaseCopies(p);
    std::memset(&p->entry, 0, sizeof p->entry);
    p->entry.parser = p;
}

// Waits for more bytes: the unconsumed input moves into the carry-over buffer (where it already
// is when the buffer is the current input); `needed` bytes must be there before it is processed.
void waitFor(Run& r, size_t needed) {
    ZR_parser* p = r.p;
    p->needed = static_cast<uint32_t>(needed);
    if (r.onCarry)
        return;
    ZR_input& in = p->input;
    size_t n = std::min<size_t>(in.left, ZR_CARRY_SIZE - p->carry_fill);
    std::memcpy(p->carry + p->carry_fill, in.next, n);
    p->carry_fill += static_cast<uint32_t>(n);
    consume(in, n);
}

void finishEntry(Run& r) {
    ZR_parser* p = r.p;
    p->state = ZR_STATE_RECORD;
    if (p->skipping) {
        p->skipping = 0;
        resetEntry(p);
        return;
    }
    int rc = p->on_end ? p->on_end(&p->entry) : 0;
    if (rc == 0)
        resetEntry(p);
}

// Passes bytes to the data callback; false when it asked to end the piece.
bool deliverBytes(Run& r, size_t n) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    int rc = p->on_data && !p->skipping ? p->on_data(&p->entry, in.next, n) : 0;
    consume(in, n);
    if (rc != 0)
        r.stop = true;
    return rc == 0;
}

void deliverSized(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    ZR_entry_header& h = p->entry.header;
    uint64_t rest = static_cast<uint64_t>(h.high_word) << 32 | h.compressed_size;
    const unsigned char* b = in.next;
    // The declared size is trusted when a record follows it; otherwise the data ends at the
    // last record signature inside it.
    if (rest >= 2 && in.left >= 4 && in.left - 4 >= rest && !isKnown(le32(b + rest))) {
        for (uint64_t d = rest - 1; d >= 1; --d) {
            if (b[d] == 'P' && b[d + 1] == 'K' && endsData(le32(b + d))) {
                p->entry.counters[1] -= static_cast<uint32_t>(rest - d);
                h.compressed_size64 -= rest - d;
                rest = d;
                break;
            }
        }
    }
    size_t n = static_cast<size_t>(std::min<uint64_t>(rest, in.left));
    bool go = true;
    if (n > 0) {
        go = deliverBytes(r, n);
        rest -= n;
    }
    if (rest > 0 || !go) {
        h.compressed_size = static_cast<uint32_t>(rest);
        h.high_word = static_cast<uint32_t>(rest >> 32);
        return;
    }
    h.compressed_size = p->entry.counters[1];
    h.high_word = 0;
    finishEntry(r);
}

struct DescriptorEnd {
    size_t at = 0;     // offset of the descriptor in the input
    size_t length = 0; // bytes of the descriptor
};

bool sizeMatches(const ZR_entry_header& h, uint32_t stored, uint64_t expected) {
    return stored == static_cast<uint32_t>(expected) || (stored == 0 && (h.flags & FLAG_MASKED_SIZES));
}

// Looks for the end of a described entry's data in the input. Returns true when found; `limit`
// is lowered to where a candidate needs bytes that have not arrived yet.
bool findDescriptor(ZR_parser* p, DescriptorEnd& end, size_t& limit) {
    const ZR_input& in = p->input;
    ZR_entry_header& h = p->entry.header;
    const unsigned char* b = in.next;
    const size_t avail = in.left;
    const uint32_t width = h.high_word;
    const uint32_t delivered = h.compressed_size;
    for (size_t n = 0; n + 4 <= avail; ++n) {
        const void* hit = std::memchr(b + n, 'P', avail - 3 - n);
        if (!hit)
            break;
        n = static_cast<size_t>(static_cast<const unsigned char*>(hit) - b);
        if (b[n + 1] != 'K')
            continue;
        uint32_t sig = le32(b + n);
        if (sig == ZR_SIG_DESCRIPTOR) {
            if (n + 12 > avail) {
                limit = n;
                return false;
            }
            if (!sizeMatches(h, le32(b + n + 8), uint64_t(delivered) + n))
                continue;
            // The record after the descriptor tells its width.
            struct Follow {
                size_t offset;
                bool header;
                uint32_t width;
            };
            static const Follow follows[] = {{16, true, 0}, {24, true, 8}, {44, false, 0}, {52, false, 8}};
            const Follow* found = nullptr;
            for (const Follow& f : follows) {
                if (n + f.offset + 4 > avail) {
                    limit = n;
                    return false;
                }
                uint32_t next = le32(b + n + f.offset);
                if (f.header ? isHeader(next) : next == ZR_SIG_EXTRA_DATA) {
                    found = &f;
                    break;
                }
            }
            if (!found)
                continue;
            p->descriptor_seen = 1;
            h.crc32 = le32(b + n + 4);
            h.uncompressed_size = le32(b + n + (found->width ? 16 : 12));
            h.uncompressed_size64 = found->width ? le64(b + n + 16) : h.uncompressed_size;
            h.high_word = found->width;
            end.at = n;
            end.length = 16 + found->width;
            return true;
        }
        if (p->descriptor_seen || !(isHeader(sig) || sig == ZR_SIG_EXTRA_DATA))
            continue;
        // A descriptor without signature just before the record.
        size_t k = sig == ZR_SIG_EXTRA_DATA ? (width ? 48 : 40) : (width ? 20 : 12);
        if (n < k)
            continue;
        size_t start = n - k;
        if (!sizeMatches(h, le32(b + start + 4), uint64_t(delivered) + start))
            continue;
        h.crc32 = le32(b + start);
        h.uncompressed_size = le32(b + start + (width ? 12 : 8));
        h.uncompressed_size64 = width ? le64(b + start + 12) : h.uncompressed_size;
        end.at = start;
        end.length = 12 + width;
        return true;
    }
    return false;
}

void deliverDescribed(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    ZR_entry_header& h = p->entry.header;
    DescriptorEnd end;
    size_t limit = in.left;
    bool found = findDescriptor(p, end, limit);
    size_t n;
    if (found) {
        n = end.at;
    } else {
        size_t hold = p->descriptor_seen ? SIGNATURE_HOLD_BACK : DESCRIPTOR_HOLD_BACK;
        n = std::min(limit, in.left > hold ? in.left - hold : 0);
    }
    if (n > 0) {
        h.compressed_size += static_cast<uint32_t>(n);
        h.compressed_size64 += n;
        p->entry.counters[1] = h.compressed_size;
        if (!deliverBytes(r, n))
            return;
    }
    if (!found) {
        waitFor(r, 0);
        return;
    }
    consume(in, end.length);
    finishEntry(r);
}

void deliver(Run& r) {
    if (r.p->entry.header.flags & FLAG_DESCRIPTOR)
        deliverDescribed(r);
    else
        deliverSized(r);
}

// The data of the entry's zip64 block (header id 1) and its usable size; null when it has none.
const unsigned char* zip64Block(const ZR_entry_header& h, size_t& size) {
    for (size_t off = 0; h.extra && off + 4 <= h.extra_length;) {
        uint16_t id = le16(h.extra + off);
        size_t length = le16(h.extra + off + 2);
        if (id == ZIP64_BLOCK_ID) {
            size = std::min<size_t>(length, h.extra_length - off - 4);
            return h.extra + off + 4;
        }
        off += 4 + length;
    }
    size = 0;
    return nullptr;
}

// The full sizes of the local header, taken from its zip64 block where the header defers to it;
// a 32-bit uncompressed size that fits replaces the header's 0xFFFFFFFF.
void fullSizes(ZR_entry_header& h) {
    size_t zip64Size = 0;
    const unsigned char* zip64 = zip64Block(h, zip64Size);
    h.uncompressed_size64 = h.uncompressed_size;
    h.compressed_size64 = h.compressed_size;
    const bool deferred = h.uncompressed_size == 0xFFFFFFFFu;
    if (zip64 && deferred && zip64Size >= 8) {
        h.uncompressed_size64 = le64(zip64);
        if (h.uncompressed_size64 < 0xFFFFFFFFu)
            h.uncompressed_size = static_cast<uint32_t>(h.uncompressed_size64);
    }
    // The block holds the compressed size after the uncompressed one when both are deferred.
    if (zip64 && h.compressed_size == 0xFFFFFFFFu && zip64Size >= (deferred ? 16u : 8u))
        h.compressed_size64 = le64(zip64 + (deferred ? 8 : 0));
}

void enterData(Run& r) {
    ZR_parser* p = r.p;
    ZR_entry_header& h = p->entry.header;
    size_t zip64Size = 0;
    const unsigned char* zip64 = zip64Block(h, zip64Size);
    p->state = ZR_STATE_DATA;
    if (h.flags & FLAG_DESCRIPTOR) {
        h.high_word = zip64 ? 8 : 0;
        h.compressed_size = 0;
        h.compressed_size64 = 0;
        p->entry.counters[1] = 0;
    } else {
        h.high_word = 0;
        if (h.compressed_size == 0xFFFFFFFFu && zip64 && zip64Size >= 16) {
            h.compressed_size = le32(zip64 + 8);
            h.high_word = le32(zip64 + 12);
        }
        p->entry.counters[1] = h.compressed_size;
    }
    deliver(r);
}

void headerComplete(Run& r) {
    ZR_parser* p = r.p;
    p->state = ZR_STATE_RECORD;
    p->entry.user_pointer = nullptr;
    p->entry.user_word = 0;
    fullSizes(p->entry.header);
    int rc = p->on_header ? p->on_header(p, &p->entry) : 0;
    // A refused entry's data is passed over by its size or descriptor like any other, so that
    // records stored inside it are not taken for the archive's own.
    p->skipping = rc != 0;
    enterData(r);
}

// Copies name and extra-field bytes; they may continue over several pieces.
void copyNameAndExtra(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    ZR_entry_header& h = p->entry.header;
    if (p->state == ZR_STATE_NAME) {
        size_t n = std::min<size_t>(p->pending, in.left);
        std::memcpy(h.name + (h.name_length - p->pending), in.next, n);
        consume(in, n);
        p->pending -= static_cast<uint32_t>(n);
        if (p->pending > 0)
            return;
        h.name[h.name_length] = '\0';
        p->state = ZR_STATE_EXTRA;
        p->pending = h.extra_length;
    }
    if (p->pending > 0) {
        size_t n = std::min<size_t>(p->pending, in.left);
        std::memcpy(h.extra + (h.extra_length - p->pending), in.next, n);
        consume(in, n);
        p->pending -= static_cast<uint32_t>(n);
        if (p->pending > 0)
            return;
    }
    headerComplete(r);
}

void readLocalHeader(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    if (in.left < LOCAL_HEADER_SIZE) {
        waitFor(r, LOCAL_HEADER_SIZE);
        return;
    }
    resetEntry(p);
    ZR_entry_header& h = p->entry.header;
    const unsigned char* b = in.next;
    h.signature = le32(b);
    h.version_needed = le16(b + 4);
    h.flags = le16(b + 6);
    h.method = le16(b + 8);
    h.mod_time = le16(b + 10);
    h.mod_date = le16(b + 12);
    h.crc32 = le32(b + 14);
    h.compressed_size = le32(b + 18);
    h.uncompressed_size = le32(b + 22);
    h.name_length = le16(b + 26);
    h.extra_length = le16(b + 28);
    consume(in, LOCAL_HEADER_SIZE);
    if (h.name_length > 0) {
        h.name = h.name_length < ZR_NAME_BUFFER_SIZE ? p->name_buffer
                                                     : static_cast<char*>(ZR_ALLOCATE(p, h.name_length + 1u));
    }
    if (h.extra_length > 0)
        h.extra = static_cast<unsigned char*>(ZR_ALLOCATE(p, h.extra_length));
    if ((h.name_length > 0 && !h.name) || (h.extra_length > 0 && !h.extra)) {
        resetEntry(p);
        p->state = ZR_STATE_RECORD;
        return;
    }
    p->state = ZR_STATE_NAME;
    p->pending = h.name_length;
    if (h.name_length == 0) {
        p->state = ZR_STATE_EXTRA;
        p->pending = h.extra_length;
    }
    copyNameAndExtra(r);
}

// Skips a record that is not reported. A record whose declared length does not end at a known
// signature is skipped by its fixed part only.
void skipRecord(Run& r, uint32_t sig) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    size_t fixed = 0;
    switch (sig) {
    case ZR_SIG_CENTRAL:
        fixed = 46;
        break;
    case ZR_SIG_DIGITAL_SIGNATURE:
        fixed = 6;
        break;
    case ZR_SIG_END:
        fixed = 22;
        break;
    case ZR_SIG_ZIP64_END:
        fixed = 56;
        break;
    case ZR_SIG_ZIP64_LOCATOR:
        fixed = 20;
        break;
    case ZR_SIG_EXTRA_DATA:
        fixed = 8;
        break;
    case ZR_SIG_DESCRIPTOR:
        fixed = 16;
        break;
    }
    if (in.left < fixed) {
        waitFor(r, fixed);
        return;
    }
    const unsigned char* b = in.next;
    uint64_t total = fixed;
    bool checked = true; // whether a known signature must follow the whole record
    switch (sig) {
    case ZR_SIG_CENTRAL:
        total = 46u + le16(b + 28) + le16(b + 30) + le16(b + 32);
        break;
    case ZR_SIG_DIGITAL_SIGNATURE:
        total = 6u + le16(b + 4);
        break;
    case ZR_SIG_ZIP64_END:
        total = std::max<uint64_t>(fixed, 12u + uint64_t(le32(b + 4)));
        break;
    case ZR_SIG_EXTRA_DATA:
        total = 8u + uint64_t(le32(b + 4));
        break;
    case ZR_SIG_END:
        total = 22u + le16(b + 20);
        checked = false;
        break;
    default:
        checked = false;
        break;
    }
    if (!checked) {
        if (in.left >= total) {
            consume(in, static_cast<size_t>(total));
        } else if (total <= ZR_CARRY_SIZE) {
            waitFor(r, static_cast<size_t>(total));
        } else {
            // An end record whose comment does not fit: skip its fixed part and resynchronise.
            consume(in, fixed);
            p->state = ZR_STATE_SEARCH;
        }
        return;
    }
    if (in.left >= total + 4) {
        if (isKnown(le32(b + total))) {
            consume(in, static_cast<size_t>(total));
            return;
        }
    } else if (total + 4 <= ZR_CARRY_SIZE) {
        waitFor(r, static_cast<size_t>(total + 4));
        return;
    }
    consume(in, fixed);
    if (sig == ZR_SIG_ZIP64_END || sig == ZR_SIG_EXTRA_DATA)
        p->state = ZR_STATE_SEARCH;
}

// Advances to the next "PK" and known signature; keeps a possible incomplete one for later.
void search(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    const unsigned char* b = in.next;
    const size_t avail = in.left;
    for (size_t i = 0; i + 4 <= avail; ++i) {
        const void* hit = std::memchr(b + i, 'P', avail - 3 - i);
        if (!hit)
            break;
        i = static_cast<size_t>(static_cast<const unsigned char*>(hit) - b);
        if (b[i + 1] == 'K' && isKnown(le32(b + i))) {
            consume(in, i);
            p->state = ZR_STATE_RECORD;
            return;
        }
    }
    size_t keep = 0;
    for (size_t j = avail > 3 ? avail - 3 : 0; j < avail; ++j) {
        if (b[j] == 'P' && (j + 1 == avail || b[j + 1] == 'K')) {
            keep = avail - j;
            break;
        }
    }
    consume(in, avail - keep);
    p->state = ZR_STATE_SEARCH;
    if (keep > 0)
        waitFor(r, 0);
}

void examineRecord(Run& r) {
    ZR_parser* p = r.p;
    ZR_input& in = p->input;
    if (in.left < 4) {
        waitFor(r, 4);
        return;
    }
    uint32_t sig = le32(in.next);
    switch (sig) {
    case ZR_SIG_CENTRAL:
    case ZR_SIG_EXTRA_DATA:
        p->phase = ZR_PHASE_CENTRAL;
        skipRecord(r, sig);
        return;
    case ZR_SIG_DIGITAL_SIGNATURE:
    case ZR_SIG_ZIP64_END:
    case ZR_SIG_ZIP64_LOCATOR:
    case ZR_SIG_END:
    case ZR_SIG_DESCRIPTOR:
        skipRecord(r, sig);
        return;
    case ZR_SIG_LOCAL:
        if (p->phase == ZR_PHASE_CENTRAL)
            p->phase = ZR_PHASE_DONE;
        else
            readLocalHeader(r);
        return;
    default:
        if (p->phase == ZR_PHASE_CENTRAL) {
            p->phase = ZR_PHASE_DONE;
            return;
        }
        consume(in, 1);
        p->state = ZR_STATE_SEARCH;
        return;
    }
}

void step(Run& r) {
    ZR_parser* p = r.p;
    switch (p->state) {
    case ZR_STATE_DATA:
        deliver(r);
        return;
    case ZR_STATE_NAME:
    case ZR_STATE_EXTRA:
        copyNameAndExtra(r);
        return;
    case ZR_STATE_SEARCH:
        search(r);
        if (p->state == ZR_STATE_SEARCH)
            return;
        break;
    default:
        break;
    }
    examineRecord(r);
}

// Runs steps on the current input until it is used up, a step makes no progress, a callback
// ended the piece or the archive ended.
void runSteps(Run& r) {
    ZR_parser* p = r.p;
    while (p->input.left > 0 && !r.stop && p->phase != ZR_PHASE_DONE) {
        p->input.consumed = 0;
        int before = p->state;
        step(r);
        if (p->input.consumed == 0 && p->state == before)
            break;
    }
}

// Tops the carry-over buffer up from the piece and processes it once it holds what is needed.
// Returns false when the piece is used up and more input is needed.
bool processCarry(Run& r) {
    ZR_parser* p = r.p;
    size_t top = std::min<size_t>(ZR_CARRY_SIZE - p->carry_fill, p->input.left);
    std::memcpy(p->carry + p->carry_fill, p->input.next, top);
    consume(p->input, top);
    p->carry_fill += static_cast<uint32_t>(top);
    if (p->carry_fill < p->needed)
        return false;
    p->needed = 0;
    p->saved = p->input;
    p->input = ZR_input{p->carry, 0, p->carry_fill};
    r.onCarry = true;
    runSteps(r);
    r.onCarry = false;
    p->carry_input = p->input;
    p->input = p->saved;
    size_t left = p->carry_input.left;
    if (left <= top) {
        // What is left came from this piece: give it back and go on in place.
        p->input.next -= left;
        p->input.left += left;
        p->input.consumed -= left;
        p->carry_fill = 0;
        p->needed = 0;
        return true;
    }
    std::memmove(p->carry, p->carry_input.next, left);
    bool stuck = left == p->carry_fill && top == 0;
    p->carry_fill = static_cast<uint32_t>(left);
    if (stuck && !r.stop && p->phase != ZR_PHASE_DONE) {
        // A full buffer that no step can use: drop a byte and resynchronise.
        std::memmove(p->carry, p->carry + 1, --p->carry_fill);
        p->needed = 0;
        p->state = ZR_STATE_SEARCH;
    }
    return true;
}

} // namespace

extern "C" {

ZR_parser* ZR_new(const ZR_allocator* allocator) {
    if (!allocator || !allocator->allocate || !allocator->release)
        return nullptr;
    void* memory = allocator->allocate(sizeof(ZR_parser), 0, __FILE__, __LINE__);
    if (!memory)
        return nullptr;
    std::memset(memory, 0, sizeof(ZR_parser));
    ZR_parser* p = static_cast<ZR_parser*>(memory);
    p->allocator = allocator;
    p->entry.parser = p;
    return p;
}

int ZR_register_callbacks(ZR_parser* parser, ZR_header_callback on_header, ZR_data_callback on_data,
                          ZR_end_callback on_end) {
    if (!parser)
        return -1;
    parser->on_header = on_header;
    parser->on_data = on_data;
    parser->on_end = on_end;
    return 0;
}

void ZR_process_data(ZR_parser* parser, const unsigned char* bytes, size_t count) {
    // Past the end of the archive nothing more is examined.
    if (!parser || !bytes || count == 0 || parser->phase == ZR_PHASE_DONE)
        return;
    Run r{parser};
    parser->input = ZR_input{bytes, 0, count};
    while (!r.stop && parser->phase != ZR_PHASE_DONE && parser->input.left > 0) {
        if (parser->carry_fill > 0 || parser->needed > 0) {
            if (!processCarry(r))
                return;
            continue;
        }
        size_t before = parser->input.left;
        int state = parser->state;
        runSteps(r);
        if (parser->input.left == before && parser->state == state)
            return;
    }
}

int ZR_destroy(ZR_parser* parser) {
    if (!parser)
        return -1;
    releaseCopies(parser);
    const ZR_allocator* allocator = parser->allocator;
    return allocator->release(parser, 0, __FILE__, __LINE__);
}

} // extern "C"
