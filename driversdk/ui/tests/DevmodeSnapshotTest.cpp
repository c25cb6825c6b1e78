// The page DEVMODE snapshot of a ticket: its Base64 text read as coreutils' "base64 -d -i" reads
// it, a whole DEVMODE taken only when its sizes and this driver's block are there, and the page
// size it names put first among the capabilities' page sizes.
#include "support/OemShellFixture.h"
#include "support/TicketTexts.h"

#include "Base64.h"
#include "DevmodeSnapshot.h"
#include "PTProvider.h"
#include "core/LittleEndian.h"
#include "dom/Node.h"
#include "model/QvistObj.h"
#include "testing/Command.h"
#include "testing/DevmodeBuffers.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "ticket/TicketNode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace Qvist;
using namespace QvTesting;

namespace {

// What coreutils makes of the text: its bytes, or nothing when it reports the text invalid.
struct Decoded {
    bool ok;
    std::vector<uint8_t> bytes;
    bool operator==(const Decoded&) const = default;
};

Decoded coreutils(const std::string& text) {
    const std::string path = currentRoot() + "/base64.txt";
    writeFile(path, text);
    const CommandResult result = run("base64 -d -i '" + path + "' 2>/dev/null");
    if (result.status != 0)
        return {false, {}};
    return {true, std::vector<uint8_t>(result.out.begin(), result.out.end())};
}

Decoded ours(const std::string& text) {
    Decoded out{false, {}};
    out.ok = decodeBase64(text, out.bytes);
    return out;
}

TEST(Snapshots, Base64TextDecodesAsCoreutilsDecodesIt) {
    std::mt19937 random(7);
    std::vector<std::string> texts = {"", "QQ==QUI=", "QU=JD", "Q===", "QR==", "====", "QUJD\r\nRA==\n", "Q"};
    for (size_t length = 0; length <= 13; ++length) {
        std::vector<uint8_t> bytes(length);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(random());
        const std::string padded = base64(bytes);
        std::string unpadded = padded;
        while (!unpadded.empty() && unpadded.back() == '=')
            unpadded.pop_back();
        texts.push_back(padded);                  // length 0 modulo 4
        texts.push_back(unpadded);                // 2 or 3 modulo 4 without padding
        texts.push_back(unpadded + "A");          // one more character
        texts.push_back(base64(bytes, 4));        // a line break after every group
        texts.push_back(base64(bytes, 3));        // line breaks inside groups
        texts.push_back(" *" + padded + "\t-\n"); // characters outside the alphabet
    }
    for (const std::string& text : texts)
        EXPECT_EQ(ours(text), coreutils(text)) << '"' << text << '"';
    // The text ends at a NUL.
    EXPECT_EQ(ours(std::string("QUJD\0RA==", 9)), ours("QUJD"));
}

// A whole DEVMODE as the print system snapshots it, and ways to spoil it.
struct SnapshotCase {
    const char* what;
    void (*spoil)(Bytes& whole, std::string& text);
    bool taken;
};

TEST(Snapshots, OnlyAWholeDevmodeWithThisDriversBlockIsTaken) {
    const SnapshotCase cases[] = {
        {"whole", [](Bytes&, std::string&) {}, true},
        {"with line breaks", [](Bytes& whole, std::string& text) { text = base64(whole, 76); }, true},
        {"truncated", [](Bytes&, std::string& text) { text = text.substr(0, text.size() / 2 / 4 * 4); },
         false},
        {"shorter than its size fields",
         [](Bytes& whole, std::string& text) { text = base64(Bytes(whole.begin(), whole.begin() + 60)); },
         false},
        {"oversized driver-extra area",
         [](Bytes& whole, std::string& text) {
             devmodeIn(whole)->dmDriverExtra = 0xFFFF;
             text = base64(whole);
         },
         false},
        {"oversized public part",
         [](Bytes& whole, std::string& text) {
             devmodeIn(whole)->dmSize = 0xFFF0;
             text = base64(whole);
         },
         false},
        {"short dmSize",
         [](Bytes& whole, std::string& text) {
             devmodeIn(whole)->dmSize = 20;
             text = base64(whole);
         },
         false},
        {"bad signature",
         [](Bytes& whole, std::string& text) {
             whole[blockOffsetIn(16) + 4] ^= 0x01;
             text = base64(whole);
         },
         false},
        {"a core part that fills the driver-extra area",
         [](Bytes& whole, std::string& text) {
             LittleEndian::storeU16(whole.data() + sizeof(DEVMODEW) + 8, devmodeIn(whole)->dmDriverExtra);
             text = base64(whole);
         },
         false},
        {"no core part (driver-extra of ten bytes)",
         [](Bytes& whole, std::string& text) {
             devmodeIn(whole)->dmDriverExtra = 10;
             text = base64(Bytes(whole.begin(), whole.begin() + sizeof(DEVMODEW) + 10));
         },
         false},
        {"not Base64", [](Bytes&, std::string& text) { text = "QUJDR"; }, false},
    };
    for (const SnapshotCase& c : cases) {
        Bytes whole = wholeDevmode(publicDevmode(L"Office"), CoreLayout::Unidrv, 16, emptyBlock());
        std::string text = base64(whole);
        c.spoil(whole, text);
        DevmodeSnapshot snapshot;
        ASSERT_EQ(snapshot.read(importedText(snapshotTicket(text))), c.taken) << c.what;
        if (!c.taken) {
            EXPECT_TRUE(snapshot.bytes().empty()) << c.what;
            continue;
        }
        EXPECT_EQ(snapshot.bytes(), whole) << c.what;
        EXPECT_EQ(snapshot.blockOffset(), blockOffsetIn(16)) << c.what;
        EXPECT_EQ(snapshot.blockBytes(), KestBlock::kSize) << c.what;
    }
}

// The page sizes of a printer whose private block carries the custom print paper's form name.
class CurrentMediaSize : public OemShellFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        const char* const names[] = {"CustomPrintPaperSize"};
        writeBasePackage(pluginEntry("custom", true, "rules/custom.db"),
                         {{"rules/custom.db",
                           rulesBytes("custom", freeTextRules(names) + "insert into annotations values "
                                                                       "(8192, 'devmode', 'custom');")}});
        core = new QvPlatform::PrintCore(false);
        OEMPTOPTS options = 0;
        INT count = 0;
        BSTR* namespaces = nullptr;
        ASSERT_EQ(provider->BindPrinter(printer.getHandle(), 1, &options, &count, &namespaces), S_OK);
        SysFreeString(namespaces[0]);
        CoTaskMemFree(namespaces);
    }
    void TearDown() override {
        provider->Release();
        OemShellFixture::TearDown();
    }

    // A snapshot of the printer's DEVMODE with the paper and the private block's settings.
    std::string snapshot(short paper, const PropertyManager& settings) {
        Bytes whole = wholeDevmode(publicDevmode(L"Office"), CoreLayout::Unidrv, 16, emptyBlock());
        SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
        PropertyManager written = settings;
        holder->get()->devmode()->writeTo(written, nullptr, nullptr, blockIn(whole, blockOffsetIn(16)));
        DEVMODEW* dm = devmodeIn(whole);
        dm->dmPaperSize = paper;
        if (paper == DMPAPER_USER) {
            dm->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
            dm->dmPaperWidth = 1234;
            dm->dmPaperLength = 2345;
        }
        return base64(whole, 76);
    }

    // The option names of the capabilities' page sizes after the move.
    std::string movedFor(const std::string& ticketText) {
        SmartPtr<Dom::INode> sizes = importedText(
            "<psf:Feature xmlns:psf=\"urn:f\" name=\"psk:PageMediaSize\">"
            "<psf:Property name=\"psk:DisplayName\"><psf:Value>Size</psf:Value></psf:Property>"
            "<psf:Option name=\"psk:ISOA4\"><psf:Property name=\"psk:DisplayName\"><psf:Value>A4</psf:Value>"
            "</psf:Property></psf:Option>"
            "<psf:Option name=\"psk:NorthAmericaLetter\"/>"
            "<psf:Option name=\"psk:ISOA5\"/>"
            "<psf:Option name=\"ns0000:Form1\"><psf:Property name=\"psk:DisplayName\"><psf:Value>My "
            "Form</psf:Value>"
            "</psf:Property></psf:Option>"
            "<psf:Option name=\"ns0000:Form2\"><psf:Property name=\"psk:DisplayName\"><psf:Value>Other Form"
            "</psf:Value></psf:Property></psf:Option></psf:Feature>");
        SmartPtr<Dom::INode> schema = importedText(
            "<psf:PrintCapabilities xmlns:psf=\"urn:f\"><psf:Feature name=\"psk:PageMediaSize\" "
            "mappedName=\"PaperSize\">"
            "<psf:Option name=\"psk:ISOA4\" mappedName=\"A4\"/><psf:Option name=\"psk:NorthAmericaLetter\" "
            "mappedName=\"Letter\"/><psf:Option name=\"psk:ISOA5\" mappedName=\"A5\"/></psf:Feature>"
            "</psf:PrintCapabilities>");
        provider->moveCurrentMediaSizeFirst(ticketText.empty() ? nullptr : importedText(ticketText), schema,
                                            sizes);
        std::string names;
        for (size_t i = 0; i < sizes->getNumChildren(); ++i)
            names += (i ? " " : "") + Ticket::attributeText(*sizes->getChild(i), "name");
        return names;
    }

    PTProvider* provider = new PTProvider();
};

