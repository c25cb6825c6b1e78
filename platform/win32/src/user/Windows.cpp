// Window classes, creation and destruction, relations, window data and text.
#include "user/WindowManager.h"

#include "qvplatform/Text.h"

#include "processthreadsapi.h"
#include "winbase.h"

#include <algorithm>
#include <cstring>

namespace QvWin32::User {

namespace {

// Every window of the subtree, parents before children.
void collect(const std::shared_ptr<Window>& w, std::vector<std::shared_ptr<Window>>& out) {
    // Depth-first: the window, then each child with its whole subtree. The list holds shared
    // pointers, so its windows stay valid even if a procedure destroys some of them while the list
    // is being walked.
    out.push_back(w);
    for (auto& c : w->children)
        collect(c, out);
}

// Takes a window out of the table and its parent's list; its handle is never issued again.
void unlink(Window& w) {
    // Takes the table lock itself, so the caller must not hold it. The caller must also keep a
    // shared pointer to the window: after the two erases below, the remaining lines still read it.
    // The window needs a parent, so the desktop cannot be passed.
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    w.alive = false;
    auto& siblings = w.parent->children;
    siblings.erase(
        std::remove_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &w; }),
        siblings.end());
    m.windows.erase(w.handle);
    // This count is what UnregisterClassW checks. It balances the increment in CreateWindowExW, so
    // each window may be unlinked only once.
    --w.cls->windows;
    if (m.foreground == w.hwnd())
        m.foreground = nullptr;
}

// A null handle is inside no tree, so a thread without focus or capture needs no separate test.
bool inside(HWND hwnd, const std::vector<std::shared_ptr<Window>>& tree) {
    return hwnd && std::any_of(tree.begin(), tree.end(), [&](const auto& w) { return w->hwnd() == hwnd; });
}

// Focus, capture and activation leave a subtree that is going away.
void leave(ThreadState& state, Window& w, const std::vector<std::shared_ptr<Window>>& tree) {
    // Capture and focus may sit on any descendant, so they are looked up in the whole subtree; the
    // active window is compared with the root alone.
    if (inside(state.capture, tree))
        ReleaseCapture();
    if (inside(state.focus, tree))
        setFocus(state, nullptr);
    if (state.active == w.hwnd()) {
        // Activation passes to the owner only if that is alive and visible with all its ancestors.
        // Closing a dialog over a visible main window activates the main window; with a hidden
        // owner, null is passed instead.
        Window* owner = w.owner && w.owner->alive && reallyVisible(*w.owner) ? w.owner : nullptr;
        activate(state, owner);
    }
}

} // namespace

