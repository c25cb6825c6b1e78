/*
 * Exercises the converter base class through a recording subclass, and the two stream adapters
 * around it through stores held in memory. The subclass turns the virtual hooks into a list of
 * glyph numbers and a string of path letters, so a test sees what the base asked for without
 * parsing a font program. The tests of the FreeType stream follow the store's reference count,
 * because a stream record holds one reference until it is closed. The test of the block stream
 * looks at separate writes, and at the moment they happen, because the length in front is known
 * only when the block ends.
 */
#include "resources/FontConverter.h"
#include "resources/FreeTypeStream.h"
#include "resources/RawBinaryOStream.h"
#include "sdk/tests/support/FontFiles.h"
#include "sdk/tests/support/StoreText.h"

#include "core/BackingStoreOStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::ConvertFont;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

// A converter that records what the base hands it.
class RecordingConverter : public FontConverter {
public:
    using FontConverter::FontConverter;
    void writeHeader() override { *this << "%!" << name_ << "\n"; }
    void writeGlyph(unsigned glyph) override { glyphs.push_back(glyph); }
    // A std::set iterates in ascending order, so the glyphs 9 and 4 are recorded as 4, 9 whatever
    // the order of insertion.
    void writeGlyphs(const std::set<unsigned>& set) override {
        for (unsigned g : set)
            writeGlyph(g);
    }
    int moveTo(const FT_Vector*) override { return op('M'); }
    int lineTo(const FT_Vector*) override { return op('L'); }
    int conicTo(const FT_Vector*, const FT_Vector*) override { return op('Q'); }
    int cubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*) override { return op('C'); }

    // Fills the slot and counts it, without writing a glyph. The count rises on each call, so
    // placing twice in one slot would count two.
    void place(size_t slot, unsigned glyph) {
        encoding_[slot] = static_cast<int32_t>(glyph);
        ++usedCount_;
    }
    // Leaves encoding_ alone, so a test can make the count larger than the number of slots.
    void setUsed(uint64_t n) { usedCount_ = n; }
    FT_Face face() const { return face_; }
    bool noCurrentPoint() const { return currentX_ == kNoPoint && currentY_ == kNoPoint; }

    std::vector<unsigned> glyphs;
    std::string ops;

private:
    // Coordinates are dropped and only the kind of segment is kept. Zero is the answer FreeType's
    // outline callbacks give to go on; another value would end the outline early.
    int op(char c) {
        ops += c;
        return 0;
    }
};

// An output stream that keeps each raw write apart.
class CallRecorder : public OutputStream {
public:
    using OutputStream::write;
    // Returning len reports the whole write as done. The using-declaration above keeps the base's
    // other write overloads callable, which this override would otherwise hide.
    size_t write(const char* data, size_t len) override {
        writes.emplace_back(data, len);
        return len;
    }
    std::vector<std::string> writes;
};

const std::string& dejaVu() {
    static const std::string bytes = QvTesting::fileBytes(QvTesting::kDejaVuSans);
    return bytes;
}

} // namespace

TEST(FreeTypeStream, ReadsTheStoreAndPositionsItOnAnEmptyRead) {
    SmartPtr<BackingStore> store = storeWithText("0123456789");
    // The store starts away from 0 so that the check of pos shows the record taking over the
    // store's position.
    store->seekStart(3);
    FT_StreamRec* stream = createFTStream(store);
    // A null base tells FreeType to fetch bytes through the read callback instead of from a memory
    // block.
    EXPECT_EQ(stream->base, nullptr);
    EXPECT_EQ(stream->size, 10u);
    EXPECT_EQ(stream->pos, 3u);
    EXPECT_EQ(stream->descriptor.pointer, store.get());
    EXPECT_STREQ(static_cast<const char*>(stream->pathname.pointer), "Qv_BackingStore");
    EXPECT_EQ(store->getRefCount(), 2u);

    // A read of 0 bytes positions the store and reports 0, a successful seek.
    EXPECT_EQ(stream->read(stream, 7, nullptr, 0), 0u);
    EXPECT_EQ(store->tell(), 7u);
    unsigned char buffer[8] = {};
    EXPECT_EQ(stream->read(stream, 2, buffer, 4), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "2345");
    // Ten bytes read from offset 8 leave two, so the count comes back short of the eight asked
    // for.
    EXPECT_EQ(stream->read(stream, 8, buffer, 8), 2u);
    // A seek past the end fails; a read there gives nothing.
    EXPECT_NE(stream->read(stream, 11, nullptr, 0), 0u);
    EXPECT_EQ(stream->read(stream, 11, buffer, 1), 0u);

    // Closing gives the store's reference back and frees the record.
    stream->close(stream);
    EXPECT_EQ(store->getRefCount(), 1u);

    // A record never handed to the library is given back the same way.
    destroyFTStream(createFTStream(store));
    EXPECT_EQ(store->getRefCount(), 1u);
}