TEST_F(CurrentMediaSize, TheCurrentPageSizeGoesFirstAndTheOthersKeepTheirOrder) {
    PropertyManager other;
    other["CustomPrintPaperSize"] = "Other Form";
    PropertyManager unknown;
    unknown["CustomPrintPaperSize"] = "Nobody's Form";
    const std::string start =
        "psk:DisplayName psk:ISOA4 psk:NorthAmericaLetter psk:ISOA5 ns0000:Form1 ns0000:Form2";
    const struct {
        const char* what;
        std::string ticket;
        std::string order;
    } cases[] = {
        {"the ticket's option",
         snapshotTicket(
             snapshot(DMPAPER_LETTER, other),
             "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option/><psf:Option name=\"psk:ISOA5\"/>"
             "</psf:Feature>"),
         "psk:DisplayName psk:ISOA5 psk:ISOA4 psk:NorthAmericaLetter ns0000:Form1 ns0000:Form2"},
        {"a snapshot with a named paper", snapshotTicket(snapshot(DMPAPER_LETTER, other)),
         "psk:DisplayName psk:NorthAmericaLetter psk:ISOA4 psk:ISOA5 ns0000:Form1 ns0000:Form2"},
        {"a snapshot with a custom paper", snapshotTicket(snapshot(DMPAPER_USER, other)),
         "psk:DisplayName ns0000:Form2 psk:ISOA4 psk:NorthAmericaLetter psk:ISOA5 ns0000:Form1"},
        {"a custom paper no option shows", snapshotTicket(snapshot(DMPAPER_USER, unknown)), start},
        {"a paper the schema does not map", snapshotTicket(snapshot(DMPAPER_A3, other)), start},
        {"a ticket's option the capabilities lack",
         snapshotTicket(
             "", "<psf:Feature name=\"psk:PageMediaSize\"><psf:Option name=\"psk:ISOB5\"/></psf:Feature>"),
         start},
        {"neither", snapshotTicket("AAAA"), start},
        {"no ticket", "", start},
    };
    for (const auto& c : cases)
        EXPECT_EQ(movedFor(c.ticket), c.order) << c.what;
}

} // namespace
