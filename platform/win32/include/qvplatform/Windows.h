// Test control of the window manager: the census of live objects and faults, the message spy,
// the window tree dump, pump(), input actions and the scripted user that modal loops call.
#pragma once
#include "windef.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct tagMSG MSG;
typedef struct tagINPUT INPUT;

namespace QvPlatform::Windows {

// ---- Census ----------------------------------------------------------------------------------

// A misuse the stand-in saw: its kind ("stale handle", "cross-thread send", "idle loop", ...)
// and what it was about.
struct Fault {
    std::string kind;
    std::string detail;
};
void recordFault(const std::string& kind, const std::string& detail);
std::vector<Fault> faults();
// The faults so far, forgetting them (a test that provokes a fault on purpose takes it).
std::vector<Fault> takeFaults();

// Something still alive that should be gone at the end of a test: its kind ("window", "font",
// ...) and a description naming it and what made it.
struct LiveObject {
    std::string kind;
    std::string description;
};
// Other stand-ins (drawing objects, image lists, COM objects) add the objects they keep alive.
// Adding a source of a kind already present replaces it.
void addCensusSource(const std::string& kind, std::function<std::vector<std::string>()> live);
std::vector<LiveObject> liveObjects();
// One line per live object and per fault; empty when everything was released and nothing went wrong.
std::string censusReport();

// ---- Spy ---------------------------------------------------------------------------------------

enum class Delivery { Sent, Posted };
struct SpyRecord {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Delivery delivery;
};
// Records every message that reaches the window procedure of a watched window, sent (directly
// or by the system) or posted (dispatched from a queue), with its parameters, in order.
class Spy {
public:
    Spy();
    explicit Spy(HWND hwnd);
    ~Spy();
    Spy(const Spy&) = delete;
    Spy& operator=(const Spy&) = delete;

    void watch(HWND hwnd);
    // Records messages of every window.
    void watchAll();
    // The records, only of the given messages when a list is given.
    std::vector<SpyRecord> records(std::initializer_list<UINT> only = {}) const;
    // The message numbers of `records(only)`.
    std::vector<UINT> messages(std::initializer_list<UINT> only = {}) const;
    void clear();

    // Called by the window manager for each delivery.
    void note(const SpyRecord& record);

private:
    struct State;
    State* state_;
};
// "WM_LBUTTONDOWN" for the messages the stand-in knows, else "0x%04X".
std::string messageName(UINT message);

// ---- Tree dump and pump ------------------------------------------------------------------------

// One line per window, children indented under their parent in z-order:
// `"CLASS" "text" id=N style=0x... ex=0x... (l,t)-(r,b) visible|hidden enabled|disabled z=N`.
// The rectangle is the window rectangle in its parent's client coordinates (screen for top-level
// windows). A null root dumps every top-level window.
std::string dumpTree(HWND root = nullptr);

// Dispatches (through TranslateMessage) everything queued on this thread, paints included, until
// the queue is dry; the number of messages dispatched. A WM_QUIT is left queued.
int pump();

// ---- World -------------------------------------------------------------------------------------

void setScreenSize(int width, int height);
// The state GetAsyncKeyState reports for a key.
void setAsyncKeyDown(int virtualKey, bool down);
// What SendInput was given, in order.
std::vector<INPUT> sentInputs();
// A MessageBoxW call as the program made it.
struct MessageBoxCall {
    HWND owner;
    std::wstring text;
    std::wstring caption;
    UINT style;
};
// The message boxes shown, in order.
std::vector<MessageBoxCall> messageBoxes();
// The scripted user's button (IDOK, IDNO, ...) for the message box on screen: call it from a
// step while the "MessageBox" loop runs. MessageBoxW returns it.
void answerMessageBox(int id);

// The dialog base units (default 4 and 8, so one dialog unit is one pixel).
void setDialogBaseUnits(int horizontal, int vertical);
// The state of a window menu item as the user would see it (MF_ENABLED, MF_GRAYED, MF_DISABLED),
// or -1 when the window has no such item.
int systemMenuItemState(HWND hwnd, UINT command);

// The user at a property sheet: selects a tab (as a click on it does), presses a button (IDOK,
// IDCANCEL, ID_APPLY_NOW, IDHELP; a fault when it is hidden, disabled or missing). The page
// windows of a running sheet in page order, null for a page not yet made.
void selectSheetTab(HWND sheet, int index);
void pressSheetButton(HWND sheet, int id);
std::vector<HWND> sheetPages(HWND sheet);

// Makes GetWindowThreadProcessId report the window as made by another process and thread (0
// keeps the real one): windows of other applications, without their messages going anywhere else.
void setWindowOwner(HWND hwnd, uint32_t processId, uint32_t threadId);

// One AttachThreadInput call and its result.
struct AttachCall {
    uint32_t attach = 0;
    uint32_t attachTo = 0;
    bool doAttach = false;
    bool succeeded = false;
};
std::vector<AttachCall> attachCalls();
// How long SendMessageW to another thread's window waits for that thread (default 5000 ms).
void setSendTimeout(int milliseconds);

// Forgets every window, class, queue, fault, scripted user, GDI object, global memory block,
// property sheet page and setting (tests start from here).
void reset();

// ---- Dialog templates --------------------------------------------------------------------------

// A menu, class or item title field of a template: none, an ordinal or a name.
struct TemplateName {
    enum class Kind { None, Ordinal, Name } kind = Kind::None;
    WORD ordinal = 0;
    std::wstring name;
};
struct DialogItemTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    TemplateName windowClass;
    TemplateName title;
    // The creation data after its size word.
    std::vector<uint8_t> creationData;
};
struct DialogTemplateInfo {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName windowClass;
    std::wstring title;
    // Only with DS_SETFONT.
    WORD pointSize = 0;
    std::wstring face;
    std::vector<DialogItemTemplate> items;
    // How many bytes the template took.
    size_t bytes = 0;
};
// What the dialog manager reads from a template of at most `size` bytes; nullopt when it is cut
// short (a field or string running past the end).
std::optional<DialogTemplateInfo> readDialogTemplate(const void* block, size_t size);