TEST(FreeTypeStream, FacesOpenOverItAndTheLibraryClosesIt) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // The second input is exactly 100 bytes that are no font, so the size check below expects
    // success for the first input only.
    for (const std::string& bytes : {dejaVu(), std::string(100, 'x')}) {
        SmartPtr<BackingStore> store = storeWithText(bytes);
        FT_Open_Args args = {};
        args.flags = FT_OPEN_STREAM;
        args.stream = createFTStream(store);
        FT_Face face = nullptr;
        const int error = FT_Open_Face(library, &args, 0, &face);
        EXPECT_EQ(error == 0, bytes.size() > 100);
        if (face) {
            EXPECT_EQ(std::string(face->family_name), "DejaVu Sans");
            EXPECT_EQ(store->getRefCount(), 2u);
            FT_Done_Face(face);
        }
        // Holds on both paths: a failed open has closed the stream too, so giving the record back
        // here as well would release it twice.
        EXPECT_EQ(store->getRefCount(), 1u);
    }
    FT_Done_FreeType(library);
}

TEST(FontConverter, OpensTheFaceOverACopyOrTheCallersBytesAndThrowsPlainTexts) {
    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<BackingStore> font = storeWithText(dejaVu());
    RecordingConverter fromStore("DejaVuSans", font, new BackingStoreOStream(out));
    EXPECT_EQ(font->tell(), 0u);
    // The copy is private: the store may change afterwards.
    font->clear();
    EXPECT_EQ(std::string(fromStore.face()->family_name), "DejaVu Sans");
    EXPECT_TRUE(fromStore.noCurrentPoint());

    // Declared before the converter and so destroyed after it, which keeps the pointer valid for
    // the converter's whole life.
    std::string bytes = dejaVu();
    RecordingConverter fromMemory("DejaVuSans", bytes.data(), bytes.size(), new BackingStoreOStream(out));
    EXPECT_EQ(fromMemory.face()->num_glyphs, fromStore.face()->num_glyphs);

    std::string junk(50, 'j');
    // The constructor throws a bare const char*, which a handler for std::exception would not
    // catch.
    try {
        RecordingConverter c("junk", junk.data(), junk.size(), new BackingStoreOStream(out));
        FAIL() << "no exception";
    } catch (const char* text) {
        EXPECT_STREQ(text, "Freetype failed to create a face");
    }
    EXPECT_THROW(RecordingConverter("junk", storeWithText(junk), new BackingStoreOStream(out)), const char*);
    EXPECT_THROW(RecordingConverter("empty", storeWithText(""), new BackingStoreOStream(out)), const char*);
}

