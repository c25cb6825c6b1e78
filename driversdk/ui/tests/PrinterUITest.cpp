// The driver UI object as the print core drives it through the print system: what GetInfo
// answers, the DEVMODE requests on whole DEVMODEs and the printer's shared host, the core
// helper's life, the slots other parts fill, and the trace and error lines of its frame.
#include "support/OemShellFixture.h"

#include "PrinterUI.h"
#include "devmode/Devmode.h"
#include "model/QvistObj.h"
#include "qvplatform/Paths.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Qvist;

namespace {

class PrinterUITest : public QvTesting::OemShellFixture {
protected:
    // Reuses the loaded entry and loads one only when there is none, so repeated calls in a test
    // reach the same driver object. The reference is dead once a test resets entry.
    IPrintOemUI2& ui() { return entry ? entry->ui() : load().ui(); }

    // The private block of the DEVMODE as the printer's host reads it.
    bool hostAccepts(QvPrintSys::WholeDevmode& devmode) {
        // Holding the host through the SmartPtr keeps it alive while the raw pointers below are
        // followed. The printer name has to be the one the DEVMODE was made for.
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(L"Office"), L"");
        return holder->get()->devmode()->getPrivateDevmode()->isValid(
            reinterpret_cast<KestDevMode*>(devmode.privateBlock()), devmode.privateSize());
    }
};

TEST_F(PrinterUITest, ThePrintSystemLearnsTheSignatureVersionAndPrivateSize) {
    QvPrintSys::DriverUiEntry& e = load();
    // These numbers return below as GetInfo's answers, as DevMode's size and as the smallest block
    // findPrivateDevmode accepts, so a change to one has to be carried through those tests too.
    EXPECT_EQ(e.signature(), 0x51565354u);
    EXPECT_EQ(e.version(), 4835u);
    EXPECT_EQ(e.privateSize(), 10240u);
}

TEST_F(PrinterUITest, GetInfoAnswersTheKnownModesAndRefusesTheOthers) {
    struct Case {
        const char* name;
        DWORD mode;
        DWORD size;
        HRESULT result;
        DWORD value;     // written on success
        DWORD lastError; // set on failure
    };
    // The last row asks for a mode that is answered elsewhere in the table, so it fails by its
    // buffer size alone, and with a different error from the refused modes.
    const Case cases[] = {
        {"signature", OEMGI_GETSIGNATURE, 4, S_OK, 0x51565354, 0},
        {"interface version", OEMGI_GETINTERFACEVERSION, 4, E_FAIL, 0, ERROR_INVALID_PARAMETER},
        {"version", OEMGI_GETVERSION, 4, S_OK, 4835, 0},
        {"publisher", OEMGI_GETPUBLISHERINFO, 4, E_FAIL, 0, ERROR_INVALID_PARAMETER},
        {"helper interfaces", OEMGI_GETREQUESTEDHELPERINTERFACES, 4, S_OK, OEMPUBLISH_IPRINTCOREHELPER, 0},
        {"3 bytes", OEMGI_GETSIGNATURE, 3, E_FAIL, 0, ERROR_INSUFFICIENT_BUFFER},
    };
    for (const Case& c : cases) {
        // No row expects this value, so an S_OK that wrote nothing is caught.
        DWORD value = 0xDEADBEEF;
        // Clears what the previous row left behind; otherwise a refusal that set no error could
        // pass on a stale ERROR_INVALID_PARAMETER.
        SetLastError(0);
        EXPECT_EQ(ui().GetInfo(c.mode, &value, c.size, nullptr), c.result) << c.name;
        if (c.result == S_OK) {
            EXPECT_EQ(value, c.value) << c.name;
        } else {
            EXPECT_EQ(GetLastError(), c.lastError) << c.name;
        }
    }
    // The size query: every answer is four bytes.
    DWORD needed = 0;
    // A null buffer of size 0 succeeds, whereas a real buffer of 3 bytes fails above. The pointer
    // for the needed size may be null as well.
    EXPECT_EQ(ui().GetInfo(OEMGI_GETSIGNATURE, nullptr, 0, &needed), S_OK);
    EXPECT_EQ(needed, 4u);
    EXPECT_EQ(ui().GetInfo(OEMGI_GETSIGNATURE, nullptr, 0, nullptr), S_OK);
}

TEST_F(PrinterUITest, DevModeSizeNeedsNoPrinterNorHost) {
    // Apart from its size the parameter stays zero: no printer handle and no DEVMODEs. An answer
    // that needed either would fail here, and cbBufSize starts at 0, so 10240 must have been
    // written.
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    EXPECT_EQ(ui().DevMode(OEMDM_SIZE, &param), S_OK);
    EXPECT_EQ(param.cbBufSize, 10240u);
}

