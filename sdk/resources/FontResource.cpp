/*
 * Serves a font's bytes and answers queries about its face, which is opened on first use. Nearly
 * every query goes through ensureFace, which calls loadFace until a library handle is held;
 * loadFace reads the bytes through a stream and, where needed, toggles the key over the first 32
 * bytes. The bytes come from the store given at construction until a toggle makes a private copy,
 * which then takes its place. The face is shared state: its selected character map, pixel size and
 * glyph slot carry over from one call to the next, so the order of calls matters.
 */
#include "resources/FontResource.h"

#include "core/BigEndian.h"
#include "resources/FreeTypeStream.h"
#include "resources/OutlineSink.h"

#include "qvplatform/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TYPE1_TABLES_H

#include <cstring>

namespace Qvist {

namespace {

constexpr size_t kObfuscatedBytes = 32;
constexpr size_t kKeyBytes = 16;
constexpr size_t kGuidLength = 36;

// The first words of plain TrueType and OpenType fonts.
bool isPlainSignature(uint32_t word) {
    return word == 0x00010000 || word == 0x00020000 || word == 0x4F54544F || word == 0x74727565;
}

// A backslash takes precedence over any slash, and just the last dot cuts: "fonts/a.b.odttf" gives
// "a.b".
std::string baseName(const std::string& id) {
    size_t slash = id.rfind('\\');
    if (slash == std::string::npos)
        slash = id.rfind('/');
    std::string name = slash == std::string::npos ? id : id.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name;
}

// The loaded glyph's outline as path segments.
class PathSink : public OutlineSink {
public:
    explicit PathSink(Path& path) : path_(path) {}
    // Coordinates are passed on as they come; they are font units because getGlyph loads the
    // outline unscaled.
    int moveTo(const FT_Vector* to) override { return add(MoveTo, {to}); }
    int lineTo(const FT_Vector* to) override { return add(Qvist::LineTo, {to}); }
    int conicTo(const FT_Vector* control, const FT_Vector* to) override {
        return add(QuadraticBezier, {control, to});
    }
    int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) override {
        return add(CubicBezier, {control1, control2, to});
    }

private:
    // Each call becomes one segment holding its control points first and its end point last.
    // Returning 0 lets the decomposition go on; any other value would stop it.
    int add(SegmentType type, std::initializer_list<const FT_Vector*> points) {
        Segment segment(type);
        segment.reserve(points.size());
        for (const FT_Vector* p : points)
            segment.insert(Point(static_cast<float>(p->x), static_cast<float>(p->y)));
        path_.insert(std::move(segment));
        return 0;
    }

    Path& path_;
};

// The load flags of getLoadGlyph's modes 1 to 5.
constexpr FT_Int32 kLoadModes[] = {
    FT_LOAD_LINEAR_DESIGN | FT_LOAD_NO_RECURSE, FT_LOAD_LINEAR_DESIGN | FT_LOAD_NO_SCALE,
    FT_LOAD_NO_RECURSE | FT_LOAD_NO_SCALE,      FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_NO_HINTING,
    FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH,
};

} // namespace

// A null store becomes an empty one, so bytes() gives a store even before a private copy exists.
FontResource::FontResource(const std::string& type, const std::string& extension, const std::string& id,
                           SmartPtr<BackingStore> data)
    : Resource(type, extension, id), data_(data ? data : SmartPtr<BackingStore>(new BackingStore())) {}

FontResource::~FontResource() {
    closeFace();
}

// The face must go before its library, because FT_Done_FreeType destroys the faces still open in
// it and the handle would then dangle. Clearing both handles makes a second call harmless and lets
// ensureFace try again.
void FontResource::closeFace() {
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
    face_ = nullptr;
    library_ = nullptr;
}

// This is the live store, not a copy. An open face may read through the same store and move its
// position, so a caller should finish reading before it makes further face queries. Rewinding here
// does not disturb the face, since readStore seeks before it reads.
SmartPtr<BackingStore> FontResource::getData() {
    SmartPtr<BackingStore> b = bytes();
    b->seekStart(0);
    return b;
}

SmartPtr<Dom::INode> FontResource::getXMLRepr() {
    return nullptr;
}

// --- obfuscation ---

