/*
 * Runs the resolver's unzip, move, copy, delete, read and write actions, and the zip extraction
 * interface, on real files in a "work" folder below the test root. Tests build their input with
 * put() and the zip builder, act through the session with drive Z: paths, and then check the disk
 * or the spooler directly, so a wrong answer from the bus cannot hide a wrong result. Failure
 * tests also check that earlier content is still there and that nothing extra was left behind.
 */
#include "qvplatform/Paths.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselManager.h"

#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"
#include "testing/SpoolerLibrary.h"
#include "testing/ZipBuilder.h"
#include "winspool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using TesselCore::json;
namespace fs = std::filesystem;

namespace {

// The resolver's actions on files and printer data, and the minizip interface, as the package
// actions call them. Windows paths are on drive Z:, the host's own root.
class ResourceActions : public QvTesting::SpoolerFixture {
protected:
    TesselSession& session = TesselManager::getInstance().session("actions-session");
    std::string root;

    void SetUp() override {
        SpoolerFixture::SetUp();
        TesselControl::reset();
        root = QvTesting::currentRoot() + "/work";
        fs::create_directories(root);
        session.jCall("TESSEL.addInterface", "URLResolver", json::parse(R"({"alias":"RESOLVER"})"));
        session.jCall("RESOLVER.AddScheme", "PrinterDataResolver", "Office");
        session.jCall("TESSEL.addInterface", "TesselMiniZip", json::parse(R"({"alias":"MINIZIP"})"));
    }
    void TearDown() override { TesselControl::reset(); }