TEST(FontConverter, CharactersWriteTheirGlyphsAndSlotsFindThem) {
    SmartPtr<BackingStore> out(new BackingStore());
    RecordingConverter c("DejaVuSans", storeWithText(dejaVu()), new BackingStoreOStream(out));
    const unsigned a = FT_Get_Char_Index(c.face(), 'A');
    EXPECT_EQ(c.writeChar('A'), a);
    // An unmapped code writes glyph 0.
    EXPECT_EQ(c.writeChar(0xE000), 0u);
    EXPECT_EQ(c.glyphs, (std::vector<unsigned>{a, 0}));
    EXPECT_EQ(c.getGlyphID('A'), a);
    EXPECT_EQ(c.getGlyphID(0xE000), 0u);

    // The two glyphs written above took no slot: only place() counts one in this class.
    EXPECT_EQ(c.remainingGlyphs(), 256u);
    // A glyph in no slot answers 0, as one in slot 0 does.
    EXPECT_EQ(c.getEncodedGlyph(a), 0);
    c.place(0, 7);
    c.place(65, a);
    c.place(66, a);
    EXPECT_EQ(c.getEncodedGlyph(7), 0);
    // The glyph sits in slots 65 and 66, and the lowest one answers.
    EXPECT_EQ(c.getEncodedGlyph(a), 65);
    EXPECT_EQ(c.remainingGlyphs(), 253u);
    // Counted past the slots, nothing remains; the remainder never wraps.
    c.setUsed(257);
    // Unsigned 256 - 257 would wrap to a huge number, so the result has to stop at 0.
    EXPECT_EQ(c.remainingGlyphs(), 0u);
}

TEST(FontConverter, OutlinesReachThePathOperationsAndTextIsFormattedAsByAStream) {
    SmartPtr<BackingStore> out(new BackingStore());
    RecordingConverter c("DejaVuSans", storeWithText(dejaVu()), new BackingStoreOStream(out));
    ASSERT_EQ(FT_Load_Glyph(c.face(), FT_Get_Char_Index(c.face(), 'o'), FT_LOAD_NO_SCALE), 0);
    c.decomposeOutline(&c.face()->glyph->outline);
    // Two contours of conics, each closed with a line back to its start.
    ASSERT_FALSE(c.ops.empty());
    EXPECT_EQ(c.ops[0], 'M');
    EXPECT_EQ(std::count(c.ops.begin(), c.ops.end(), 'M'), 2);
    EXPECT_NE(c.ops.find('Q'), std::string::npos);

    c.writeHeader();
    // The short must print as a number. Six significant digits turn 1234567.0 into 1.23457e+006,
    // with three exponent digits, while 0.001 stays in plain notation.
    c << 12 << " " << short(-3) << " " << 7u << " " << 0.001 << " " << 1234567.0 << " " << std::string("end");
    EXPECT_EQ(textOfStore(*out), "%!DejaVuSans\n12 -3 7 0.001 1.23457e+006 end");

    // Another stream takes the text from then on.
    SmartPtr<BackingStore> other(new BackingStore());
    c.setOutputStream(new BackingStoreOStream(other));
    c << "x";
    EXPECT_EQ(textOfStore(*other), "x");
}

TEST(RawBinaryOStream, WritesItsBytesAsOneBlockWhenReleased) {
    SmartPtr<CallRecorder> target(new CallRecorder());
    {
        // The inner scope ends the block's last reference, and that release is what sends the
        // output. The recorder outlives it through target.
        SmartPtr<OutputStream> block(new RawBinaryOStream(target));
        block->write(std::string("ab"));
        // The explicit length carries the zero byte through; taken as a C string, this text would
        // be empty.
        block->write("\0c", 2);
        EXPECT_TRUE(target->writes.empty());
    }
    // The 4 counts the bytes of both writes, "ab" and "\0c". The payload reaches the target one
    // byte per write, between the prefix and the suffix.
    EXPECT_EQ(target->writes,
              (std::vector<std::string>{"4 RD ", "a", "b", std::string(1, '\0'), "c", " ND\n"}));

    SmartPtr<BackingStore> out(new BackingStore());
    SmartPtr<OutputStream> sink(new BackingStoreOStream(out));
    { SmartPtr<OutputStream> empty(new RawBinaryOStream(sink)); }
    // With no payload the space that ends the prefix meets the one that starts the suffix, hence
    // two spaces.
    EXPECT_EQ(textOfStore(*out), "0 RD  ND\n");
}
