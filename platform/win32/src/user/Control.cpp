// Test control of the window manager: census, spy, tree dump, pump, world settings, reset.
#include "user/WindowManager.h"

#include "qvplatform/Text.h"

#include "GlobalMemory.h"
#include "user/CommonControls.h"
#include "user/ImageList.h"
#include "user/Menus.h"
#include "gdi/GdiObjects.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

using namespace QvWin32::User;

namespace QvPlatform::Windows {

// ---- Census ----------------------------------------------------------------------------------

void recordFault(const std::string& kind, const std::string& detail) {
    fault(kind, detail);
}

std::vector<Fault> faults() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.faults;
}

std::vector<Fault> takeFaults() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Reading and emptying under one hold of the lock means a fault recorded by another thread is
    // either in this result or kept for the next.
    return std::exchange(m.faults, {});
}

void addCensusSource(const std::string& kind, std::function<std::vector<std::string>()> live) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // One source per kind: registering a kind again replaces the earlier source.
    m.censusSources[kind] = std::move(live);
}

std::vector<LiveObject> liveObjects() {
    Manager& m = Manager::get();
    std::vector<LiveObject> out;
    std::map<std::string, std::function<std::vector<std::string>()>> sources;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        std::vector<std::shared_ptr<Window>> windows;
        for (auto& [handle, w] : m.windows)
            if (!w->isDesktop())
                windows.push_back(w);
        // Sorting by handle fixes the order of the report, whatever order the window table keeps.
        std::sort(windows.begin(), windows.end(), [](auto& a, auto& b) { return a->handle < b->handle; });
        for (auto& w : windows)
            out.push_back(LiveObject{"window", describe(*w)});
        oleCensus(m, out);
        // Copied so that the calls at the end need neither the lock nor the manager's own map,
        // which a source could change by registering another.
        sources = m.censusSources;
    }
    // The GDI stand-in's objects and DCs.
    for (auto& [kind, description] : QvWin32::Gdi::liveObjects())
        out.push_back(LiveObject{kind, description});
    for (auto& description : QvWin32::Global::liveBlocks())
        out.push_back(LiveObject{"global memory", description});
    for (auto& description : livePropertySheetPages())
        out.push_back(LiveObject{"property sheet page", description});
    for (auto& description : imageListCensus())
        out.push_back(LiveObject{"image list", description});
    for (auto& description : menuCensus())
        out.push_back(LiveObject{"menu", description});
    // Sources run without the lock: they may ask the window manager themselves.
    for (auto& [kind, live] : sources)
        for (auto& description : live())
            out.push_back(LiveObject{kind, description});
    return out;
}

// An empty string means nothing is live and no fault is recorded. The faults stay recorded.
// Objects and faults are gathered one after the other, so activity on another thread can fall
// between them.
std::string censusReport() {
    std::string report;
    for (auto& o : liveObjects())
        report += "live " + o.kind + ": " + o.description + "\n";
    for (auto& f : faults())
        report += "fault (" + f.kind + "): " + f.detail + "\n";
    return report;
}

// ---- Spy ---------------------------------------------------------------------------------------

struct Spy::State {
    // The manager's lock guards this and the two fields below.
    std::vector<SpyRecord> records;
    std::set<HWND> watched;
    // Once set, `watched` no longer matters. Nothing here sets it back, and clear() drops only the
    // records.
    bool all = false;
};

// Registers the spy by its address, so the object has to stay where it is until its destructor
// runs. It records nothing until watch() or watchAll() is called. `spyCount` changes together with
// the list, under the same lock.
Spy::Spy() : state_(new State) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.spies.push_back(this);
    ++m.spyCount;
}

// The delegated constructor has released the lock by the time watch() takes it again.
Spy::Spy(HWND hwnd) : Spy() {
    watch(hwnd);
}

Spy::~Spy() {
    Manager& m = Manager::get();
    {
        std::lock_guard<std::mutex> hold(m.lock);
        // Erasing needs the entry the constructor added to be still in the list, since erase()
        // can't take the end iterator that a failed find() returns.
        m.spies.erase(std::find(m.spies.begin(), m.spies.end(), this));
        --m.spyCount;
    }
    // Deleted only once the spy is off the list, so that a thread walking the list under the lock
    // can't reach a deleted state.
    delete state_;
}

void Spy::watch(HWND hwnd) {
    std::lock_guard<std::mutex> hold(Manager::get().lock);
    state_->watched.insert(hwnd);
}

void Spy::watchAll() {
    std::lock_guard<std::mutex> hold(Manager::get().lock);
    state_->all = true;
}