    std::string at(const std::string& relative) const { return "Z:" + root + "/" + relative; }
    // A missing file reads as an empty string here, so tests that need absence ask fs::exists
    // instead.
    std::string file(const std::string& relative) const {
        std::ifstream in(root + "/" + relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Creates the parent folders first, since an output stream does not create them, and
    // overwrites a file that is already there.
    void put(const std::string& relative, const std::string& text) const {
        fs::create_directories(fs::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative, std::ios::binary) << text;
    }
    void act(const std::string& source, const std::string& target, const char* action) {
        session.jCall("RESOLVER.actionResource", source, target, action);
    }
    // Lists through the resolver, not the file system, so names come back relative to the folder
    // with backslashes, as in "sub\\abc". A folder that does not exist gives an empty list.
    std::vector<std::string> files(const std::string& folder) {
        std::vector<std::string> out;
        const json answer = session.jCall("RESOLVER.stat", at(folder) + "?listall=true");
        for (const json& name : answer["Files"].elements())
            out.push_back(name.asString());
        return out;
    }
};

TEST_F(ResourceActions, UnzipReplacesTheFolderWholeAndStatListsItsFiles) {
    put("pkg.zip", QvTesting::ZipBuilder().add("ABCDsettings.xml", "<s/>").add("sub/abc", "x").build());
    put("custom/old.txt", "old");
    act(at("pkg.zip"), at("custom"), "unzip");
    EXPECT_EQ(files("custom"), (std::vector<std::string>{"ABCDsettings.xml", "sub\\abc"}));
    act(at("custom/ABCDsettings.xml"), at("custom/WXYZsettings.xml"), "move");
    EXPECT_EQ(file("custom/WXYZsettings.xml"), "<s/>");
    // The file from before the unzip must be gone: the archive's content replaces the folder and
    // is not merged into it.
    EXPECT_FALSE(fs::exists(root + "/custom/old.txt"));
    EXPECT_TRUE(files("missing").empty());
}

TEST_F(ResourceActions, ManyMovesInOneFolderListItOnceAndTheMovedNamesMatchWithoutCase) {
    QvTesting::ZipBuilder zip;
    for (int i = 0; i < 500; ++i)
        zip.add("ABCD" + std::to_string(i) + ".xml", std::to_string(i));
    put("many.zip", zip.build());
    act(at("many.zip"), at("many"), "unzip");
    // Read after the unzip, so that only listings caused by the moves are counted.
    const uint64_t before = QvPlatform::Paths::folderListings();
    for (int i = 0; i < 500; ++i)
        act(at("many\\ABCD" + std::to_string(i) + ".xml"), at("many\\WXYZ" + std::to_string(i) + ".xml"),
            "move");
    // The 500 moves name 1000 paths, yet may list the folder once at most. Names remembered from
    // that listing therefore have to be updated by each move, or the lookups below would miss the
    // moved files.
    EXPECT_LE(QvPlatform::Paths::folderListings() - before, 1u);
    // A moved file is found under another case; a copy over it replaces that file, not a new one.
    act(at("many.zip"), at("many/wxyz7.XML"), "copy");
    // A count of 501 would mean that the copy made a second file, differing from WXYZ7.xml only in
    // case.
    EXPECT_EQ(files("many").size(), 500u);
    EXPECT_EQ(file("many/WXYZ7.xml"), file("many.zip"));
    EXPECT_EQ(file("many/WXYZ8.xml"), "8");
}

TEST_F(ResourceActions, AnEntryLeavingTheFolderFailsTheUnzipAndLeavesWhatWasThere) {
    // The names climb out with either separator, start at the root, climb out after first going
    // down, name a Windows device, or carry a drive letter.
    for (const char* evil : {"../evil", "..\\evil", "/abs", "a/../../evil", "nul.txt", "C:x"}) {
        // The acceptable entry comes first, so an unpack that wrote entries straight into the
        // target would already have left good.txt there when it met the bad one.
        put("bad.zip", QvTesting::ZipBuilder().add("good.txt", "g").add(evil, "e").build());
        put("target/kept.txt", "kept");
        EXPECT_THROW(act(at("bad.zip"), at("target"), "unzip"), TesselException) << evil;
        EXPECT_EQ(file("target/kept.txt"), "kept") << evil;
        // "../evil" taken from "target" would land exactly here.
        EXPECT_FALSE(fs::exists(root + "/evil")) << evil;
        EXPECT_FALSE(fs::exists(root + "/target/good.txt")) << evil;
    }
    // A damaged archive fails the same way.
    put("damaged.zip", "PK\x03\x04 not a zip");
    EXPECT_THROW(act(at("damaged.zip"), at("target"), "unzip"), TesselException);
    EXPECT_EQ(file("target/kept.txt"), "kept");
}

TEST_F(ResourceActions, AnUnpackFailingHalfWayLeavesTheInstalledFolderAsItWas) {
    std::string bytes = QvTesting::ZipBuilder().add("a.txt", "AAAA").add("b.txt", "BBBB").build();
    // Works only while the builder stores entries uncompressed, so that "BBBB" appears literally
    // in the archive. The content becomes "BBBX" at the same length, and the entry fails only when
    // its data is checked, after a.txt could be unpacked.
    bytes[bytes.find("BBBB") + 3] = 'X'; // the second entry no longer matches its CRC
    put("half.zip", bytes);
    put("installed/kept.txt", "kept");
    EXPECT_THROW(act(at("half.zip"), at("installed"), "unzip"), TesselException);
    EXPECT_EQ(files("installed"), std::vector<std::string>{"kept.txt"});
    // The two are half.zip and "installed"; a temporary unpack folder left beside them would make
    // three.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()),
              2); // no folder left over
}

TEST_F(ResourceActions, CopyReplacesWholeAndDeleteTakesFoldersWithTheirContents) {
    put("a.dll", "new");
    put("plugins/a.dll", "old");
    act(at("a.dll"), at("plugins/a.dll"), "copy");
    EXPECT_EQ(file("plugins/a.dll"), "new");
    EXPECT_EQ(files("plugins"), std::vector<std::string>{"a.dll"}); // no temporary left
    // The source is missing, so the copy must fail without first emptying or removing the existing
    // target.
    EXPECT_THROW(act(at("missing.dll"), at("plugins/a.dll"), "copy"), TesselException);
    EXPECT_EQ(file("plugins/a.dll"), "new");
    put("plugins/sub/b", "b");
    // Delete has no target, so the second address is empty.
    act(at("plugins"), "", "delete");
    EXPECT_FALSE(fs::exists(root + "/plugins"));
    EXPECT_THROW(act(at("a.dll"), "", "explode"), TesselException);
}

TEST_F(ResourceActions, PrinterDataValuesAreWrittenReadAndDeleted) {
    // A JSON array is stored as a multi-string value, while the plain text written further down
    // reads back as text.
    session.jCall("RESOLVER.setResource", "printerdata://Plugins", R"(["a","b"])", "toUTF8");
    HANDLE printer = nullptr;
    ASSERT_TRUE(SPOOL(OpenPrinterW)(const_cast<LPWSTR>(L"Office"), &printer, nullptr));
    DWORD type = 0, needed = 0;
    BYTE data[64] = {};
    // Asks the spooler itself, so the stored type and bytes are checked without the resolver's own
    // conversion.
    EXPECT_EQ(SPOOL(GetPrinterDataExW)(printer, L"PrinterDriverData", L"Plugins", &type, data, sizeof data,
                                       &needed),
              DWORD(ERROR_SUCCESS));
    EXPECT_EQ(type, DWORD(REG_MULTI_SZ));
    // Five 16-bit units make 10 bytes: "a", its terminator, "b", its terminator, and the final
    // zero that ends the list. The explicit length keeps the zero bytes in the expected string.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), needed), std::string("a\0\0\0b\0\0\0\0\0", 10));
    SPOOL(ClosePrinter)(printer);

    session.jCall("RESOLVER.setResource", "printerdata://Note", "text", "toUTF8");
    EXPECT_EQ(session.jCall("RESOLVER.getResource", "printerdata://Note", "toUTF8").asString(), "text");
    EXPECT_TRUE(session.jCall("RESOLVER.exists", "printerdata://Note").asBool());
    act("printerdata://Note", "", "delete");
    EXPECT_FALSE(session.jCall("RESOLVER.exists", "printerdata://Note").asBool());
    // The value was just deleted; deleting it again is an error, not a silent success.
    EXPECT_THROW(act("printerdata://Note", "", "delete"), TesselException);
}

TEST_F(ResourceActions, FilesAreWrittenAndFound) {
    // Nothing here creates the folder "u", so the write has to create it.
    session.jCall("RESOLVER.setResource", at("u/~merge"), "merge", "toUTF8");
    EXPECT_EQ(file("u/~merge"), "merge");
    EXPECT_TRUE(session.jCall("RESOLVER.exists", at("u/~merge")).asBool());
    EXPECT_FALSE(session.jCall("RESOLVER.exists", at("u/none")).asBool());
}

TEST_F(ResourceActions, ExtractFilesWritesTheNamedEntriesOnly) {
    put("plugin.zip", QvTesting::ZipBuilder().add("licence/en-us.txt", "terms").add("other", "o").build());
    // The entry's own folder is kept below the target, giving plugins/licence/en-us.txt.
    session.jCall("MINIZIP.extractfiles", "licence/en-us.txt", at("plugin.zip"), at("plugins"));
    EXPECT_EQ(file("plugins/licence/en-us.txt"), "terms");
    EXPECT_FALSE(fs::exists(root + "/plugins/other"));
    EXPECT_THROW(session.jCall("MINIZIP.extractfiles", "missing", at("plugin.zip"), at("plugins")),
                 TesselException);
    // The archive does hold "other", but the name asked for climbs out of "plugins" and would land
    // in the work folder.
    EXPECT_THROW(session.jCall("MINIZIP.extractfiles", "../other", at("plugin.zip"), at("plugins")),
                 TesselException);
    EXPECT_FALSE(fs::exists(root + "/other"));
}

} // namespace