// ---- Input actions -----------------------------------------------------------------------------
// Each is posted to the calling thread's queue like real input: the window under the point (or
// the capture) and the focus are found when the message is taken from the queue.

enum Modifier : unsigned { None = 0, Shift = 1, Control = 2, Alt = 4 };
enum class Button { Left, Right, Middle };

// Press and release at the centre of the window's client area.
void click(HWND hwnd, Button button = Button::Left);
void doubleClick(HWND hwnd);
void rightClick(HWND hwnd);
// Press at `from`, move to `to` with the button held, release there (client coordinates of hwnd).
void drag(HWND hwnd, POINT from, POINT to, Button button = Button::Left);
// Key down and up for each UTF-16 unit; TranslateMessage turns each into exactly that character.
void typeText(const std::wstring& text);
// A key pressed and released with the modifiers held around it (Alt makes the WM_SYS* forms).
void pressKey(int virtualKey, unsigned modifiers = None);
// The close box of the window's top-level window (WM_SYSCOMMAND SC_CLOSE).
void close(HWND hwnd);
// The user works a "SCROLLBAR" control: posts WM_VSCROLL (SBS_VERT) or WM_HSCROLL to its parent
// with the request (SB_LINEDOWN, ...), the 16-bit position and the bar. For SB_THUMBTRACK and
// SB_THUMBPOSITION `thumb` is where the thumb is, which GetScrollInfo reports as SIF_TRACKPOS.
void scrollBar(HWND bar, int request, int thumb = 0);

// One point of the pointer path of a drag: where the pointer is (screen coordinates), the MK_
// button and key flags held there, and whether Escape was pressed.
struct DragStep {
    POINT screen;
    DWORD keyState;
    bool escape = false;
};
// The path the next DoDragDrop on any thread follows, one step per turn of its loop: the source
// is asked whether to go on (a step without buttons drops), the target under the point hears of
// it. A path that ends with a button still held cancels the drag.
void setDragPath(std::vector<DragStep> path);

// A tool of a tooltip window, as TTM_ADDTOOLW gave it.
struct ToolRecord {
    HWND tool;
    UINT_PTR id;
    UINT flags;
    RECT rect;
    std::wstring text;
};
// The tooltip windows ("tooltips_class32") with a tool for the window `tool`, in the order they
// were made, each with all its tools.
std::vector<std::pair<HWND, std::vector<ToolRecord>>> tooltipsOf(HWND tool);
// The user presses and releases the primary button on a row of a "LISTBOX" (posted like click),
// holding Shift or Control when `modifiers` says so.
void clickListRow(HWND list, int row, unsigned modifiers = None);

// ---- Scripted user -----------------------------------------------------------------------------

// One turn of a modal loop: which loop ("GetMessageW", "DialogBox", ...), for which window,
// whether the loop is just starting, and how many idle turns it has had.
struct LoopTurn {
    std::string loop;
    HWND window;
    bool entry;
    int idleTurns;
};
using ScriptedUser = std::function<void(const LoopTurn&)>;
// Installs the user for the calling thread's loops; an empty function removes it.
void installScriptedUser(ScriptedUser user);
// The user for the loops of threads that start taking messages after this call (a print-time
// pop-up's thread, say), each from its first turn; not the calling thread's. An empty function
// stops giving one; threads already given it keep it.
void installScriptedUserForNewThreads(ScriptedUser user);
bool hasScriptedUser();
// A loop gives up (a recorded "idle loop" fault) after this many idle turns; default 50.
void setIdleTurnLimit(int turns);
int idleTurnLimit();
// Raises the idle-turn limit for a scope, such as a modal loop that waits on a worker thread
// while the user has nothing to do, and puts the previous limit back at its end.
class ScopedIdleTurnLimit {
public:
    explicit ScopedIdleTurnLimit(int turns) : saved_(idleTurnLimit()) { setIdleTurnLimit(turns); }
    ~ScopedIdleTurnLimit() { setIdleTurnLimit(saved_); }
    ScopedIdleTurnLimit(const ScopedIdleTurnLimit&) = delete;
    ScopedIdleTurnLimit& operator=(const ScopedIdleTurnLimit&) = delete;

private:
    int saved_;
};

// A scripted user made of steps: each turn runs the next step; when none is left the turn is idle.
class Script {
public:
    Script();
    Script& then(std::function<void(const LoopTurn&)> step);
    // As a ScriptedUser (the steps are shared, so copies advance together).
    operator ScriptedUser() const;

private:
    struct Steps;
    std::shared_ptr<Steps> steps_;
};

// Runs a modal loop on this thread until `done` says so: calls the scripted user on entry and
// whenever the queue runs dry, offers each message to `preTranslate` (IsDialogMessageW and the
// like; true when it took it) before translating and dispatching it. Without a scripted user it
// waits for messages. False when it ended without `done`: a WM_QUIT (posted again for the outer
// loop) or the idle bound (recorded as a fault).
bool modalLoop(const std::string& loop, HWND window, const std::function<bool()>& done,
               const std::function<bool(MSG&)>& preTranslate = {});

} // namespace QvPlatform::Windows
