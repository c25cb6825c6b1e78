// The window manager's one table of windows, its classes and the per-thread queues. The table
// lock guards the table, the classes, the queues' lists and the test control's records; it is
// never held while a window procedure runs. A window's fields are changed only on its own thread.
#pragma once
#include "qvplatform/Windows.h"
#include "prsht.h"
#include "winuser.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct IDropTarget;

namespace QvWin32::User {

struct WindowClass {
    std::wstring name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HINSTANCE instance = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int windows = 0;
};

// What a dialog keeps besides its window data (Dialog.cpp).
struct DialogState;

struct Window {
    uintptr_t handle = 0;
    std::shared_ptr<WindowClass> cls;
    DWORD thread = 0;
    // What GetWindowThreadProcessId reports when a test made the window another process's or
    // thread's (0: the real ones).
    DWORD reportedProcess = 0;
    DWORD reportedThread = 0;
    // The desktop for top-level windows; null only for the desktop itself.
    Window* parent = nullptr;
    Window* owner = nullptr;
    // Z-order, top first: the tab order.
    std::vector<std::shared_ptr<Window>> children;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    HINSTANCE instance = nullptr;
    WNDPROC proc = nullptr;
    std::wstring text;
    // In the parent's client coordinates (screen coordinates for top-level windows).
    RECT rect{};
    // Where a minimised or maximised top-level window returns to.
    RECT restored{};
    std::vector<uint8_t> extra;
    bool destroying = false;
    std::atomic<bool> alive{true};
    bool invalid = false;
    bool erase = false;
    // What the stand-in control classes keep: the font of WM_SETFONT and the scroll bars
    // (SB_HORZ, SB_VERT, SB_CTL).
    HFONT font = nullptr;
    // "BUTTON" and "STATIC": the picture of BM_SETIMAGE or STM_SETIMAGE; a button's check state
    // and whether it is held down by the mouse (`pushed`) or by the Space key (`spaceDown`).
    HANDLE image = nullptr;
    WPARAM check = BST_UNCHECKED;
    bool pushed = false;
    bool spaceDown = false;
    // "LISTBOX": the rows (text, item data, own height for variable rows), the selection, the
    // first row shown and the sizes the list was given.
    struct ListRows {
        struct Row {
            std::wstring text;
            ULONG_PTR data = 0;
            UINT height = 0;
            // Selected, in a list with extended selection.
            bool marked = false;
        };
        std::vector<Row> rows;
        // The selection; with extended selection, the row with the caret.
        int selected = -1;
        // Extended selection: where a Shift+click range starts.
        int anchor = -1;
        int top = 0;
        UINT itemHeight = 16;
        UINT columnWidth = 0;
        int horizontalExtent = 0;
    };
    std::shared_ptr<ListRows> list;
    // "tooltips_class32": the tools added to it.
    std::vector<QvPlatform::Windows::ToolRecord> tools;
    struct ScrollBar {
        int min = 0;
        int max = 0;
        UINT page = 0;
        int pos = 0;
        int track = 0;
    } scroll[3];
    // The window menu's own copy (GetSystemMenu) and its items' commands and states, in order.
    std::shared_ptr<DialogState> dialog;
    // A "SysTabControl32": the tab texts and the selected tab (-1 for none).
    std::vector<std::wstring> tabs;
    int selectedTab = -1;
    HMENU systemMenu = nullptr;
    std::vector<std::pair<UINT, UINT>> systemMenuItems;
    // When above 0, only the top this many pixels take the mouse: a closed drop-down list's
    // window has room for the list below its field, which the controls there keep until it opens.
    LONG hitHeight = 0;
    // The state of a control class written in its own file (see controlState); freed with the window.
    std::shared_ptr<void> control;

    HWND hwnd() const { return reinterpret_cast<HWND>(handle); }
    bool isChild() const { return (style & WS_CHILD) != 0; }
    bool isDesktop() const { return parent == nullptr; }
};

// A message in a thread's queue. Input is resolved when it is taken: a mouse message goes to the
// capture or the window under `msg.pt` (screen), a key message to the focus.
struct QueuedMessage {
    enum class Kind { Posted, Mouse, Key } kind = Kind::Posted;
    MSG msg{};
};

// A message another thread sent to a window of this one, with its result once run.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false; // guarded by the table lock
};

struct ThreadState {
    DWORD thread = 0;
    // Guarded by the table lock: messages sent from other threads, oldest first, and the thread
    // whose input state this one shares (AttachThreadInput; 0 none).
    std::deque<std::shared_ptr<SentMessage>> sent;
    DWORD inputOf = 0;
    // Guarded by the table lock: the queue and the quit request.
    std::deque<QueuedMessage> queue;
    bool quit = false;
    int quitCode = 0;
    std::condition_variable arrived;
    // The thread's own input state.
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    uint8_t keys[256] = {};
    MSG last{};
    QvPlatform::Windows::ScriptedUser user;
    int dryTurns = 0;
    // OleInitialize calls not yet balanced by OleUninitialize, and the COM mode of the thread
    // (0 none, else the COINIT flags of the first initialisation).
    int oleInits = 0;
    int comInits = 0;
    DWORD comMode = 0;
};

