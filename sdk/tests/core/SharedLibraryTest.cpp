#include "core/Exceptions.h"
#include "core/File.h"
#include "core/SharedLibrary.h"
#include "core/TextConv.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/ZipBuilder.h"
#include "services/Archive.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using Qvist::BackingStore;
using Qvist::File;
using Qvist::SmartPtr;
using Qvist::Util::SharedLibrary;
using Qvist::Util::SharedLibraryError;

namespace {

const File kFolder(L"C:\\Users\\user\\AppData\\Local\\Temp\\plugins");

SmartPtr<BackingStore> bytesOfFile(const std::string& hostPath) {
    SmartPtr<BackingStore> s(new BackingStore());
    EXPECT_TRUE(s->load(File(QvPlatform::Paths::toWindows(hostPath))));
    return s;
}

std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const SharedLibraryError& e) {
        return e.msg();
    }
    return "none";
}

using AnswerFn = int (*)(int);

TEST(SharedLibrary, ALibraryFromAPathIsLoadedAndItsSymbolsFound) {
    File path(QvPlatform::Paths::toWindows(QvTesting::binDir() + "/plugsym.dll"));
    SmartPtr<SharedLibrary> lib(new SharedLibrary(path));
    EXPECT_NE(lib->getHandle(), nullptr);
    auto answer = reinterpret_cast<AnswerFn>(lib->lookupSymbol(std::wstring(L"plugsym_answer")));
    EXPECT_EQ(answer(20), 41);
    EXPECT_EQ(errorOf([&] { lib->lookupSymbol("plugsym_question"); }), "Symbol Not Found: plugsym_question");
    lib = nullptr;
    EXPECT_TRUE(path.exists()); // a library it did not write stays
}

TEST(SharedLibrary, ALibraryWrittenFromBytesGoesAgainWithItsFolder) {
    SmartPtr<SharedLibrary> lib(
        new SharedLibrary(L"plugsym.dll", bytesOfFile(QvTesting::binDir() + "/plugsym.dll"), kFolder));
    const File written = kFolder / L"plugsym.dll";
    EXPECT_TRUE(written.exists());
    struct stat st {};
    ASSERT_EQ(stat(QvPlatform::Paths::toHost(kFolder).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0022, 0u) << "the folder is writable by others";
    auto answer = reinterpret_cast<AnswerFn>(lib->lookupSymbol("plugsym_answer"));
    EXPECT_EQ(answer(1), 3);
    lib = nullptr;
    EXPECT_FALSE(written.exists());
    EXPECT_FALSE(kFolder.exists());
}

TEST(SharedLibrary, ALibraryHeldAsAZipEntryIsExtractedLoadedAndRemovedAgain) {
    SmartPtr<BackingStore> bytes = bytesOfFile(QvTesting::binDir() + "/plugsym.dll");
    QvTesting::ZipItem item;
    item.name = "bin/plugsym.dll";
    item.data = QvTesting::textOfStore(*bytes);
    item.method = 8;
    const File zip(L"C:\\work\\plugin.zip");
    zip.path().mkdirs();
    ASSERT_TRUE(QvTesting::storeWithText(QvTesting::ZipBuilder().add(item).build())->save(zip));
    SmartPtr<Qvist::Services::Archive> archive(new Qvist::Services::Archive(zip));
    archive->load();

    SmartPtr<SharedLibrary> lib(
        new SharedLibrary(L"plugsym.dll", archive->read(std::string("bin/plugsym.dll")), kFolder));
    auto answer = reinterpret_cast<AnswerFn>(lib->lookupSymbol("plugsym_answer"));
    EXPECT_EQ(answer(4), 9);
    EXPECT_EQ(errorOf([&] { lib->lookupSymbol("missing"); }), "Symbol Not Found: missing");
    lib = nullptr;
    EXPECT_FALSE((kFolder / L"plugsym.dll").exists());
    EXPECT_FALSE(kFolder.exists());
}

TEST(SharedLibrary, LoadFailuresAreReportedAsTheirKind) {
    const File missing = kFolder / L"none.dll";
    EXPECT_EQ(errorOf([&] { SharedLibrary lib(missing); }),
              "File \"" + Qvist::narrow(missing) + "\" doesn't exist");

    // Bytes that are no library: the written file stays for a look at it.
    SmartPtr<BackingStore> junk(new BackingStore());
    junk->write("not a library", 13);
    const File written = kFolder / L"junk.dll";
    EXPECT_EQ(errorOf([&] { SharedLibrary lib(L"junk.dll", junk, kFolder); }),
              "Failed to load: \"" + Qvist::narrow(written) + "\"");
    EXPECT_TRUE(written.exists());
}

TEST(SharedLibrary, NamesThatWouldLeaveTheFolderAreRefused) {
    SmartPtr<BackingStore> data = bytesOfFile(QvTesting::binDir() + "/plugsym.dll");
    for (const wchar_t* name : {L"..\\evil.dll", L"sub/evil.dll", L"C:evil.dll", L"..", L""}) {
        SCOPED_TRACE(Qvist::narrow(name));
        EXPECT_THROW(SharedLibrary lib(name, data, kFolder), SharedLibraryError);
    }
    EXPECT_FALSE((kFolder.path() / L"evil.dll").exists());
}

} // namespace