TEST_F(PrinterUITest, DefaultWritesABlockTheHostAcceptsAndConvertAndMergeKeepIt) {
    QvPrintSys::DriverUiEntry& e = load();
    QvPrintSys::WholeDevmode defaults = e.newDevmode(L"Office");
    ASSERT_EQ(e.defaultDevmode(defaults), S_OK);
    EXPECT_TRUE(hostAccepts(defaults));
    // The public part got the host's defaults and the whole DEVMODE gives up its block.
    EXPECT_NE(defaults.publicPart()->dmFields, 0u);
    // Compares addresses: the search returns a pointer into the caller's DEVMODE, not to a copy.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(PrinterUI::findPrivateDevmode(defaults.publicPart())),
              defaults.privateBlock());

    // Each request writes into a new DEVMODE with the defaults as input. The host's check alone
    // would also pass a valid block with other settings, hence the comparison over all 10240
    // bytes.
    for (DWORD mode : {DWORD{OEMDM_CONVERT}, DWORD{OEMDM_MERGE}}) {
        QvPrintSys::WholeDevmode out = e.newDevmode(L"Office");
        ASSERT_EQ(e.devMode(mode, &defaults, &out), S_OK) << mode;
        EXPECT_TRUE(hostAccepts(out)) << mode;
        EXPECT_EQ(std::memcmp(out.privateBlock(), defaults.privateBlock(), defaults.privateSize()), 0)
            << mode;
    }
}

TEST_F(PrinterUITest, UnknownDevModeRequestsFailWithAnInvalidParameter) {
    QvPrintSys::DriverUiEntry& e = load();
    // The OEMDM_ requests run from 1 to 4, so 0 and 5 are the nearest values outside them.
    for (DWORD mode : {0u, 5u}) {
        QvPrintSys::WholeDevmode devmode = e.newDevmode(L"Office");
        SetLastError(0);
        EXPECT_EQ(e.devMode(mode, &devmode, &devmode), E_FAIL) << mode;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << mode;
    }
}

TEST_F(PrinterUITest, KeepsTheCoreHelperThroughAddRefAndReleaseUntilItEnds) {
    // Has to be read before ui(), because loading the driver already publishes the core and raises
    // the count.
    const ULONG before = core->references();
    IPrintOemUI2& object = ui(); // publishes the core
    const ULONG published = core->references();
    EXPECT_EQ(published, before + 2); // one held by each driver object
    // The entry holds the first reference, so this one makes 2. The object's own count has no
    // effect on the core's, as the unchanged figure below shows.
    EXPECT_EQ(object.AddRef(), 2u);
    EXPECT_EQ(object.Release(), 1u);
    EXPECT_EQ(core->references(), published);
    // Publishing again replaces the helper, keeping one reference.
    EXPECT_EQ(object.PublishDriverInterface(core), S_OK);
    // The new reference and the release of the old one cancel out; a missing release would show as
    // published + 1.
    EXPECT_EQ(core->references(), published);
    // Ending the entry ends both driver objects, and each gives back its reference to the core.
    // This works because the AddRef above was already paired with a Release.
    entry.reset();
    EXPECT_EQ(core->references(), before);
}

TEST_F(PrinterUITest, PublishingAnObjectWithoutTheCoreHelperFails) {
    IPrintOemUI2& object = ui();
    const ULONG published = core->references();
    // The driver object itself answers no core helper.
    EXPECT_EQ(object.PublishDriverInterface(&object), E_FAIL);
    EXPECT_EQ(object.PublishDriverInterface(nullptr), E_FAIL);
    // Two failed calls lower the count by just one: the first drops this object's helper and the
    // second finds none to drop. The other driver object still holds its own.
    EXPECT_EQ(core->references(), published - 1); // the earlier helper went
}