class Manager {
public:
    Manager();
    static Manager& get();

    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<Window>> windows;
    std::map<std::wstring, std::shared_ptr<WindowClass>> classes; // by folded name
    std::unordered_map<DWORD, std::shared_ptr<ThreadState>> threads;
    std::shared_ptr<Window> desktop;
    uintptr_t nextHandle = 0;
    ATOM nextAtom = 0xC000;
    std::vector<QvPlatform::Windows::Fault> faults;
    std::map<std::string, std::function<std::vector<std::string>()>> censusSources;
    std::vector<QvPlatform::Windows::Spy*> spies;
    std::atomic<int> spyCount{0};
    std::vector<INPUT> inputs;
    std::vector<QvPlatform::Windows::AttachCall> attachCalls;
    int sendTimeoutMs = 5000;
    std::vector<QvPlatform::Windows::MessageBoxCall> messageBoxes;
    // OLE: the drop target of each registered window (one reference held) and the pointer path
    // the next DoDragDrop follows.
    std::map<HWND, IDropTarget*> dropTargets;
    std::vector<QvPlatform::Windows::DragStep> dragPath;
    SIZE screen{1920, 1080};
    uint8_t asyncKeys[256] = {};
    HWND foreground = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos{0, 0};
    int idleLimit = 50;
    // The scripted user of the threads that first meet the window manager after it was given
    // (not the giver's own), and the thread that gave it.
    QvPlatform::Windows::ScriptedUser newThreadsUser;
    DWORD newThreadsUserGiver = 0;
    SIZE dialogBaseUnits{4, 8};
    // Window menu copies: menu handle to window handle.
    std::unordered_map<uintptr_t, uintptr_t> systemMenus;

    // Handles start here and step by 4; a value in that range that is not live was destroyed.
    static constexpr uintptr_t kFirstHandle = 0x10000;
    static constexpr uintptr_t kHandleStep = 4;

    // Forgets everything and makes a fresh desktop (the table lock held).
    void clear();
    uintptr_t issueHandle();
    bool wasIssued(uintptr_t value) const;
};

// Adds the control classes the system provides ("STATIC", "BUTTON", "SCROLLBAR") to a fresh
// class table.
void addSystemClasses(Manager& m);
// Adds "EDIT" and the common controls (progress bar, trackbar, up-down, date-and-time picker).
void addCommonControlClasses(Manager& m);
// The procedure of "tooltips_class32" (Tooltips.cpp).
LRESULT CALLBACK tooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A class registered by the system: global, double clicks, the arrow cursor.
std::shared_ptr<WindowClass> makeSystemClass(Manager& m, const wchar_t* name, WNDPROC proc);

// The state a control class keeps for one window, made on first use.
template <class State> State& controlState(Window& w) {
    if (!w.control)
        w.control = std::make_shared<State>();
    return *static_cast<State*>(w.control.get());
}
// The procedure of the "#32770" dialog class (Dialog.cpp).
LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// False when the window menu greys or disables the command (SystemMenu.cpp).
bool systemCommandAllowed(const Window& w, UINT command);
// A template as the dialog manager reads it, never past the end of the GlobalAlloc block it lies
// in (Dialog.cpp).
std::optional<QvPlatform::Windows::DialogTemplateInfo> readTemplate(LPCDLGTEMPLATEW dialogTemplate);
// A dialog window made from a template, with its items and font and the procedure set, not yet
// initialised or shown; null on failure (Dialog.cpp).
HWND createDialog(HINSTANCE instance, const QvPlatform::Windows::DialogTemplateInfo& info, HWND owner,
                  DLGPROC proc);
// Runs a made dialog as a modal box: the owner disabled, WM_INITDIALOG, shown, the modal loop
// `loop` until EndDialog or the window is gone, then destroyed; the EndDialog result or -1.
INT_PTR runDialogBox(HWND dialog, HWND owner, LPARAM initParam, const char* loop);
// The property sheet pages not yet destroyed, for the census, and their release by a reset
// (PropertySheet.cpp).
std::vector<std::string> livePropertySheetPages();
void forgetPropertySheetPages();
// A page record holds at most this many bytes, and has this much room behind it.
constexpr size_t kMaxPageRecord = 64 * 1024;
constexpr size_t kBehindRecord = 64;
// Writes bytes right behind a page's record, where the print system's sheet puts its PSPINFO;
// false for a handle that is no live page or more bytes than there is room for.
bool writeBehindPageRecord(HPROPSHEETPAGE page, const void* bytes, size_t size);
// Called after the focus moved to `w` (Dialog.cpp): a push button taking the focus in a dialog
// becomes its temporary default, and the dialog's own default comes back when the focus moves on.
void dialogFocusMoved(Window& w);
// One census line per thread that still holds OLE or COM initialisations, and one per window
// with a registered drop target (the table lock held).
void oleCensus(const Manager& m, std::vector<QvPlatform::Windows::LiveObject>& out);

