/*
 * Checks the shell folder lookup and the shell link COM object against fixed expected values. A
 * helper creates a link through COM, fills its fields, saves it through the object's IPersistFile
 * interface, and either hands its reference to the caller or drops it. The tests then read the
 * saved file with Shell::readLink and compare HRESULTs and reference counts. Links are saved under
 * Windows paths, so a test that needs a folder first makes its host counterpart.
 */
#include "objbase.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Shell.h"
#include "shlobj.h"
#include "shobjidl.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::wstring folderPath(int csidl) {
    wchar_t path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    return path;
}

TEST(ShellFolders, TheDesktopAndTheCommonProgramsLieUnderTheRoot) {
    EXPECT_EQ(folderPath(CSIDL_DESKTOPDIRECTORY), L"C:\\Users\\user\\Desktop");
    EXPECT_EQ(folderPath(CSIDL_COMMON_PROGRAMS),
              L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
    wchar_t path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathW(nullptr, 0x0005 /* personal */, nullptr, SHGFP_TYPE_CURRENT, path),
              E_INVALIDARG);
}

// A link made as the installer makes it, saved, and read back field by field.
HRESULT saveLink(const std::wstring& path, IShellLinkW** kept = nullptr) {
    IShellLinkW* link = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link));
    EXPECT_EQ(hr, S_OK);
    if (FAILED(hr))
        return hr;
    link->SetPath(L"C:\\Program Files\\Orvelle\\run.exe");
    link->SetDescription(L"Run\nit");
    link->SetArguments(L"/quiet \"a b\"");
    link->SetWorkingDirectory(L"C:\\Program Files\\Orvelle");
    link->SetIconLocation(L"C:\\Program Files\\Orvelle\\run.ico", 0);
    IPersistFile* file = nullptr;
    EXPECT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    // TRUE asks the object to remember the path as its current file, which is what GetCurFile
    // returns later.
    hr = file->Save(path.c_str(), TRUE);
    file->Release();
    // The caller that passes a pointer owns the one remaining reference, even when Save failed;
    // when creation failed the pointer is left unset.
    if (kept)
        *kept = link;
    else
        link->Release();
    return hr;
}

TEST(ShellLink, ASavedLinkReadsBack) {
    const std::wstring desktop = folderPath(CSIDL_DESKTOPDIRECTORY);
    // Save does not make folders, so the desktop must exist on the host first.
    std::filesystem::create_directories(QvPlatform::Paths::toHost(desktop));
    const std::wstring path = desktop + L"\\run.lnk";
    IShellLinkW* link = nullptr;
    ASSERT_EQ(saveLink(path, &link), S_OK);
    const auto saved = QvPlatform::Shell::readLink(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->target, L"C:\\Program Files\\Orvelle\\run.exe");
    EXPECT_EQ(saved->description, L"Run\nit");
    EXPECT_EQ(saved->arguments, L"/quiet \"a b\"");
    EXPECT_EQ(saved->workingFolder, L"C:\\Program Files\\Orvelle");
    EXPECT_EQ(saved->icon, L"C:\\Program Files\\Orvelle\\run.ico");
    EXPECT_EQ(saved->iconIndex, 0);

    IPersistFile* file = nullptr;
    ASSERT_EQ(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)), S_OK);
    LPOLESTR current = nullptr;
    EXPECT_EQ(file->GetCurFile(&current), S_OK);
    EXPECT_EQ(std::wstring(current), path);
    // GetCurFile allocates the string with the COM task allocator, and the caller frees it.
    CoTaskMemFree(current);
    // Both interfaces share one object's count: the kept link holds one reference and the query
    // added a second, so the releases return 1 and then 0.
    EXPECT_EQ(file->Release(), 1u);
    EXPECT_EQ(link->Release(), 0u);
    EXPECT_FALSE(QvPlatform::Shell::readLink(desktop + L"\\other.lnk"));
}

TEST(ShellLink, AMissingFolderOrALongPathFailsTheSave) {
    EXPECT_EQ(saveLink(L"C:\\nowhere\\run.lnk"), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    std::filesystem::create_directories(QvPlatform::Paths::toHost(L"C:\\links"));
    // The folder prefix is 9 characters and the extension 4, so 246 x's give a path of 259, which
    // with its terminator just fills MAX_PATH. One more x fails.
    EXPECT_EQ(saveLink(L"C:\\links\\" + std::wstring(259 - 9 - 4, L'x') + L".lnk"), S_OK);
    EXPECT_EQ(saveLink(L"C:\\links\\" + std::wstring(260 - 9 - 4, L'x') + L".lnk"), E_INVALIDARG);
}

TEST(ShellLink, OnlyTheShellLinkClassIsKnown) {
    void* object = nullptr;
    // An interface id stands where a class id belongs, so no such class is found; below, the class
    // is known but lacks the interface asked for.
    EXPECT_EQ(CoCreateInstance(IID_IPersistFile, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &object),
              E_NOINTERFACE);
    IPersistFile* file = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IPersistFile,
                               reinterpret_cast<void**>(&file)),
              S_OK);
    EXPECT_EQ(file->Release(), 0u);
}

} // namespace
