// The exports and the class factory of the driver UI entry, loaded as a library: which class
// ids and interfaces give a factory, which objects the factory makes, and that nothing is left
// alive after a refusal.
#include "support/LoadedLibrary.h"

#include "testing/CaptureLogger.h"

#include <gtest/gtest.h>

using QvTesting::LoadedLibrary;

namespace {

constexpr CLSID kTicketProviderClass = {
    0x91723892, 0x45D2, 0x48E2, {0x9E, 0xC9, 0x56, 0x23, 0x79, 0xDA, 0xF9, 0x92}};
constexpr CLSID kXpsConverterExtensionClass = {
    0x4E144300, 0x5B43, 0x4288, {0x93, 0x2A, 0x5E, 0x4D, 0xD6, 0xD8, 0x2B, 0xED}};
constexpr CLSID kUnknownClass = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

// Counts constructions and destructions of driver objects through the log, since the objects live
// inside the loaded library and are reached here through COM interfaces alone.
class ClassFactory : public QvTesting::OemShellFixture {
protected:
    void SetUp() override {
        OemShellFixture::SetUp();
        // made() and gone() read trace lines, so the level has to be set before an object is
        // created.
        log->setLogLevel("trace");
        ASSERT_TRUE(library.ready());
    }

    // How many driver objects were made and how many went, from their trace lines.
    size_t made(const char* type) {
        // For "PrinterUI" this looks for "Exiting Qvist::PrinterUI::PrinterUI" followed by a line
        // end. The line end keeps out exit lines that go on with a return value.
        return log->count(std::string("Exiting Qvist::") + type + "::" + type + "\n");
    }
    // The destructor's exit line, so an object counts as gone once its destructor has run to the
    // end.
    size_t gone(const char* type) {
        return log->count(std::string("Exiting Qvist::") + type + "::~" + type + "\n");
    }