// Destroys a window, the windows it owns and its subtree. The procedures run without the table
// lock and while the windows are still in the table, so handlers can use their handles. The caller
// must be on the window's thread, as DestroyWindow ensures through own.
void destroy(Window& w) {
    // The flag is set on the whole subtree before any message goes out and is never reset. A
    // handler that destroys the same window or one of its children again therefore returns here,
    // and no window gets its final messages twice.
    if (w.destroying)
        return;
    Manager& m = Manager::get();
    // Windows this one owns go first.
    std::vector<std::shared_ptr<Window>> owned;
    {
        // The owned windows are copied under the lock and destroyed after it is released, because
        // destroying runs window procedures and unlink locks the same non-recursive mutex.
        std::lock_guard<std::mutex> hold(m.lock);
        for (auto& t : m.desktop->children)
            if (t->owner == &w)
                owned.push_back(t);
    }
    // Destroying one owned window can take another with it, so each is checked again. The
    // recursion handles chains: if A owns B and B owns C, they go in the order C, B, A.
    for (auto& o : owned)
        if (o->alive)
            destroy(*o);

    std::vector<std::shared_ptr<Window>> tree;
    for (auto& c : w.parent->children)
        if (c.get() == &w)
            collect(c, tree);
    for (auto& t : tree)
        t->destroying = true;
    // Runs before WM_DESTROY, so the subtree has given up capture, focus and activation by the
    // time its procedures start to clean up.
    leave(thisThread(), w, tree);
    // WM_DESTROY goes from parents to children, so a parent's handler can still reach its
    // children.
    for (auto& t : tree)
        if (t->alive)
            send(*t, WM_DESTROY);
    // WM_NCDESTROY goes in reverse, so a parent outlives its children and unlink can still edit
    // its list. For P with children A and B, and A1 inside A, WM_DESTROY runs P, A, A1, B and this
    // loop runs B, A1, A, P.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if ((*it)->alive) {
            send(**it, WM_NCDESTROY);
            unlink(**it);
        }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace {

// Class names are compared without regard to case: the class table is keyed by this folded form,
// while WindowClass keeps the spelling it was registered with.
std::wstring folded(LPCWSTR name) {
    return QvPlatform::foldCase(std::wstring(name));
}

std::shared_ptr<WindowClass> findClass(LPCWSTR name) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // A class name argument may be an atom packed into the pointer's low 16 bits. It must be
    // recognised before the name is read as a string, since it points to nothing. The table is
    // keyed by name, so an atom takes a linear search.
    if (IS_INTRESOURCE(name)) {
        ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
        for (auto& [key, cls] : m.classes)
            if (cls->atom == atom)
                return cls;
        return nullptr;
    }
    auto it = m.classes.find(folded(name));
    return it == m.classes.end() ? nullptr : it->second;
}

// Copies at most size - 1 units and always terminates the buffer when there is one. "Hello" into a
// buffer of 4 gives "Hel" and returns 3; a null buffer or a size of 0 or less writes nothing and
// returns 0.
int copyTruncated(const std::wstring& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = 0;
    return n;
}