bool FontResource::hasObfuscatedId(const std::string& id) {
    const std::string name = baseName(id);
    return name.size() == kGuidLength && name[8] == '-' && name[13] == '-' && name[18] == '-' &&
           name[23] == '-';
}

// The pairs stand where the 8-4-4-4-12 layout puts them; a pair that is not two hexadecimal
// digits, or lies beyond the text, gives 0.
void FontResource::nameToGUID(const char* baseName, unsigned char key[16]) {
    // Offsets of the 16 digit pairs in the text, skipping the dashes at 8, 13, 18 and 23. They are
    // walked backwards: for "00112233-4455-6677-8899-AABBCCDDEEFF", key[0] comes from offset 34
    // and is 0xFF, and key[15] comes from offset 0 and is 0x00.
    static constexpr size_t kPairAt[kKeyBytes] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    const size_t length = std::strlen(baseName);
    for (size_t i = 0; i < kKeyBytes; ++i) {
        const size_t at = kPairAt[kKeyBytes - 1 - i];
        const int high = at + 1 < length ? QvPlatform::hexDigit(baseName[at]) : -1;
        const int low = at + 1 < length ? QvPlatform::hexDigit(baseName[at + 1]) : -1;
        key[i] = high < 0 || low < 0 ? 0 : static_cast<unsigned char>(high << 4 | low);
    }
}

// The buffer must hold 32 writable bytes. The 16-byte key is applied to each half, so bytes 0 and
// 16 both meet key[0]; exclusive-or undoes itself, which is why one routine both scrambles and
// restores.
bool FontResource::unobfuscateData(unsigned char* buffer32, const std::string& id) {
    if (!hasObfuscatedId(id))
        return false;
    unsigned char key[kKeyBytes];
    nameToGUID(baseName(id).c_str(), key);
    for (size_t i = 0; i < kKeyBytes; ++i) {
        buffer32[i] ^= key[i];
        buffer32[kKeyBytes + i] ^= key[i];
    }
    return true;
}

void FontResource::toggleStoredObfuscation() {
    // Leaving before the copy is made keeps a font without a usable key on the store it was given.
    if (!hasObfuscatedId(getId()))
        return;
    if (!own_) {
        own_ = new BackingStore();
        // The given store may have other holders, so its position is put back after copying; the
        // private copy starts at that same position.
        const size_t position = data_->tell();
        data_->seekStart(0);
        own_->readFrom(data_, -1);
        data_->seekStart(position);
        own_->seekStart(position);
    }
    const size_t position = own_->tell();
    unsigned char head[kObfuscatedBytes] = {};
    own_->seekStart(0);
    // A font of 20 bytes gives n = 20: the key runs over the zero-filled rest of head too, but 20
    // bytes are written back.
    const size_t n = own_->read(reinterpret_cast<char*>(head), kObfuscatedBytes);
    unobfuscateData(head, getId());
    // Only the bytes there are: a short font does not grow.
    own_->seekStart(0);
    own_->write(reinterpret_cast<const char*>(head), n);
    own_->seekStart(position);
}

unsigned FontResource::readSignature() {
    SmartPtr<BackingStore> b = bytes();
    const size_t position = b->tell();
    uint8_t word[4];
    b->seekStart(0);
    const size_t n = b->read(reinterpret_cast<char*>(word), sizeof word);
    b->seekStart(position);
    // A font shorter than four bytes gives 0, which isPlainSignature does not accept.
    return n == sizeof word ? BigEndian::loadU32(word) : 0;
}

bool FontResource::hasOdttfExtension() const {
    const std::string id = getId();
    const size_t dot = id.rfind('.');
    // The comparison is case-sensitive. A font named ".ODTTF" is therefore tried as it stands
    // first, and toggled only if that fails.
    return dot != std::string::npos && id.compare(dot, std::string::npos, ".odttf") == 0;
}

// The test looks at the current bytes, so a font that loadFace has restored to plain form can be
// scrambled again here before it is embedded.
void FontResource::obfuscateData(bool force) {
    if (!force && (!hasOdttfExtension() || !isPlainSignature(readSignature())))
        return;
    toggleStoredObfuscation();
    obfuscated_ = true;
}

// --- the face ---

