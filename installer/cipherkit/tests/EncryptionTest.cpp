/*
 * Tests the scramble through the installer's bus, so arguments, results and exceptions cross the
 * same json calls a client makes. The fixture loads the module and binds its class to an alias
 * before each test, and resets the bus afterwards. One test reads the built library's symbol table
 * instead.
 */
#include "tessel/MetaService.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <string>

using TesselCore::json;

namespace {

// A client of the installer's bus: cipherkit loaded and served as "ENC".
class Encryption : public ::testing::Test {
protected:
    // Taken when the fixture is constructed, before SetUp resets the bus, so the reference has to
    // stay usable across that reset.
    TesselSession& session = TesselManager::getInstance().session("cipherkit-client");

    void SetUp() override {
        // The order matters: the reset drops what an earlier test left, loading the module makes
        // the class known, and only then can addInterface find it.
        TesselControl::reset();
        TesselManager::getInstance().loadModule("cipherkit");
        session.jCall("TESSEL.addInterface", "Encryption", json::parse(R"({"alias":"ENC"})"));
    }
    void TearDown() override { TesselControl::reset(); }

    std::string call(const std::string& method, const std::string& text) {
        return session.jCall("ENC." + method, text).asString();
    }
};

TEST_F(Encryption, TheClassOffersItsFourMethodsInOrder) {
    auto cls = tesselGetDefaultMetaService()->getModule()->findClassByName("Encryption");
    ASSERT_TRUE(cls);
    // Fatal on a mismatch, because the loop below indexes four methods.
    ASSERT_EQ(cls->getMethodCount(), 4u);
    const char* names[] = {"EncryptUTF8", "DecryptUTF8", "EncryptUTF16", "DecryptUTF16"};
    for (size_t i = 0; i < 4; ++i) {
        // The index order is that of the method() calls in the module's registration.
        EXPECT_EQ(cls->getMethodAt(i).name, names[i]);
        EXPECT_EQ(cls->getMethodAt(i).arity, 1u);
    }
}

TEST_F(Encryption, EachMethodGivesItsScramble) {
    struct Case {
        const char* method;
        std::string in;
        std::string out;
    };
    // Worked values: 'a' is 0x61, its complement 0x9E, written low digit first as "e9". The euro
    // sign is the unit 0x20AC: low byte 0xAC gives "35", high byte 0x20 gives "fd". "2c72ff12"
    // reads back as 0xD83D 0xDE00, the surrogate pair of U+1F600.
    const Case cases[] = {
        {"EncryptUTF8", "abc", "ffffe9d9c9"},
        {"EncryptUTF8", "", ""},
        {"DecryptUTF8", "ffffe9d9c9", "abc"},
        {"DecryptUTF8", "FFFFe9d9c9", "abc"},
        {"DecryptUTF8", "ffff", ""},
        {"DecryptUTF8", "ffffe", ""},        // five characters or fewer
        {"DecryptUTF8", "e9d9ffffc9", ""},   // the mark anywhere but at the start
        {"DecryptUTF8", "Ffffe9d9c9", ""},   // neither case of the mark
        {"DecryptUTF8", "ffffe9d", "a\xFF"}, // a lone last character reads as 0xFF
        {"DecryptUTF8", "ffffzz", "\xFF"},   // no digits: an empty number
        {"EncryptUTF16", "abc", "e9ffd9ffc9ff"},
        {"EncryptUTF16", "\xE2\x82\xAC", "35fd"}, // the euro sign
        {"EncryptUTF16", "", ""},
        {"DecryptUTF16", "35fd", "\xE2\x82\xAC"},
        {"DecryptUTF16", "e9ffd9ffc9ff", "abc"},
        {"DecryptUTF16", "e9f", ""},
        {"DecryptUTF16", "e9ffd9", "a"}, // a short last group is ignored
        {"DecryptUTF16", "2c72ff12", "\xF0\x9F\x98\x80"},
        {"EncryptUTF16", "\xF0\x9F\x98\x80", "2c72ff12"}, // a pair of surrogates: two units
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.method, c.in), c.out) << c.method << " of \"" << c.in << "\"";
}

TEST_F(Encryption, CharactersFromU0080ToU00FFAreOneUnitWithAZeroHighByte) {
    for (unsigned cp = 0x80; cp <= 0xFF; ++cp) {
        // The two-byte UTF-8 form built by hand: 0xE9 becomes 0xC3 0xA9.
        std::string text = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        std::string scramble = call("EncryptUTF16", text);
        ASSERT_EQ(scramble.size(), 4u);
        // A zero high byte complements to 0xFF; the decoder has a separate branch for this "ff".
        EXPECT_EQ(scramble.substr(2), "ff") << cp;
        EXPECT_EQ(call("DecryptUTF16", scramble), text) << cp;
    }
}

TEST_F(Encryption, TextThatCannotBeConvertedReachesTheCallerAsABadConversion) {
    // In turn: a byte that never occurs in UTF-8, a lead byte with nothing after it, then the two
    // marked cases.
    const std::string notText[] = {"\xFF", "a\xC3", "\xED\xA0\x80" /* a surrogate */,
                                   "\xC0\xAF" /* overlong */};
    for (const std::string& text : notText) {
        try {
            call("EncryptUTF16", text);
            // Reached only if the call returned; being non-fatal, it lets the remaining texts run.
            ADD_FAILURE() << "no failure";
        } catch (const TesselException& e) {
            EXPECT_STREQ(e.what(), "bad conversion");
        }
    }
    // Units that are no UTF-16: a lone high surrogate (0xD800), a lone low one (0xDC00).
    for (const char* units : {"ff72", "ff32", "ff32e9ff"})
        EXPECT_THROW(call("DecryptUTF16", units), TesselException) << units;
}

TEST_F(Encryption, AnArgumentThatIsNoTextFails) {
    EXPECT_THROW(session.jCall("ENC.EncryptUTF8", true), TesselException);
}

TEST_F(Encryption, TheLibraryExportsItsLinkSymbol) {
    // The leading space and the newline in the searched text make it match a whole name in nm's
    // output, not part of a longer one.
    std::string symbols =
        QvTesting::capture("nm -D --defined-only " + QvTesting::binDir() + "/cipherkit.dll");
    EXPECT_NE(symbols.find(" force_link_tessel_module_TesselEncryption\n"), std::string::npos) << symbols;
}

TEST_F(Encryption, UnloadingTheModuleRemovesTheClass) {
    // The alias is given up before its module is unloaded; after that, both the class lookup and a
    // new binding have to fail.
    session.unregisterClass("ENC");
    TesselManager::getInstance().unloadModule("cipherkit");
    EXPECT_FALSE(tesselGetDefaultMetaService()->getModule()->findClassByName("Encryption"));
    EXPECT_THROW(session.jCall("TESSEL.addInterface", "Encryption", json::parse(R"({"alias":"ENC"})")),
                 TesselException);
}

} // namespace