TEST_F(PrinterUITest, AnswersItsOwnInterfacesOnly) {
    IPrintOemUI2& object = ui();
    for (const IID* iid : {&IID_IUnknown, &IID_IPrintOemUI, &IID_IPrintOemUI2}) {
        void* same = nullptr;
        ASSERT_EQ(object.QueryInterface(*iid, &same), S_OK);
        EXPECT_EQ(same, &object);
        // A successful QueryInterface added a reference, which has to be given back in every
        // round.
        object.Release();
    }
    // Starts non-null so that the check below proves a refused request sets the result to null.
    void* other = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object.QueryInterface(IID_IPrintOemPrintTicketProvider, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(object.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(PrinterUITest, TheSlotsOfLaterPartsAreNotImplementedYetAndTheStandardUIIsHidden) {
    IPrintOemUI2& o = ui();
    EXPECT_EQ(o.CommonUIProp(0, nullptr), E_NOTIMPL);
    EXPECT_EQ(o.DevQueryPrintEx(nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(o.DriverEvent(0, 0, nullptr, 0), E_NOTIMPL);
    EXPECT_EQ(o.QueryColorProfile(nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr),
              E_NOTIMPL);
    EXPECT_EQ(o.FontInstallerDlgProc(nullptr, 0, 0, 0), E_NOTIMPL);
    EXPECT_EQ(o.UpdateExternalFonts(nullptr, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(o.QueryJobAttributes(nullptr, nullptr, 0, nullptr), E_NOTIMPL);
    // The mode makes no difference: S_OK comes back for 77 just as for 0 and 1.
    for (DWORD mode : {0u, 1u, 77u})
        EXPECT_EQ(o.HideStandardUI(mode), S_OK);
}

TEST_F(PrinterUITest, WritesTheTraceLinesOfItsFrame) {
    IPrintOemUI2& object = ui();
    // Done after ui(), so that the lines written while loading stay out of the comparison.
    log->setLogLevel("trace");
    log->clear();
    DWORD value = 0;
    object.GetInfo(OEMGI_GETVERSION, &value, sizeof value, nullptr);
    object.AddRef();
    object.Release();
    object.CommonUIProp(0, nullptr);
    // The list follows the order of the calls. CommonUIProp adds an exit line without an entry
    // line, and the returns 2 and 1 assume that the entry holds the sole other reference.
    const std::vector<std::string> expected = {
        "Entering Qvist::PrinterUI::GetInfo\n",
        "Exiting Qvist::PrinterUI::GetInfo | return = S_OK\n",
        "Entering Qvist::PrinterUI::AddRef\n",
        "Exiting Qvist::PrinterUI::AddRef | return = 2\n",
        "Entering Qvist::PrinterUI::Release\n",
        "Exiting Qvist::PrinterUI::Release | return = 1\n",
        "Exiting Qvist::PrinterUI::CommonUIProp | return = E_NOTIMPL\n",
    };
    EXPECT_EQ(QvTesting::messagesOf(*log), expected);
}

// Where the block lies in whole DEVMODEs of every shape: found only when it is whole and the
// driver's.
TEST(FindPrivateDevmode, FindsOnlyAWholeBlockOfTheDriverAfterTheCorePart) {
    struct Case {
        const char* name;
        WORD dmSize;
        uint16_t coreSize;
        size_t blockBytes; // of the driver-extra area after the core part
        uint32_t signature;
        uint32_t sizeInUse;
        bool found;
    };
    // For the first row the buffer is 220 + 16 + 10240 = 10476 bytes and the block starts at 236.
    // The block has to offer 10240 bytes even when less is in use: 10239 fails, while 10300 with
    // 100 in use passes.
    const Case cases[] = {
        {"the print system's layout", 220, 16, 10240, 0x51565354, 10240, true},
        {"one byte short", 220, 16, 10239, 0x51565354, 10240, false},
        {"room to spare", 220, 16, 10300, 0x51565354, 100, true},
        {"a longer public part", 224, 16, 10240, 0x51565354, 20, true},
        {"another signature", 220, 16, 10240, 0x51565355, 20, false},
        {"size in use too large", 220, 16, 10240, 0x51565354, 10241, false},
        {"no core part", 220, 0, 10240, 0x51565354, 20, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> whole(c.dmSize + c.coreSize + c.blockBytes, 0);
        auto* devmode = reinterpret_cast<DEVMODEW*>(whole.data());
        devmode->dmSize = c.dmSize;
        // The driver-extra size covers the core part and the block together, 16 + 10240 = 10256 in
        // the first row.
        devmode->dmDriverExtra = static_cast<WORD>(c.coreSize + c.blockBytes);
        // The core part states its own size at offset 8, and the search steps over it by that
        // figure. Without a core part this byte falls into the block and stays 0, which has to be
        // refused.
        if (c.coreSize)
            whole[c.dmSize + 8] = static_cast<uint8_t>(c.coreSize);
        uint8_t* block = whole.data() + c.dmSize + c.coreSize;
        // The signature fills bytes 4 to 7 and the size in use bytes 12 to 15, so a block under 16
        // bytes could not hold both writes.
        if (c.blockBytes >= 16) {
            std::memcpy(block + 4, &c.signature, 4);
            std::memcpy(block + 12, &c.sizeInUse, 4);
        }
        KestDevMode* found = PrinterUI::findPrivateDevmode(devmode);
        EXPECT_EQ(found != nullptr, c.found) << c.name;
        if (found) {
            EXPECT_EQ(reinterpret_cast<uint8_t*>(found), block) << c.name;
        }
    }
    EXPECT_EQ(PrinterUI::findPrivateDevmode(nullptr), nullptr);
}

} // namespace