int FontResource::openOnStream() {
    SmartPtr<BackingStore> b = bytes();
    // createFTStream takes the stream's starting position from the store, so the store has to be
    // rewound first.
    b->seekStart(0);
    FT_Open_Args args = {};
    args.flags = FT_OPEN_STREAM;
    args.stream = createFTStream(b);
    // The library closes the stream, which frees it, whether the face opens or not.
    FT_Face face = nullptr;
    const int error = FT_Open_Face(library_, &args, 0, &face);
    // The member is set only on success, so closeFace never meets a handle from a failed open.
    if (!error)
        face_ = face;
    return error;
}

// An ".odttf" font is de-obfuscated first; a font that does not open is toggled and tried
// once more (a GUID-named font under another extension). When that fails too, the bytes are
// as they were before.
void FontResource::loadFace() {
    FT_Library library = nullptr;
    int error = FT_Init_FreeType(&library);
    if (error)
        throw FontException(error);
    library_ = library;
    // Remembers whether a private copy existed. If there was none, a failure drops the one made
    // here and the font reads from the given store again.
    const SmartPtr<BackingStore> before = own_;
    int toggles = 0;
    auto toggle = [&] {
        toggleStoredObfuscation();
        ++toggles;
    };
    auto fail = [&] {
        // An odd count means the bytes now differ from how they were found. An ".odttf" font that
        // fails both tries has been toggled twice and needs nothing; under another extension it
        // has been toggled once and is toggled back.
        if (toggles % 2)
            toggleStoredObfuscation();
        own_ = before;
        closeFace();
    };
    try {
        if (hasOdttfExtension())
            toggle();
        error = openOnStream();
        if (error) {
            toggle();
            error = openOnStream();
        }
    } catch (...) {
        // Exceptions other than a library error, such as a failed allocation for the stream, also
        // restore the bytes and release the library before they travel on.
        fail();
        throw;
    }
    if (error) {
        fail();
        throw FontException(error);
    }
}

void FontResource::ensureFace() {
    // The library handle marks the font as loaded. After a failed load it is null again, so the
    // next query repeats the whole attempt and throws again if the font still does not open.
    if (!library_)
        loadFace();
}

std::string FontResource::getFontName() {
    try {
        ensureFace();
    } catch (const FontException&) {
        return "";
    }
    return face_ && face_->family_name ? face_->family_name : "";
}

std::string FontResource::getFontFamily() {
    ensureFace();
    return face_ && face_->family_name ? face_->family_name : "";
}

std::string FontResource::getFontStyle() {
    ensureFace();
    return face_ && face_->style_name ? face_->style_name : "normal";
}

Path FontResource::getGlyph(unsigned glyphIndex) {
    ensureFace();
    int error = FT_Load_Glyph(face_, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_LINEAR_DESIGN);
    if (error)
        throw FontException(error);
    Path path(EvenOdd);
    PathSink sink(path);
    // The outline belongs to the face's glyph slot and lasts until the next load, so it is copied
    // into the path at once.
    error = sink.decompose(&face_->glyph->outline);
    if (error)
        throw FontException(error);
    return path;
}

Path FontResource::getChar(wchar_t c) {
    return getGlyph(charToGlyphId(c));
}

Path FontResource::getChar(char c) {
    return getGlyph(charToGlyphId(c));
}

unsigned FontResource::charToGlyphId(wchar_t c) {
    return getCharGlyphId(static_cast<uint16_t>(c));
}

unsigned FontResource::charToGlyphId(char c) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed: 0xE9 must
    // be looked up as 233, not as a huge code.
    return getCharGlyphId(static_cast<unsigned char>(c));
}

unsigned FontResource::getCharGlyphId(unsigned long code) {
    ensureFace();
    return FT_Get_Char_Index(face_, code);
}

unsigned short FontResource::getGlyphID(FT_CharMap map, unsigned long code) {
    ensureFace();
    if (!face_)
        return 0;
    // The map stays selected afterwards, so later getChar, getCharGlyphId and character iteration
    // calls use it as well.
    FT_Set_Charmap(face_, map);
    return static_cast<unsigned short>(FT_Get_Char_Index(face_, code));
}

std::string FontResource::getGlyphName(unsigned glyphIndex) {
    ensureFace();
    if (!FT_HAS_GLYPH_NAMES(face_))
        return "";
    char name[256] = {};
    if (FT_Get_Glyph_Name(face_, glyphIndex, name, sizeof name))
        return "";
    return name;
}

