/*
 * Checks when FileBackingStoreIO takes the process to be in protected mode and where its writes
 * then go. A test sets the integrity level, calls checkForProtectedMode and then writes, since the
 * path reported by write is the visible sign of the mode. With the mode on and no broker library,
 * write reports the prefixed path; with the mode off, or with the broker opening the files, it
 * leaves the caller's string alone.
 */
#include "core/File.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Libraries.h"
#include "sdk/tests/support/StoreText.h"
#include "services/FileBackingStoreIO.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>
#include <windows.h>

using Qvist::File;
using Qvist::SmartPtr;
using Qvist::Services::FileBackingStoreIO;
using QvTesting::storeWithText;
using QvTesting::textOfStore;
namespace Integrity = QvPlatform::Integrity;

namespace {

const File kFile(L"C:\\Users\\user\\AppData\\LocalLow\\Kestrova\\settings.xml");

// Where a write reports that the data went: only a process in protected mode is told.
std::wstring usedPathAfterWrite(FileBackingStoreIO& io) {
    // The marker is no path, so a string that write left alone can be told from one it filled in.
    std::wstring used = L"unchanged";
    io.write(storeWithText("<p/>"), used);
    return used;
}

TEST(ProtectedMode, IsOnForLowIntegrityOnly) {
    // The cases sit on both sides of each limit: 0x0FFF and 0x2000 are off, while 0x1000 and
    // 0x1FFF, the ends of the low range, are on.
    struct Case {
        uint32_t level;
        bool on;
    } cases[] = {{0x0000, false}, {0x0FFF, false}, {0x1000, true},
                 {0x1FFF, true},  {0x2000, false}, {0x3000, false}};
    SmartPtr<FileBackingStoreIO> io(new FileBackingStoreIO(kFile, false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Integrity::setLevel(c.level);
        // The same object is checked again for each level, so the step from 0x1FFF to 0x2000 also
        // shows the mode being switched off.
        io->checkForProtectedMode();
        std::wstring used = usedPathAfterWrite(*io);
        EXPECT_EQ(used, c.on ? L"\\\\?\\" + std::wstring(kFile) : L"unchanged");
        EXPECT_EQ(textOfStore(*io->read()), "<p/>");
    }
}

TEST(ProtectedMode, StaysOffWhenTheTokenCannotBeRead) {
    SmartPtr<FileBackingStoreIO> io(new FileBackingStoreIO(kFile, false));
    Integrity::setLevel(0x1000);
    // The mode is on before the token fails, so the result below shows that a failed check clears
    // it instead of keeping the last answer.
    io->checkForProtectedMode();
    Integrity::failOpenToken(ERROR_ACCESS_DENIED);
    io->checkForProtectedMode();
    EXPECT_EQ(usedPathAfterWrite(*io), L"unchanged");
    Integrity::failOpenToken(0);
    Integrity::setInvalidSid(true);
    io->checkForProtectedMode();
    EXPECT_EQ(usedPathAfterWrite(*io), L"unchanged");
}

TEST(ProtectedMode, FilesOpenThroughTheBrokerWhenItIsThere) {
    QvPlatform::Libraries::mapName(L"ieframe.dll", QvTesting::binDir() + "/qvbroker.dll");
    HMODULE broker = LoadLibraryW(L"ieframe.dll");
    ASSERT_NE(broker, nullptr);
    // This points into the loaded module, so it may be read only until FreeLibrary.
    int* opens = reinterpret_cast<int*>(GetProcAddress(broker, "brokerOpens"));
    ASSERT_NE(opens, nullptr);

    Integrity::setLevel(0x1000);
    SmartPtr<FileBackingStoreIO> io(new FileBackingStoreIO(kFile, false));
    io->checkForProtectedMode();
    EXPECT_EQ(usedPathAfterWrite(*io), L"unchanged"); // the broker's files are where they were asked for
    int afterWrite = *opens;
    EXPECT_GT(afterWrite, 0);
    EXPECT_EQ(textOfStore(*io->read()), "<p/>");
    // One read costs exactly one open through the broker.
    EXPECT_EQ(*opens, afterWrite + 1);
    io->write(storeWithText("<q/>"));
    EXPECT_EQ(textOfStore(*io->read()), "<q/>");
    FreeLibrary(broker);
}

} // namespace
