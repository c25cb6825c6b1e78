// A push parser for zip streams that arrive in pieces of any size. For every local entry it
// reports the header, then the entry's stored (still compressed) bytes in chunks, then the end.
// It never decompresses; it skips the records it does not report and resynchronises on
// "PK" followed by a known signature after damaged or unexpected data.
#pragma once
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    ZR_SIG_LOCAL = 0x04034b50,
    ZR_SIG_CENTRAL = 0x02014b50,
    ZR_SIG_DIGITAL_SIGNATURE = 0x05054b50,
    ZR_SIG_END = 0x06054b50,
    ZR_SIG_ZIP64_END = 0x06064b50,
    ZR_SIG_ZIP64_LOCATOR = 0x07064b50,
    ZR_SIG_EXTRA_DATA = 0x08064b50,
    ZR_SIG_DESCRIPTOR = 0x08074b50
};

enum { ZR_STATE_RECORD = 0, ZR_STATE_DATA = 1, ZR_STATE_NAME = 3, ZR_STATE_EXTRA = 4, ZR_STATE_SEARCH = 6 };
enum { ZR_PHASE_LOCAL = 0, ZR_PHASE_CENTRAL = 7, ZR_PHASE_DONE = 8 };
enum { ZR_CARRY_SIZE = 1072, ZR_NAME_BUFFER_SIZE = 1024 };

// The caller's allocator: every allocation of the parser goes through it. The file text and
// line identify the request for the caller's bookkeeping.
typedef struct ZR_allocator {
    void* (*allocate)(size_t size, int zero, const char* file, int line);
    void* (*reallocate)(void* block, size_t size, int zero, const char* file, int line); /* not used */
    int (*release)(void* block, int zero, const char* file, int line);
} ZR_allocator;

// What the callbacks see of the current local entry.
typedef struct ZR_entry_header {
    uint32_t signature;
    uint16_t version_needed;
    uint16_t flags;
    uint16_t method;
    uint16_t mod_time;
    uint16_t mod_date;
    uint32_t crc32;
    uint32_t compressed_size;
    uint32_t uncompressed_size;
    uint16_t name_length;
    uint16_t extra_length;
    char* name;           /* NUL-terminated copy, or null */
    unsigned char* extra; /* copy of the extra field, or null */
    // With a data descriptor: 8 when it carries 64-bit sizes, else 0. Otherwise the high
    // 32 bits of the compressed size still to come.
    uint32_t high_word;
    // The sizes at full width. From the header callback on: the local header's, or its zip64
    // block's where the header gives 0xFFFFFFFF (the 32-bit field then takes a size that fits).
    // At the end callback: the bytes delivered, and the descriptor's uncompressed size.
    uint64_t compressed_size64;
    uint64_t uncompressed_size64;
} ZR_entry_header;

struct ZR_parser;

typedef struct ZR_entry {
    ZR_entry_header header;
    void* user_pointer; /* the callbacks' own; zeroed before each header callback */
    uint32_t user_word; /* the callbacks' own; zeroed before each header callback */
    // [1] holds the compressed size as the parser corrects it; [0] and [2] are the callbacks'.
    uint32_t counters[3];
    struct ZR_parser* parser;
} ZR_entry;

// Return 0 to receive the entry's data; anything else skips the entry.
typedef int (*ZR_header_callback)(struct ZR_parser* parser, ZR_entry* entry);
// Return 0 when the bytes were consumed; anything else ends the current piece.
typedef int (*ZR_data_callback)(ZR_entry* entry, const unsigned char* bytes, size_t count);
// Return 0 to let the parser release the entry's copies and reset it.
typedef int (*ZR_end_callback)(ZR_entry* entry);

typedef struct ZR_input {
    const unsigned char* next;
    size_t consumed;
    size_t left;
} ZR_input;

typedef struct ZR_parser {
    int state;
    int phase;
    ZR_input input;       /* the current input */
    ZR_input saved;       /* the caller's piece while the carry-over buffer is processed */
    ZR_input carry_input; /* the carry-over buffer while it is the current input */
    unsigned char carry[ZR_CARRY_SIZE];
    uint32_t carry_fill;
    uint32_t pending; /* name or extra-field bytes still to come */
    uint32_t needed;  /* record bytes needed in the carry-over buffer before it is processed */
    ZR_entry entry;
    const ZR_allocator* allocator;
    ZR_header_callback on_header;
    ZR_data_callback on_data;
    ZR_end_callback on_end;
    char name_buffer[ZR_NAME_BUFFER_SIZE];
    int descriptor_seen;
    int skipping; /* the header callback refused the entry: its data is passed over */
} ZR_parser;

ZR_parser* ZR_new(const ZR_allocator* allocator);
int ZR_register_callbacks(ZR_parser* parser, ZR_header_callback on_header, ZR_data_callback on_data,
                          ZR_end_callback on_end);
void ZR_process_data(ZR_parser* parser, const unsigned char* bytes, size_t count);
int ZR_destroy(ZR_parser* parser);

#ifdef __cplusplus
}
#endif