// The resource keeps ownership: the handle must not be freed by the caller, and it ends with the
// resource or when getMemoryFace replaces the face.
FT_Face FontResource::getFontFace() {
    ensureFace();
    return face_;
}

unsigned FontResource::getLoadGlyph(unsigned glyphIndex, unsigned mode) {
    ensureFace();
    if (mode < 1 || mode > std::size(kLoadModes))
        return 0;
    return static_cast<unsigned>(FT_Load_Glyph(face_, glyphIndex, kLoadModes[mode - 1]));
}

unsigned FontResource::getMemoryFace(const unsigned char* bytes, long length) {
    ensureFace();
    FT_Face face = nullptr;
    const int error = FT_New_Memory_Face(library_, bytes, length, 0, &face);
    // The old face is closed only once the new one is open, so a block that cannot be read leaves
    // the resource usable.
    if (!error) {
        if (face_)
            FT_Done_Face(face_);
        face_ = face;
    }
    return static_cast<unsigned>(error);
}

bool FontResource::isGlyphFormatComposite() {
    ensureFace();
    // This describes whatever was loaded last, so call getLoadGlyph first. The library reports a
    // composite only when it was told not to recurse, as in modes 1 and 3; otherwise the parts
    // arrive merged into one outline.
    return face_->glyph->format == FT_GLYPH_FORMAT_COMPOSITE;
}

unsigned long FontResource::getPeekUnsignedLong(unsigned char* p) {
    ensureFace();
    return BigEndian::loadU32(p);
}

unsigned short FontResource::getPeekUnsignedShort(unsigned char* p) {
    ensureFace();
    return BigEndian::loadU16(p);
}

bool FontResource::isRestrictedToEmbed() {
    ensureFace();
    return face_ && (FT_Get_FSType_Flags(face_) & FT_FSTYPE_RESTRICTED_LICENSE_EMBEDDING) != 0;
}

bool FontResource::hasUnicodeEncoding() {
    ensureFace();
    if (!face_)
        return false;
    // Looks through every map the font has, whereas hasAdobeEncoding asks about the selected one
    // alone.
    for (int i = 0; i < face_->num_charmaps; ++i)
        if (face_->charmaps[i]->encoding == FT_ENCODING_UNICODE)
            return true;
    return false;
}

bool FontResource::hasAdobeEncoding() {
    ensureFace();
    return face_ && face_->charmap && face_->charmap->encoding == FT_ENCODING_ADOBE_STANDARD;
}

bool FontResource::hasFixedWidthForFontFace() {
    ensureFace();
    return face_ && FT_IS_FIXED_WIDTH(face_);
}

void FontResource::setFontFacePixelSizes(unsigned width, unsigned height) {
    ensureFace();
    // The size stays on the face and affects scaled loads such as modes 4 and 5 of getLoadGlyph;
    // getGlyph loads unscaled and does not depend on it.
    if (face_)
        FT_Set_Pixel_Sizes(face_, width, height);
}

unsigned long FontResource::getFontFaceFirstChar(unsigned* glyphIndex) {
    ensureFace();
    if (!face_)
        return 0;
    FT_UInt glyph = 0;
    // A glyph index of 0 marks the end of the iteration. The returned code cannot serve for that,
    // since 0 may itself be a mapped code.
    const unsigned long code = FT_Get_First_Char(face_, &glyph);
    if (glyphIndex)
        *glyphIndex = glyph;
    return code;
}

unsigned long FontResource::getFontFaceNextChar(unsigned long code, unsigned* glyphIndex) {
    ensureFace();
    if (!face_)
        return 0;
    FT_UInt glyph = 0;
    const unsigned long next = FT_Get_Next_Char(face_, code, &glyph);
    if (glyphIndex)
        *glyphIndex = glyph;
    return next;
}

void FontResource::getFontFaceSfntTable(int) {
    ensureFace();
}

bool FontResource::getFontFacePSFontValue(void* buffer) {
    ensureFace();
    if (!face_)
        return false;
    return FT_Get_PS_Font_Value(face_, PS_DICT_FONT_NAME, 0, buffer, 256) != 6;
}

} // namespace Qvist