    // As a member it is built before SetUp runs and destroyed after TearDown, so the library
    // outlasts the body of a test.
    LoadedLibrary library;
};

// Both tests of the request show in the table: a known class with a foreign interface gives
// E_NOINTERFACE, while an unknown class gives CLASS_E_CLASSNOTAVAILABLE whatever the interface, so
// the class id decides first.
TEST_F(ClassFactory, GivesItsFactoryForTheThreeClassIdsAndTheFactoryInterfacesOnly) {
    struct Case {
        const char* name;
        CLSID classId;
        const IID* iid;
        HRESULT result;
    };
    const Case cases[] = {
        {"UI plug-in, IUnknown", LoadedLibrary::kOemUiClass, &IID_IUnknown, S_OK},
        {"UI plug-in, IClassFactory", LoadedLibrary::kOemUiClass, &IID_IClassFactory, S_OK},
        {"UI plug-in, another id", LoadedLibrary::kOemUiClass, &IID_IPrintOemUI2, E_NOINTERFACE},
        {"provider, IUnknown", kTicketProviderClass, &IID_IUnknown, S_OK},
        {"provider, IClassFactory", kTicketProviderClass, &IID_IClassFactory, S_OK},
        {"provider, another id", kTicketProviderClass, &IID_IPrintOemPrintTicketProvider, E_NOINTERFACE},
        {"XPS extension, IUnknown", kXpsConverterExtensionClass, &IID_IUnknown, S_OK},
        {"XPS extension, IClassFactory", kXpsConverterExtensionClass, &IID_IClassFactory, S_OK},
        {"XPS extension, another id", kXpsConverterExtensionClass, &IID_IPrintOemUI, E_NOINTERFACE},
        {"unknown class, IUnknown", kUnknownClass, &IID_IUnknown, CLASS_E_CLASSNOTAVAILABLE},
        {"unknown class, IClassFactory", kUnknownClass, &IID_IClassFactory, CLASS_E_CLASSNOTAVAILABLE},
        {"unknown class, another id", kUnknownClass, &IID_IPrintOemUI2, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        void* object = reinterpret_cast<void*>(0x1); // must be overwritten
        EXPECT_EQ(library.getClassObject(c.classId, *c.iid, &object), c.result) << c.name;
        if (c.result != S_OK) {
            EXPECT_EQ(object, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.name;
        // The caller holds the only reference.
        EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u) << c.name;
    }
    EXPECT_EQ(library.getClassObject(LoadedLibrary::kOemUiClass, IID_IUnknown, nullptr), E_POINTER);
}

// CreateInstance tries the driver UI object first and turns to the provider on E_NOINTERFACE
// alone. A request for the provider's interface therefore costs one short-lived PrinterUI, and a
// request that neither answers makes and destroys one of both.
TEST_F(ClassFactory, MakesTheDriverUiObjectForItsInterfacesAndTheProviderOnlyForTheProvidersInterface) {
    IClassFactory* factory = library.factory();
    ASSERT_NE(factory, nullptr);
    struct Case {
        const char* name;
        const IID* iid;
        HRESULT result;
        size_t uiObjects;
        size_t providers;
    };
    const Case cases[] = {
        {"IUnknown", &IID_IUnknown, S_OK, 1, 0},
        {"IPrintOemUI", &IID_IPrintOemUI, S_OK, 1, 0},
        {"IPrintOemUI2", &IID_IPrintOemUI2, S_OK, 1, 0},
        // A driver UI object is made and destroyed first.
        {"IPrintOemPrintTicketProvider", &IID_IPrintOemPrintTicketProvider, S_OK, 1, 1},
        {"an interface neither answers", &IID_IClassFactory, E_NOINTERFACE, 1, 1},
    };
    for (const Case& c : cases) {
        // The counts below are per case, so the lines of the case before must go.
        log->clear();
        void* object = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(factory->CreateInstance(nullptr, *c.iid, &object), c.result) << c.name;
        EXPECT_EQ(made("PrinterUI"), c.uiObjects) << c.name;
        EXPECT_EQ(made("PTProvider"), c.providers) << c.name;
        if (c.result != S_OK) {
            EXPECT_EQ(object, nullptr) << c.name;
        } else {
            ASSERT_NE(object, nullptr) << c.name;
            void* again = nullptr;
            // The object made answers the interface asked for, and the caller holds its only
            // reference.
            ASSERT_EQ(static_cast<IUnknown*>(object)->QueryInterface(*c.iid, &again), S_OK) << c.name;
            // Gives back the reference the second query added; without it the next Release would
            // return 1 and the object would live on.
            static_cast<IUnknown*>(again)->Release();
            EXPECT_EQ(static_cast<IUnknown*>(object)->Release(), 0u) << c.name;
        }
        // Equal numbers made and gone show that neither a refusal nor the detour through the
        // driver UI object left an object alive.
        EXPECT_EQ(gone("PrinterUI"), c.uiObjects) << c.name;
        EXPECT_EQ(gone("PTProvider"), c.providers) << c.name;
    }
    EXPECT_EQ(factory->Release(), 0u);
}

// The factory itself serves as the outer object, since a non-null pointer is enough to be refused.
// CreateInstance checks the out pointer first, clears it and then looks at the outer object, which
// is why the refusal still leaves null behind.
TEST_F(ClassFactory, RefusesAggregationAndAMissingOutPointer) {
    IClassFactory* factory = library.factory();
    ASSERT_NE(factory, nullptr);
    void* object = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(factory->CreateInstance(factory, IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(factory->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // The refusals come before an object is constructed, so not even a temporary one shows in the
    // log.
    EXPECT_EQ(made("PrinterUI"), 0u);
    EXPECT_EQ(factory->Release(), 0u);
}

// The driver UI object stays alive through the whole sequence, yet the unload answer follows the
// lock count: 0 gives S_OK, 1 gives S_FALSE, and 0 again S_OK.
TEST_F(ClassFactory, ServerLocksDecideWhetherTheLibraryMayUnloadWhileObjectsLive) {
    IClassFactory* factory = library.factory();
    ASSERT_NE(factory, nullptr);
    void* ui = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IPrintOemUI2, &ui), S_OK);
    EXPECT_EQ(library.canUnloadNow(), S_OK);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(library.canUnloadNow(), S_FALSE);
    // Balances the lock above. The count belongs to the library and not to one factory, so
    // releasing the factory would not bring it back to zero.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(library.canUnloadNow(), S_OK);
    static_cast<IUnknown*>(ui)->Release();
    factory->Release();
}

} // namespace
