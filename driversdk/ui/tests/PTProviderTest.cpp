// The print-ticket provider as the core driver binds it through the print system: its
// interfaces, versions, binding, helper and namespace, and the slots of the conversions.
#include "support/OemShellFixture.h"

#include "PTProvider.h"
#include "ticket/PrivateNamespace.h"

#include <ole2.h>

#include <gtest/gtest.h>

using namespace Qvist;

namespace {

class PTProviderTest : public QvTesting::OemShellFixture {
protected:
    IPrintOemPrintTicketProvider& provider() { return entry ? entry->provider() : load().provider(); }
};

TEST_F(PTProviderTest, AnswersIUnknownAndItsInterfaceWithOnePointer) {
    IPrintOemPrintTicketProvider& p = provider();
    void* unknown = nullptr;
    void* own = nullptr;
    ASSERT_EQ(p.QueryInterface(IID_IUnknown, &unknown), S_OK);
    ASSERT_EQ(p.QueryInterface(IID_IPrintOemPrintTicketProvider, &own), S_OK);
    EXPECT_EQ(unknown, own);
    EXPECT_EQ(unknown, &p);
    EXPECT_EQ(p.Release(), 2u);
    EXPECT_EQ(p.Release(), 1u);
    void* other = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(p.QueryInterface(IID_IPrintOemUI2, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(p.AddRef(), 2u); // the failed query took no reference
    p.Release();
    EXPECT_EQ(p.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(PTProviderTest, SupportsVersionOneInTaskMemory) {
    DWORD* versions = nullptr;
    DWORD count = 7;
    ASSERT_EQ(provider().GetSupportedVersions(nullptr, &versions, &count), S_OK);
    ASSERT_EQ(count, 1u);
    ASSERT_NE(versions, nullptr);
    EXPECT_EQ(versions[0], 1u);
    CoTaskMemFree(versions);
    EXPECT_EQ(provider().GetSupportedVersions(nullptr, nullptr, &count), E_POINTER);
    EXPECT_EQ(provider().GetSupportedVersions(nullptr, &versions, nullptr), E_POINTER);
}

TEST_F(PTProviderTest, BindsVersionOneWithOneEmptyNamespace) {
    IPrintOemPrintTicketProvider& p = provider();
    HANDLE handle = printer.getHandle();
    OEMPTOPTS options = 0xFF;
    INT count = 9;
    BSTR* namespaces = reinterpret_cast<BSTR*>(0x1);

    EXPECT_EQ(p.BindPrinter(handle, 2, &options, &count, &namespaces), E_VERSION_NOT_SUPPORTED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(namespaces, nullptr);
    EXPECT_EQ(options, 0xFFu);

    ASSERT_EQ(p.BindPrinter(handle, 1, &options, &count, &namespaces), S_OK);
    EXPECT_EQ(options, 0u);
    ASSERT_EQ(count, 1);
    ASSERT_NE(namespaces, nullptr);
    EXPECT_EQ(namespaces[0], nullptr);
    SysFreeString(namespaces[0]);
    CoTaskMemFree(namespaces);

    // Missing arguments are refused in order, with nothing written.
    struct Case {
        const char* name;
        HANDLE printer;
        OEMPTOPTS* options;
        INT* count;
        BSTR** namespaces;
    };
    const Case cases[] = {
        {"options", handle, nullptr, &count, &namespaces},
        {"count", handle, &options, nullptr, &namespaces},
        {"namespaces", handle, &options, &count, nullptr},
        {"printer", nullptr, &options, &count, &namespaces},
        {"all", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        count = 5;
        namespaces = reinterpret_cast<BSTR*>(0x1);
        options = 3;
        EXPECT_EQ(p.BindPrinter(c.printer, 1, c.options, c.count, c.namespaces), E_POINTER) << c.name;
        EXPECT_EQ(count, 5) << c.name;
        EXPECT_EQ(namespaces, reinterpret_cast<BSTR*>(0x1)) << c.name;
        EXPECT_EQ(options, 3u) << c.name;
    }
}

TEST_F(PTProviderTest, AHelperWithoutTheCoreInterfaceIsAcceptedAndReplacesTheOldOne) {
    IPrintOemPrintTicketProvider& p = provider(); // the core published
    const ULONG published = core->references();
    // The provider itself is an object without the core's helper.
    EXPECT_EQ(p.PublishPrintTicketHelperInterface(&p), S_OK);
    EXPECT_EQ(core->references(), published - 1);
    EXPECT_EQ(p.PublishPrintTicketHelperInterface(core), S_OK);
    EXPECT_EQ(core->references(), published);
    EXPECT_EQ(p.PublishPrintTicketHelperInterface(nullptr), E_POINTER);
}

TEST_F(PTProviderTest, GivesThePrivateNamespace) {
    BSTR uri = nullptr;
    ASSERT_EQ(provider().QueryDeviceDefaultNamespace(&uri), S_OK);
    ASSERT_NE(uri, nullptr);
    EXPECT_EQ(std::wstring(uri, SysStringLen(uri)), kPrivateNamespaceUri);
    SysFreeString(uri);
    EXPECT_EQ(provider().QueryDeviceDefaultNamespace(nullptr), E_POINTER);
}

TEST_F(PTProviderTest, ValidatesNothingAndTheConversionsNeedTheirDocumentsAndDevmodes) {
    IPrintOemPrintTicketProvider& p = provider();
    EXPECT_EQ(p.ValidatePrintTicket(nullptr), 0x00040001);
    EXPECT_EQ(p.ExpandIntentOptions(nullptr), S_OK);
    EXPECT_EQ(p.ConvertPrintTicketToDevMode(nullptr, 0, nullptr, 0, nullptr), E_POINTER);
    EXPECT_EQ(p.ConvertDevModeToPrintTicket(0, nullptr, 0, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(p.CompletePrintCapabilities(nullptr, nullptr), E_POINTER);
}

TEST_F(PTProviderTest, WritesItsTraceLinesWithNumbersForTheBindingCalls) {
    IPrintOemPrintTicketProvider& p = provider();
    log->setLogLevel("trace");
    log->clear();
    p.PublishPrintTicketHelperInterface(nullptr);
    DWORD* versions = nullptr;
    DWORD count = 0;
    p.GetSupportedVersions(nullptr, &versions, &count);
    CoTaskMemFree(versions);
    const std::vector<std::string> expected = {
        "Entering Qvist::PTProvider::PublishPrintTicketHelperInterface\n",
        "Exiting Qvist::PTProvider::PublishPrintTicketHelperInterface | return = -2147467261\n",
        "Entering Qvist::PTProvider::GetSupportedVersions\n",
        "Exiting Qvist::PTProvider::GetSupportedVersions | return = S_OK\n",
    };
    EXPECT_EQ(QvTesting::messagesOf(*log), expected);
}

TEST(PTProviderObject, KnowsTheFiveMediaNamesThatDifferInOrder) {
    PTProvider* provider = new PTProvider();
    const PTProvider::MediaNameMap expected = {{"ns0000:13x19inch", "ns0000:_13x19inch"},
                                               {"ns0000:320x460mm", "ns0000:_320x460mm"},
                                               {"ns0000:8_5Square", "ns0000:Square85"},
                                               {"ns0000:8_5x13_5inch", "ns0000:Legal135"},
                                               {"ns0000:3x5inch", "ns0000:IndexCard"}};
    EXPECT_EQ(provider->getMediaNameMap(), expected);
    EXPECT_EQ(provider->Release(), 0u);
}

} // namespace
