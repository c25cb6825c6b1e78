/*
 * Each bus method unwraps the json argument to a string, passes it through ByteScramble and
 * returns the result as json. The UTF-16 pair also converts strictly between UTF-8 and 16-bit
 * units, while the UTF-8 pair works on raw bytes.
 */
#include "TesselEncryption.h"

#include "ByteScramble.h"

#include "tessel/TesselModule.h"

#include "qvplatform/Text.h"

namespace Tessel {

TesselEncryption::~TesselEncryption() = default;

TesselCore::json TesselEncryption::EncryptUTF8(const TesselCore::json& text) {
    return ByteScramble::encodeNarrow(text.asString());
}

TesselCore::json TesselEncryption::DecryptUTF8(const TesselCore::json& scramble) {
    // Decoded bytes are not checked as UTF-8: "ffffzz" yields the lone byte 0xFF.
    return ByteScramble::decodeNarrow(scramble.asString());
}

TesselCore::json TesselEncryption::EncryptUTF16(const TesselCore::json& text) {
    return ByteScramble::encodeUnits(QvPlatform::fromUtf8Strict(text.asString()));
}

TesselCore::json TesselEncryption::DecryptUTF16(const TesselCore::json& scramble) {
    return QvPlatform::toUtf8Strict(ByteScramble::decodeUnits(scramble.asString()));
}

namespace {

void fill(TesselMeta::MetaClass& cls) {
    cls.constructor<TesselEncryption>()
        .method("EncryptUTF8", &TesselEncryption::EncryptUTF8)
        .method("DecryptUTF8", &TesselEncryption::DecryptUTF8)
        .method("EncryptUTF16", &TesselEncryption::EncryptUTF16)
        .method("DecryptUTF16", &TesselEncryption::DecryptUTF16);
}

// Clients name this string, not the C++ class, in TESSEL.addInterface.
const TesselMeta::ClassRegistration registration("Encryption", fill);

} // namespace

} // namespace Tessel

TESSEL_MODULE_EXPORT(TesselEncryption);
