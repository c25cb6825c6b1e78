// Names that differ only in case are one name to every part of the stand-in that compares Windows
// names: the registry, the spooler, paths and file versions give the same answer for each pair.
#include "qvplatform.h"
#include "qvplatform/FileVersion.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Text.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"
#include "testing/SpoolerLibrary.h"
#include "windows.h"
#include "winspool.h"
#include "winver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace Sp = QvPlatform::Spooler;

struct NamePair {
    const char* script;
    const wchar_t* stored;
    const wchar_t* asked;
    bool same;
};

// One table for every comparer. The last rows hold names that only look alike: they must stay two.
const NamePair kPairs[] = {
    {"ASCII", L"Office", L"oFFICE", true},
    {"Latin-1", L"\u00C4rger", L"\u00E4rger", true},                                       // Ärger, ärger
    {"Latin-1 y with diaeresis", L"\u00FF", L"\u0178", true},                              // ÿ, Ÿ
    {"Latin Extended-A", L"\u0141\u00F3d\u017A", L"\u0142\u00D3D\u0179", true},            // Łódź, łÓDŹ
    {"Latin Extended-B", L"\u01C6", L"\u01C4", true},                                      // dž, DŽ
    {"Greek", L"\u0391\u03B8\u03AE\u03BD\u03B1", L"\u03B1\u0398\u0389\u039D\u0391", true}, // Αθήνα
    {"Greek final sigma", L"\u03C2", L"\u03A3", true},                                     // ς, Σ
    {"Cyrillic", L"\u041C\u043E\u0441\u043A\u0432\u0430", L"\u043C\u041E\u0421\u041A\u0412\u0410", true},
    {"Cyrillic Ё", L"\u0451\u0436", L"\u0401\u0416", true},
    {"Armenian", L"\u0561\u0562", L"\u0531\u0532", true},
    {"accent is not case", L"\u00C4rger", L"Arger", false},
    {"different letters", L"Ofice", L"Office", false},
};

bool registryFinds(const NamePair& p) {
    std::wstring parent = L"Software\\FoldTest\\" + std::to_wstring(&p - kPairs);
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (parent + L"\\" + p.stored).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    HKEY found = nullptr;
    LONG rc = RegOpenKeyExW(HKEY_CURRENT_USER, (parent + L"\\" + p.asked).c_str(), 0, KEY_READ, &found);
    if (rc == ERROR_SUCCESS)
        RegCloseKey(found);
    return rc == ERROR_SUCCESS;
}

bool spoolerFinds(const NamePair& p) {
    Sp::PrinterSetup setup;
    setup.name = p.stored;
    setup.port = L"LPT1:";
    setup.driver = L"Kv Driver"; // the fixture's driver
    Sp::addPrinter(setup);
    std::wstring asked = p.asked;
    HANDLE h = nullptr;
    BOOL opened = SPOOL(OpenPrinterW)(asked.data(), &h, nullptr);
    if (opened)
        SPOOL(ClosePrinter)(h);
    Sp::removePrinter(p.stored);
    return opened;
}

bool pathsFind(const NamePair& p) {
    std::wstring folder = L"C:\\fold" + std::to_wstring(&p - kPairs);
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE f = CreateFileW((folder + L"\\" + p.stored).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(f, INVALID_HANDLE_VALUE);
    CloseHandle(f);
    return GetFileAttributesW((folder + L"\\" + p.asked).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool fileVersionsFind(const NamePair& p) {
    std::wstring folder = L"C:\\drivers\\";
    QvPlatform::FileVersion::set(folder + p.stored, 0x00010002, 0x00030004);
    DWORD handle = 0;
    bool found = GetFileVersionInfoSizeW((folder + p.asked).c_str(), &handle) != 0;
    QvPlatform::FileVersion::remove(folder + p.stored);
    return found;
}

class CaseFold : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        ASSERT_NE(QvTesting::spoolerLibrary(), nullptr) << dlerror();
        SpoolerFixture::SetUp();
    }
};

TEST_F(CaseFold, EveryComparerGivesTheSameAnswerAcrossScripts) {
    for (const NamePair& p : kPairs) {
        SCOPED_TRACE(p.script);
        EXPECT_EQ(QvPlatform::equalNoCase(p.stored, p.asked), p.same);
        EXPECT_EQ(registryFinds(p), p.same);
        EXPECT_EQ(spoolerFinds(p), p.same);
        EXPECT_EQ(pathsFind(p), p.same);
        EXPECT_EQ(fileVersionsFind(p), p.same);
    }
}

TEST_F(CaseFold, DoesNotDependOnTheProcessLocale) {
    // The "C" locale folds ASCII only in the C library; the stand-in's fold must not care.
    const char* before = setlocale(LC_ALL, nullptr);
    std::string saved = before ? before : "C";
    setlocale(LC_ALL, "C");
    EXPECT_EQ(QvPlatform::foldCase(L"\u00E4\u03C9\u0436\u0101x"), L"\u00C4\u03A9\u0416\u0100X");
    // Units without a single upper-case unit stay as they are: sharp s, surrogates, digits.
    EXPECT_EQ(QvPlatform::foldCase(L"\u00DF\xD83D\xDE00"
                                   L"9"),
              L"\u00DF\xD83D\xDE00"
              L"9");
    setlocale(LC_ALL, saved.c_str());
}

} // namespace