// An empty `only` lets every record through; otherwise a record passes if its message is listed.
// The result is a copy in recorded order, unaffected by later messages or clear().
std::vector<SpyRecord> Spy::records(std::initializer_list<UINT> only) const {
    std::lock_guard<std::mutex> hold(Manager::get().lock);
    std::vector<SpyRecord> out;
    for (auto& r : state_->records)
        if (only.size() == 0 || std::find(only.begin(), only.end(), r.message) != only.end())
            out.push_back(r);
    return out;
}

// Takes no lock itself: records() does, and the mutex is not recursive.
std::vector<UINT> Spy::messages(std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    for (auto& r : records(only))
        out.push_back(r.message);
    return out;
}

void Spy::clear() {
    std::lock_guard<std::mutex> hold(Manager::get().lock);
    state_->records.clear();
}

// Unlike the public readers and setters above, this takes no lock, so the caller must already hold
// the manager's.
void Spy::note(const SpyRecord& record) {
    if (state_->all || state_->watched.count(record.hwnd))
        state_->records.push_back(record);
}

// Messages outside the table come back as at least four hex digits: kUserActionMessage, WM_USER +
// 0x3A0, gives "0x07A0".
std::string messageName(UINT message) {
    static const std::pair<UINT, const char*> names[] = {
        {WM_NULL, "WM_NULL"},
        {WM_CREATE, "WM_CREATE"},
        {WM_DESTROY, "WM_DESTROY"},
        {WM_MOVE, "WM_MOVE"},
        {WM_SIZE, "WM_SIZE"},
        {WM_ACTIVATE, "WM_ACTIVATE"},
        {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_KILLFOCUS, "WM_KILLFOCUS"},
        {WM_ENABLE, "WM_ENABLE"},
        {WM_SETREDRAW, "WM_SETREDRAW"},
        {WM_SETTEXT, "WM_SETTEXT"},
        {WM_GETTEXT, "WM_GETTEXT"},
        {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
        {WM_PAINT, "WM_PAINT"},
        {WM_CLOSE, "WM_CLOSE"},
        {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
        {WM_QUIT, "WM_QUIT"},
        {WM_ERASEBKGND, "WM_ERASEBKGND"},
        {WM_ENDSESSION, "WM_ENDSESSION"},
        {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
        {WM_CANCELMODE, "WM_CANCELMODE"},
        {WM_SETCURSOR, "WM_SETCURSOR"},
        {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
        {WM_NEXTDLGCTL, "WM_NEXTDLGCTL"},
        {WM_DRAWITEM, "WM_DRAWITEM"},
        {WM_MEASUREITEM, "WM_MEASUREITEM"},
        {WM_SETFONT, "WM_SETFONT"},
        {WM_GETFONT, "WM_GETFONT"},
        {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
        {WM_NOTIFY, "WM_NOTIFY"},
        {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
        {WM_STYLECHANGING, "WM_STYLECHANGING"},
        {WM_STYLECHANGED, "WM_STYLECHANGED"},
        {WM_NCCREATE, "WM_NCCREATE"},
        {WM_NCDESTROY, "WM_NCDESTROY"},
        {WM_GETDLGCODE, "WM_GETDLGCODE"},
        {WM_KEYDOWN, "WM_KEYDOWN"},
        {WM_KEYUP, "WM_KEYUP"},
        {WM_CHAR, "WM_CHAR"},
        {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
        {WM_SYSKEYUP, "WM_SYSKEYUP"},
        {WM_SYSCHAR, "WM_SYSCHAR"},
        {WM_INITDIALOG, "WM_INITDIALOG"},
        {WM_COMMAND, "WM_COMMAND"},
        {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
        {WM_HSCROLL, "WM_HSCROLL"},
        {WM_VSCROLL, "WM_VSCROLL"},
        {WM_UPDATEUISTATE, "WM_UPDATEUISTATE"},
        {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
        {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
        {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
        {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
        {WM_CTLCOLORSCROLLBAR, "WM_CTLCOLORSCROLLBAR"},
        {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
        {WM_LBUTTONUP, "WM_LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
        {WM_RBUTTONUP, "WM_RBUTTONUP"},
        {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
        {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
        {WM_MBUTTONUP, "WM_MBUTTONUP"},
        {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
        {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
    };
    for (auto& [id, name] : names)
        if (id == message)
            return name;
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", message);
    return text;
}

// ---- Tree dump and pump ------------------------------------------------------------------------

namespace {

// Writes one line for the window, then its children two spaces deeper, so depth 2 is indented by
// four spaces. `z` is the window's index in its parent's list. The tree is read without locking,
// so the caller holds the manager's lock throughout. Class name and text are joined as strings,
// because only the numeric tail has a bounded length that suits the fixed buffer.
void dumpWindow(const Window& w, int depth, size_t z, std::string& out) {
    char line[160];
    std::snprintf(line, sizeof line, " id=%lld style=0x%08X ex=0x%08X (%d,%d)-(%d,%d) %s %s z=%zu\n",
                  static_cast<long long>(w.id), w.style, w.exStyle, w.rect.left, w.rect.top, w.rect.right,
                  w.rect.bottom, (w.style & WS_VISIBLE) ? "visible" : "hidden",
                  (w.style & WS_DISABLED) ? "disabled" : "enabled", z);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + "\"" + QvPlatform::toUtf8(w.cls->name) +
           "\" \"" + QvPlatform::toUtf8(w.text) + "\"" + line;
    for (size_t i = 0; i < w.children.size(); ++i)
        dumpWindow(*w.children[i], depth + 1, i, out);
}

} // namespace

// A null `root` dumps each top-level window with its descendants, leaving out the desktop itself.
// A handle that isn't in the window table gives an empty string.
std::string dumpTree(HWND root) {
    Manager& m = Manager::get();
    std::string out;
    std::lock_guard<std::mutex> hold(m.lock);
    if (root) {
        auto it = m.windows.find(reinterpret_cast<uintptr_t>(root));
        if (it != m.windows.end()) {
            const Window& w = *it->second;
            // The desktop is not in anyone's child list; its own children stand in just to give
            // the search a list, and the index found is then replaced by 0. For any other window
            // the index is its place among its siblings, so its line shows the same `z` as in a
            // full dump.
            auto& siblings = w.isDesktop() ? m.desktop->children : w.parent->children;
            size_t z = std::find(siblings.begin(), siblings.end(), it->second) - siblings.begin();
            dumpWindow(w, 0, w.isDesktop() ? 0 : z, out);
        }
        return out;
    }
    for (size_t i = 0; i < m.desktop->children.size(); ++i)
        dumpWindow(*m.desktop->children[i], 0, i, out);
    return out;
}

// Runs until the calling thread's queue has nothing more to take. Messages posted by the handlers
// meanwhile are dispatched in the same call and counted too, so a handler that keeps posting keeps
// it running. WM_QUIT is not counted.
int pump() {
    ThreadState& state = thisThread();
    int count = 0;
    MSG msg;
    while (takeMessage(state, &msg, nullptr, 0, 0, true)) {
        if (msg.message == WM_QUIT) {
            // The quit message has been taken from the queue, so it is posted again with the same
            // exit code for an outer loop to find. Messages still waiting are left there.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}

// ---- World -------------------------------------------------------------------------------------

void setScreenSize(int width, int height) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.screen = SIZE{width, height};
    // The desktop's rectangle has to match the screen size, so both change under one hold of the
    // lock. Other windows keep their rectangles.
    m.desktop->rect = RECT{0, 0, width, height};
}

void setAsyncKeyDown(int virtualKey, bool down) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // The mask keeps the index within 0 to 255, so 0x141 sets the same entry as 0x41.
    m.asyncKeys[virtualKey & 0xFF] = down ? 1 : 0;
}

std::vector<INPUT> sentInputs() {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // A copy; the recorded inputs stay until something else empties them.
    return m.inputs;
}

void setWindowOwner(HWND hwnd, uint32_t processId, uint32_t threadId) {
    auto w = use(hwnd, "setWindowOwner");
    if (!w)
        return;
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Only the reported ids change here; the window isn't moved to another thread's queue.
    w->reportedProcess = processId;
    w->reportedThread = threadId;
}

// Puts the window manager back first, then the stores kept outside it. The inner scope releases
// the manager's lock before the other calls, and the GDI table's own lock is taken last, so this
// function never holds both at once.
void reset() {
    {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        m.clear();
    }
    QvWin32::Global::forgetBlocks();
    forgetPropertySheetPages();
    forgetImageLists();
    forgetMenus();
    resetCommonControls();
    QvWin32::Gdi::Table& gdi = QvWin32::Gdi::Table::get();
    std::lock_guard<std::mutex> hold(gdi.lock);
    // Objects and settings are cleared under one hold, so no other thread that takes this lock
    // sees the table emptied but still with its old settings.
    gdi.forgetObjects();
    gdi.resetSettings();
}

} // namespace QvPlatform::Windows