// The window's data slot at a non-negative index: 8 bytes of its class's extra bytes.
LONG_PTR* extraSlot(Window& w, int index) {
    // The whole 8-byte slot must fit. With 16 extra bytes, index 8 is the last accepted one (8 + 8
    // = 16) and 9 fails. Negative indexes that the callers do not handle by name also end here,
    // with ERROR_INVALID_INDEX.
    if (index < 0 || static_cast<size_t>(index) + sizeof(LONG_PTR) > w.extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return reinterpret_cast<LONG_PTR*>(w.extra.data() + index);
}

// The window must be on the calling thread, since its procedure is run twice. The new style is
// read back from the structure after WM_STYLECHANGING, so a handler can alter it before it is
// stored, and WM_STYLECHANGED reports what was really stored.
void changeStyle(Window& w, int index, DWORD value) {
    DWORD& field = index == GWL_STYLE ? w.style : w.exStyle;
    STYLESTRUCT change{field, value};
    send(w, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    field = change.styleNew;
    send(w, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
}

// A window not yet in the table, with its class's data and the creation arguments.
std::shared_ptr<Window> makeWindow(const std::shared_ptr<WindowClass>& cls, DWORD exStyle, DWORD style, int x,
                                   int y, int cx, int cy, Window* parent, Window* owner, HMENU menu,
                                   HINSTANCE instance) {
    auto w = std::make_shared<Window>();
    w->cls = cls;
    w->thread = GetCurrentThreadId();
    w->parent = parent;
    w->owner = owner;
    // The window starts hidden whatever was asked for; CreateWindowExW shows it through ShowWindow
    // once the creation messages have succeeded.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    // For a child the menu argument carries the control id that GetDlgItem looks for; other
    // windows get id 0.
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    w->instance = instance;
    w->proc = cls->proc;
    w->extra.assign(static_cast<size_t>(std::max(cls->windowExtra, 0)), 0);
    bool child = (style & WS_CHILD) != 0;
    // A default x also replaces y, and a default width also replaces the height, whatever the
    // caller passed there. A top-level window with both defaults gets the rectangle 100, 100, 740,
    // 580; a child gets an empty one at 0, 0.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 100;
        y = child ? 0 : 100;
    }
    if (cx == CW_USEDEFAULT) {
        cx = child ? 0 : 640;
        cy = child ? 0 : 480;
    }
    // Negative sizes become 0, so the right and bottom edges never lie before the left and top.
    w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    w->restored = w->rect;
    return w;
}

} // namespace

extern "C" {

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXW) || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    Manager& m = Manager::get();
    // Held from the duplicate check to the insertion, so two threads cannot both register the same
    // name.
    std::lock_guard<std::mutex> hold(m.lock);
    std::wstring key = folded(wc->lpszClassName);
    if (m.classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->atom = m.nextAtom++;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->windowExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    m.classes.emplace(key, cls);
    return cls->atom;
}

ATOM RegisterClassW(const WNDCLASSW* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The fields follow the order of WNDCLASSEXW, with the small icon null. Name and procedure are
    // checked by RegisterClassExW.
    const WNDCLASSEXW ex{sizeof(WNDCLASSEXW), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                         wc->cbWndExtra,      wc->hInstance,    wc->hIcon,         wc->hCursor,
                         wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExW(&ex);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto cls = className ? findClass(className) : nullptr;
    if (!cls) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // findClass has released the lock by now, so it can be taken again here; the shared pointer
    // keeps the class valid in between.
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    if (cls->windows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    m.classes.erase(QvPlatform::foldCase(cls->name));
    return TRUE;
}

int GetClassNameW(HWND hwnd, LPWSTR className, int size) {
    auto w = use(hwnd, "GetClassNameW");
    return w ? copyTruncated(w->cls->name, className, size) : 0;
}

// Creates the window in a fixed order: into the table, then WM_GETMINMAXINFO (not for children),
// WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE and, if asked for, shown. Handlers may destroy the
// window on the way, so the local shared pointer keeps the record valid and `alive` decides what
// is returned.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    auto cls = className ? findClass(className) : nullptr;
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    Manager& m = Manager::get();
    Window* up = m.desktop.get();
    Window* owner = nullptr;
    if (style & WS_CHILD) {
        if (!parent) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        // A child changes its parent's list, so the parent must belong to the calling thread.
        auto p = own(parent, "CreateWindowExW");
        if (!p)
            return nullptr;
        up = p.get();
    } else if (parent) {
        // An owner may belong to another thread. If a child window is given, its top-level window
        // becomes the owner; the desktop means no owner.
        auto p = use(parent, "CreateWindowExW");
        if (!p)
            return nullptr;
        owner = p->isDesktop() ? nullptr : topLevelOf(*p);
    }
    auto w = makeWindow(cls, exStyle, style, x, y, width, height, up, owner, menu, instance);
    {
        // The window is in the table before its first message, so its handle already works inside
        // WM_NCCREATE. The lock ends with this block because the sends below must run without it.
        std::lock_guard<std::mutex> hold(m.lock);
        w->handle = m.issueHandle();
        m.windows.emplace(w->handle, w);
        ++cls->windows;
        // A child goes to the bottom of its siblings (the end of the tab order), a top-level window on top.
        if (w->isChild())
            up->children.push_back(w);
        else
            up->children.insert(up->children.begin(), w);
    }
    HWND hwnd = w->hwnd();
    // CREATESTRUCTW lists height before width and y before x, so the arguments are swapped on
    // purpose.
    CREATESTRUCTW cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                     windowName, className, exStyle};
    if (!w->isChild()) {
        MINMAXINFO info{};
        info.ptMaxSize = POINT{m.screen.cx, m.screen.cy};
        info.ptMaxTrackSize = info.ptMaxSize;
        send(*w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (!send(*w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        // A refused WM_NCCREATE gets WM_NCDESTROY but no WM_DESTROY. Setting the flag first makes
        // a DestroyWindow call from that handler do nothing.
        w->destroying = true;
        send(*w, WM_NCDESTROY);
        QvWin32::User::unlink(*w);
        return nullptr;
    }
    // From here on a failure goes through the full destruction. If the handler already destroyed
    // the window and then returned -1, destroy returns at once.
    if (send(*w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy(*w);
        return nullptr;
    }
    if (!w->alive)
        return nullptr;
    SIZE client = clientSize(*w);
    POINT at = clientOrigin(*w);
    // WM_MOVE reports the client area's corner relative to the parent's client area for a child,
    // and in screen coordinates otherwise. A child with a 1-pixel border placed at 10, 20 reports
    // 11, 21.
    if (w->isChild()) {
        POINT p = clientOrigin(*w->parent);
        at = POINT{at.x - p.x, at.y - p.y};
    }
    send(*w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    send(*w, WM_MOVE, 0, MAKELPARAM(at.x, at.y));
    if ((style & WS_VISIBLE) && w->alive)
        ShowWindow(hwnd, SW_SHOW);
    return w->alive ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
    auto w = own(hwnd, "DestroyWindow");
    if (!w)
        return FALSE;
    // own lets the desktop through on any thread, so it is refused here; destroy and unlink rely
    // on a parent.
    if (w->isDesktop()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    destroy(*w);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) {
    return find(hwnd) != nullptr;
}

HWND GetDesktopWindow(void) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    return m.desktop->hwnd();
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
    auto w = use(hwnd, "GetWindowThreadProcessId");
    if (!w)
        return 0;
    if (processId)
        *processId = w->reportedProcess ? w->reportedProcess : GetCurrentProcessId();
    return w->reportedThread ? w->reportedThread : w->thread;
}

HWND GetParent(HWND hwnd) {
    auto w = use(hwnd, "GetParent");
    if (!w || w->isDesktop())
        return nullptr;
    if (w->isChild())
        return w->parent->hwnd();
    // The owner counts as the parent only for WS_POPUP windows; an owned window without that style
    // gets null.
    return (w->style & WS_POPUP) && w->owner ? w->owner->hwnd() : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    auto w = own(child, "SetParent");
    // GetDesktopWindow takes the table lock, so the new parent is looked up before the lock is
    // taken below.
    auto p = newParent ? own(newParent, "SetParent") : find(GetDesktopWindow());
    if (!w || !p || w->isDesktop())
        return nullptr;
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    HWND old = w->parent->hwnd();
    auto& siblings = w->parent->children;
    auto me = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s == w; });
    siblings.erase(me);
    w->parent = p.get();
    // The window goes to the bottom of its new siblings. Its style and rectangle stay as they
    // were, so the same numbers now count from the new parent.
    p->children.push_back(w);
    return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
    auto w = use(hwnd, "GetAncestor");
    if (!w || w->isDesktop())
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        // For a top-level window this is the desktop, where GetParent would give its owner or
        // null.
        return w->parent->hwnd();
    case GA_ROOT:
        return topLevelOf(*w)->hwnd();
    case GA_ROOTOWNER: {
        Window* top = topLevelOf(*w);
        while (top->owner)
            top = top->owner;
        return top->hwnd();
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT relation) {
    auto w = use(hwnd, "GetWindow");
    if (!w)
        return nullptr;
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Children and owner are answered before the desktop check, as the desktop has children too;
    // the other relations need a sibling list, which it lacks.
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->hwnd();
    if (relation == GW_OWNER)
        return w->owner ? w->owner->hwnd() : nullptr;
    if (w->isDesktop())
        return nullptr;
    auto& siblings = w->parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return siblings.front()->hwnd();
    case GW_HWNDLAST:
        return siblings.back()->hwnd();
    case GW_HWNDNEXT:
        return at + 1 == siblings.end() ? nullptr : (*(at + 1))->hwnd();
    case GW_HWNDPREV:
        return at == siblings.begin() ? nullptr : (*(at - 1))->hwnd();
    default:
        return nullptr;
    }
}

BOOL IsChild(HWND parent, HWND hwnd) {
    auto w = find(hwnd);
    // The climb starts at the window's parent, so a window is not its own child, and it stops at
    // the first window without WS_CHILD, so ownership does not count.
    for (Window* p = w ? w.get() : nullptr; p && p->isChild(); p = p->parent)
        if (p->parent->hwnd() == parent)
            return TRUE;
    return FALSE;
}

HWND GetDlgItem(HWND parent, int id) {
    auto p = use(parent, "GetDlgItem");
    if (!p)
        return nullptr;
    // Looks at direct children only; with duplicate ids the topmost in z-order wins.
    for (auto& c : p->children)
        if (c->id == id)
            return c->hwnd();
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
    auto w = use(hwnd, "GetDlgCtrlID");
    return w ? static_cast<int>(w->id) : 0;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
    auto p = parent ? use(parent, "EnumChildWindows") : find(GetDesktopWindow());
    if (!p || !proc)
        return FALSE;
    // The callback runs on a snapshot without the lock, so it may create or destroy windows. Those
    // destroyed meanwhile are skipped, and new ones are not visited.
    std::vector<std::shared_ptr<Window>> tree;
    {
        std::lock_guard<std::mutex> hold(Manager::get().lock);
        collect(p, tree);
    }
    // Entry 0 is the parent itself, so the walk starts at 1. A callback that returns false ends
    // it, and the result is then FALSE.
    for (size_t i = 1; i < tree.size(); ++i)
        if (tree[i]->alive && !proc(tree[i]->hwnd(), param))
            return FALSE;
    return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    auto w = use(hwnd, "GetWindowLongPtrW");
    if (!w)
        return 0;
    switch (index) {
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->owner ? w->owner->hwnd() : nullptr);
    case GWLP_ID:
        return w->id;
    case GWL_STYLE:
        // The cast to LONG keeps the sign, so a style with WS_POPUP set comes back negative, also
        // when LONG_PTR has 64 bits.
        return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(w->exStyle);
    case GWLP_USERDATA:
        return w->userData;
    default:
        LONG_PTR* slot = extraSlot(*w, index);
        return slot ? *slot : 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    auto w = own(hwnd, "SetWindowLongPtrW");
    if (!w)
        return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_ID:
        old = w->id;
        w->id = value;
        break;
    case GWL_STYLE:
    case GWL_EXSTYLE:
        // The old value is read before changeStyle overwrites the field.
        old = static_cast<LONG>(index == GWL_STYLE ? w->style : w->exStyle);
        changeStyle(*w, index, static_cast<DWORD>(value));
        break;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    default:
        LONG_PTR* slot = extraSlot(*w, index);
        if (!slot)
            return 0;
        old = *slot;
        *slot = value;
    }
    // An old value of 0 looks like a failure, so success clears the last error, including one set
    // by a handler during a style change. Failures return earlier and leave theirs in place.
    SetLastError(ERROR_SUCCESS);
    return old;
}

LONG GetWindowLongW(HWND hwnd, int index) {
    // Keeps only the low 32 bits, so pointer values need GetWindowLongPtrW.
    return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
    auto w = own(hwnd, "SetWindowTextW");
    // The text goes through WM_SETTEXT, so the window's procedure decides what is stored. Null
    // counts as empty text.
    return w && send(*w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) != 0;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int size) {
    auto w = own(hwnd, "GetWindowTextW");
    if (!w || !text || size <= 0)
        return 0;
    // Leaves an empty string in the buffer if the procedure answers WM_GETTEXT without writing to
    // it.
    text[0] = 0;
    return static_cast<int>(send(*w, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthW(HWND hwnd) {
    auto w = own(hwnd, "GetWindowTextLengthW");
    return w ? static_cast<int>(send(*w, WM_GETTEXTLENGTH)) : 0;
}

} // extern "C"

namespace QvWin32::User {
// WM_GETTEXT's copy, shared with DefWindowProcW.
int copyWindowText(const std::wstring& text, LPWSTR buffer, int size) {
    return copyTruncated(text, buffer, size);
}
} // namespace QvWin32::User