// ---- Look-ups --------------------------------------------------------------------------------

// The live window, or null (no fault, no error).
std::shared_ptr<Window> find(HWND hwnd);
// The live window; else null with ERROR_INVALID_WINDOW_HANDLE, and a fault for a destroyed or
// never-issued handle (null is an error but no fault).
std::shared_ptr<Window> use(HWND hwnd, const char* call);
// As `use`, and only on the window's own thread: from another thread null with
// ERROR_WINDOW_OF_OTHER_THREAD and a "cross-thread call" fault. The desktop passes.
std::shared_ptr<Window> own(HWND hwnd, const char* call);
void fault(const std::string& kind, const std::string& detail);
// `0x10004 "CLASS" "text"`.
std::string describe(const Window& w);
std::string handleText(HWND hwnd);

// ---- Threads and queues ----------------------------------------------------------------------

ThreadState& thisThread();
std::shared_ptr<ThreadState> threadState(DWORD thread);
// Appends to a thread's queue and wakes it.
void enqueue(ThreadState& state, const QueuedMessage& message);
// Takes the next message for `filter` (null: any) within [min, max] (0, 0: all), resolving input
// and making WM_PAINT when nothing else is queued; false when there is none.
// `kinds` (QS_*) limits what is taken: posted messages, input, paint.
bool takeMessage(ThreadState& state, MSG* msg, HWND filter, UINT min, UINT max, bool remove,
                 UINT kinds = QS_ALLINPUT);
// The oldest invalid window of the thread that is on screen (parents are older than children).
std::shared_ptr<Window> windowToPaint(ThreadState& state, HWND filter);
// Runs the messages other threads sent to this one (CrossThread.cpp); false when there were none.
bool runSentMessages(ThreadState& state);
// A send to a window of another thread, queued for it; the caller waits (CrossThread.cpp).
LRESULT sendAcross(Window& w, UINT message, WPARAM wParam, LPARAM lParam);
// The thread state holding the focus and active window of `state`: its own, or that of the thread
// its input is attached to.
ThreadState& inputState(ThreadState& state);
// Blocks until something is queued for the calling thread, or at most `milliseconds` when not -1.
void waitForMessage(ThreadState& state, int milliseconds = -1);
// How long a loop with a scripted user waits after an idle turn for posts from other threads.
constexpr int kScriptGraceMs = 20;
// Calls the thread's scripted user for a dry turn of `loop`; false when none is installed.
bool callScriptedUser(ThreadState& state, const QvPlatform::Windows::LoopTurn& turn);

// ---- Delivery ----------------------------------------------------------------------------------

LRESULT deliver(Window& w, UINT message, WPARAM wParam, LPARAM lParam, QvPlatform::Windows::Delivery how);
inline LRESULT send(Window& w, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return deliver(w, message, wParam, lParam, QvPlatform::Windows::Delivery::Sent);
}

// ---- Geometry ---------------------------------------------------------------------------------

// The non-client widths of each side for a style: 1 for WS_BORDER, 3 for a dialog frame, 8 for a
// sizable frame, 23 more at the top for a caption, 2 more for WS_EX_CLIENTEDGE, 17 for scroll bars.
RECT frameInsets(DWORD style, DWORD exStyle);
// The screen position of the window rectangle's and the client area's top left corners.
POINT windowOrigin(const Window& w);
POINT clientOrigin(const Window& w);
SIZE clientSize(const Window& w);
// Visible itself and all its ancestors.
bool reallyVisible(const Window& w);
// The deepest visible window under a screen point; disabled children pass input to their parent.
std::shared_ptr<Window> windowAt(POINT screen);
// Sends the messages of a position, size, z-order or visibility change and applies it.
void moveWindow(Window& w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
void invalidate(Window& w, bool erase, bool children);

// ---- Focus -------------------------------------------------------------------------------------

void setFocus(ThreadState& state, Window* w);
void activate(ThreadState& state, Window* top);
Window* topLevelOf(Window& w);

// Copies text cut to size - 1 units and terminated; the units copied.
int copyWindowText(const std::wstring& text, LPWSTR buffer, int size);

// ---- Destruction ----------------------------------------------------------------------------

void destroy(Window& w);

} // namespace QvWin32::User
