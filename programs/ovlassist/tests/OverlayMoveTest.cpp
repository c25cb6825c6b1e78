#include "OverlayMove.h"

#include "testing/PlatformRoot.h"
#include "testing/WindowsProgram.h"

#include "qvplatform/Integrity.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::wstring kInstall = L"C:\\Program Files\\Orvelle Print Driver";
const std::wstring kProgram = kInstall + L"\\Qd6uOVL.exe";
const std::wstring kOverlays = L"C:\\Users\\user\\AppData\\Local\\Orvelle";

std::wstring diverted(const std::wstring& name) {
    return QvPlatform::Integrity::redirectFolder() + L"\\C\\Users\\user\\AppData\\Local\\Orvelle\\" + name;
}

void writeFile(const std::wstring& path, const std::string& bytes) {
    const std::string host = QvPlatform::Paths::toHost(path);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary) << bytes;
}

// The file's bytes; "(none)" when there is no such file.
std::string fileAt(const std::wstring& path) {
    std::ifstream in(QvPlatform::Paths::toHost(path), std::ios::binary);
    if (!in)
        return "(none)";
    return {std::istreambuf_iterator<char>(in), {}};
}

// Starts the assistant as the overlay writer does, the arguments as they stand.
DWORD run(const std::wstring& arguments) {
    return QvTesting::runWindowsProgram(kProgram, arguments);
}

std::wstring quoted(const std::wstring& path) {
    return L"\"" + path + L"\"";
}

class OverlayAssistant : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = QvPlatform::Paths::toHost(kInstall);
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(QvTesting::binDir() + "/ovlassist.exe",
                                        QvPlatform::Paths::toHost(kProgram));
        std::filesystem::create_directories(QvPlatform::Paths::toHost(kOverlays));
    }
};

// A diverted overlay goes to its place, replacing what was there, from the path the overlay
// writer passes ("\\?\" and the copy's full path).
TEST_F(OverlayAssistant, ADivertedOverlayReplacesTheDestinationAndLeavesTheRedirectFolder) {
    const std::wstring source = diverted(L"form.opa"), destination = kOverlays + L"\\form.opa";
    writeFile(source, "new");
    writeFile(destination, "old");
    EXPECT_EQ(run(quoted(L"\\\\?\\" + source) + L" " + quoted(destination)), 0u);
    EXPECT_EQ(fileAt(destination), "new");
    EXPECT_EQ(fileAt(source), "(none)");
}

// Whatever goes wrong or is refused, the program ends with 0 and moves nothing.
TEST_F(OverlayAssistant, WhatIsNotMovedStaysWhereItIs) {
    struct Case {
        const char* name;
        std::wstring source, destination;
        bool onlySource;
    };
    const std::wstring outside = L"C:\\Users\\user\\Documents\\form.opa";
    const Case cases[] = {
        {"only a source", diverted(L"a.opa"), kOverlays + L"\\a.opa", true},
        {"a missing destination folder", diverted(L"b.opa"), kOverlays + L"\\missing\\b.opa", false},
        {"a missing source", diverted(L"c.opa"), kOverlays + L"\\c.opa", false},
        {"a source outside the redirect folder", outside, kOverlays + L"\\d.opa", false},
        {"a destination that is no overlay", diverted(L"e.opa"), kOverlays + L"\\e.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool missing = std::string(c.name) == "a missing source";
        if (!missing)
            writeFile(c.source, "overlay");
        EXPECT_EQ(run(quoted(c.source) + (c.onlySource ? L"" : L" " + quoted(c.destination))), 0u);
        EXPECT_EQ(fileAt(c.source), missing ? "(none)" : "overlay");
        EXPECT_EQ(fileAt(c.destination), "(none)");
    }
}

TEST(OverlayMove, OnlyADivertedFileOntoAnOverlayMayMove) {
    const std::wstring folder = QvPlatform::Integrity::redirectFolder();
    struct Case {
        std::wstring source, destination;
        bool may;
    };
    const Case cases[] = {
        {diverted(L"a.opa"), L"C:\\o\\a.opa", true},
        {L"\\\\?\\" + diverted(L"a.opa"), L"C:\\o\\a.OPS", true},
        {QvPlatform::foldCase(folder) + L"\\C\\a.opa", L"C:/o/a.ops", true},
        {diverted(L"a.opa"), L"C:\\o\\a.opa.txt", false},
        {diverted(L"a.opa"), L"C:\\o\\nul.opa", false},
        {diverted(L"a.opa"), L"C:\\o\\.opa", true},
        {diverted(L"a.opa"), L"C:\\o\\", false},
        {folder + L"\\..\\a.opa", L"C:\\o\\a.opa", false},
        {folder + L"\\C\\..\\..\\a.opa", L"C:\\o\\a.opa", false},
        {folder + L"Other\\a.opa", L"C:\\o\\a.opa", false},
        {folder + L"\\COM1.opa", L"C:\\o\\a.opa", false},
        {folder, L"C:\\o\\a.opa", false},
        {folder + L"\\" + std::wstring(259 - folder.size() - 1, L'x'), L"C:\\o\\a.opa", true},
        {folder + L"\\" + std::wstring(260 - folder.size() - 1, L'x'), L"C:\\o\\a.opa", false},
        {diverted(L"a.opa"), L"C:\\o\\" + std::wstring(260 - 9, L'x') + L".opa", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Qvist::Ovlassist::mayMove(c.source, c.destination), c.may)
            << QvPlatform::toUtf8(c.source) << " -> " << QvPlatform::toUtf8(c.destination);
}

} // namespace
