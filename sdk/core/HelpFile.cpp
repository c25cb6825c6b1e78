/*
 * Shows a compiled help file in the HTML Help viewer, working on a temporary copy. The constructor
 * checks the source and copies it into a private folder; show opens the window and must succeed
 * before changeSection or close; the destructor closes the windows, then removes copy and folder.
 * Viewer commands go through callHelp, which returns null when the viewer cannot be loaded.
 */
#include "core/HelpFile.h"

#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/PrivateFolder.h"
#include "core/System.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"

#include "htmlhelp.h"
#include "qvplatform/Threads.h"

#include <mutex>
#include <sstream>

namespace Qvist::Util {
namespace {

// The viewer's entry point, loaded on first use; null when the library or the entry is missing.
PFN_HTMLHELPW htmlHelp() {
    // A failed load is remembered too: entry stays null and is not looked up again, so show then
    // reports a failure.
    static std::once_flag once;
    static PFN_HTMLHELPW entry = nullptr;
    std::call_once(once, [] {
        if (HMODULE library = LoadLibraryW(L"hhctrl.ocx"))
            entry = reinterpret_cast<PFN_HTMLHELPW>(GetProcAddress(library, "HtmlHelpW"));
    });
    return entry;
}

HWND callHelp(HWND caller, const File& file, UINT command, DWORD_PTR data) {
    PFN_HTMLHELPW entry = htmlHelp();
    std::wstring path = file;
    return entry ? entry(caller, path.c_str(), command, data) : nullptr;
}

// Every compiled help file begins with this signature.
bool looksLikeHelpFile(BackingStore& store) {
    char signature[4] = {};
    store.seekStart(0);
    size_t n = store.read(signature, sizeof signature);
    store.seekStart(0);
    return n == sizeof signature && std::string(signature, 4) == "ITSF";
}

// The system can reuse window handles, so show accepts a live handle only if its window belongs to
// this process.
bool sameProcess(HWND window) {
    DWORD process = 0;
    return GetWindowThreadProcessId(window, &process) && process == GetCurrentProcessId();
}

} // namespace

HelpFile::HelpFile(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& url) : m_url(url) {
    SmartPtr<BackingStore> store = toolkit->getURLResolver().resolve(url);
    if (!store || store->size() > kMaxSize || !looksLikeHelpFile(*store))
        throw HelpError("Invalid Help File");
    if (!folder_.tmpDir(temporaryFolder()))
        throw HelpError("Can't Copy Help File");
    File copy = File::getTmpFile(folder_, L"chm");
    bool written = false;
    try {
        // The order matters: the folder is private before any content goes into it, and comparing
        // sizes catches a copy cut short.
        written = makeFolderPrivate(folder_) && store->save(copy) && copy.size() == store->size();
    } catch (const Exception&) {
        written = false;
    }
    // The destructor does not run when the constructor throws, so the copy and its folder must be
    // removed here.
    if (!written) {
        copy.remove();
        folder_.rmdir(false);
        throw HelpError("Can't Copy Help File");
    }
    m_tmpFile = copy;
}

HelpFile::~HelpFile() {
    if (shown_) {
        // An exception leaving the destructor would end the program, so a failed close is
        // swallowed and the removal still goes ahead.
        try {
            close();
        } catch (const Exception&) {
        }
    }
    m_tmpFile.remove();
    folder_.rmdir(false);
}

void HelpFile::show() {
    if (!m_tmpFile.exists())
        throw HelpError("No Such File");
    if (m_window && IsWindow(m_window) && sameProcess(m_window)) {
        SetForegroundWindow(m_window);
        ShowWindow(m_window, SW_SHOWNORMAL);
        return;
    }
    m_window = callHelp(GetDesktopWindow(), m_tmpFile, HH_DISPLAY_TOPIC, 0);
    if (!m_window)
        throw HelpError("Failed to open help");
    shown_ = true;
}

void HelpFile::changeSection(const std::wstring& section) {
    if (!shown_)
        throw HelpError("Help Not Shown");
    std::wistringstream in(section);
    unsigned long context = 0;
    // "1A" gives context 26, while "topic" has no leading hex digit and ends the call here.
    if (!(in >> std::hex >> context))
        return;
    callHelp(m_window, m_tmpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(context));
}

void HelpFile::close() {
    if (!shown_)
        throw HelpError("Help Not Shown");
    callHelp(nullptr, File(), HH_CLOSE_ALL, 0);
    Sleep(QvPlatform::scaledTimeout(200));
}

} // namespace Qvist::Util
