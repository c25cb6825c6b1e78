// OLE drag and drop: the drop target registered for each window, the drag loop over the scripted
// pointer path, and the media of data objects (duplicating a bitmap, releasing what a medium holds).
#include "user/WindowManager.h"

#include "ole2.h"
#include "wingdi.h"

#include <cstdlib>

extern "C" {

// Keeps one IDropTarget per window in the manager's map and replays a drag over a stored list of
// pointer steps. setDragPath stores the steps and the next DoDragDrop takes them. For each step,
// DoDragDrop asks the source whether to go on, finds the target under the point through targetAt
// and sends it enter, over, leave or drop calls. The manager's lock guards the map and the path
// but is not held while a target or source is called. Reference counts tie the parts together: the
// map holds one on each registered target, and a running drag holds its own on the current one.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IEnumFORMATETC = {0x00000103, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDataObject = {0x0000010E, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDropSource = {0x00000121, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IDropTarget = {0x00000122, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

} // extern "C"

namespace QvWin32::User {

namespace {

// The target registered for the window under the point or its nearest ancestor, with a
// reference for the caller; null when there is none.
IDropTarget* targetAt(POINT screen) {
    std::shared_ptr<Window> w = windowAt(screen);
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Climbs from the innermost window to its ancestors, so a child without a target of its own
    // uses its parent's. The desktop ends the climb and is not looked up.
    for (Window* at = w.get(); at && !at->isDesktop(); at = at->parent) {
        auto it = m.dropTargets.find(at->hwnd());
        if (it != m.dropTargets.end()) {
            // The reference is taken under the lock because RevokeDragDrop erases the entry under
            // the same lock before it releases. A target found here therefore cannot lose its last
            // reference before the caller has one.
            it->second->AddRef();
            return it->second;
        }
    }
    return nullptr;
}

} // namespace

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace QvPlatform::Windows {

void setDragPath(std::vector<DragStep> path) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.dragPath = std::move(path);
}

} // namespace QvPlatform::Windows

extern "C" {

HRESULT RegisterDragDrop(HWND window, IDropTarget* target) {
    if (!target)
        return E_INVALIDARG;
    if (!own(window, "RegisterDragDrop"))
        return DRAGDROP_E_INVALIDHWND;
    Manager& m = Manager::get();
    {
        std::lock_guard<std::mutex> hold(m.lock);
        if (m.dropTargets.count(window))
            return DRAGDROP_E_ALREADYREGISTERED;
        m.dropTargets[window] = target;
    }
    target->AddRef();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND window) {
    Manager& m = Manager::get();
    IDropTarget* target = nullptr;
    {
        std::lock_guard<std::mutex> hold(m.lock);
        auto it = m.dropTargets.find(window);
        if (it == m.dropTargets.end())
            return DRAGDROP_E_NOTREGISTERED;
        target = it->second;
        m.dropTargets.erase(it);
    }
    // Released after the lock is gone: the last Release can run the target's own cleanup, and the
    // mutex is not recursive, so a call back into this registry would deadlock.
    target->Release();
    return S_OK;
}

HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect) {
    if (!data || !source || !effect)
        return E_INVALIDARG;
    std::vector<QvPlatform::Windows::DragStep> path;
    {
        Manager& m = Manager::get();
        std::lock_guard<std::mutex> hold(m.lock);
        // The swap leaves the stored path empty, so each path serves one drag. A further call
        // without a new setDragPath has no steps and ends as cancelled.
        path.swap(m.dragPath);
    }
    *effect = DROPEFFECT_NONE;
    IDropTarget* current = nullptr;
    // Ends the stay over the current target: DragLeave first, then the drag's reference is given
    // up. Clearing the pointer makes a repeated call harmless.
    auto leave = [&] {
        if (current) {
            current->DragLeave();
            current->Release();
            current = nullptr;
        }
    };
    for (const auto& step : path) {
        const POINTL point{step.screen.x, step.screen.y};
        // The source decides before the step's window is looked up. A drop therefore goes to the
        // target entered by an earlier step; if the very first step drops, there is no target and
        // the effect stays DROPEFFECT_NONE.
        HRESULT goOn = source->QueryContinueDrag(step.escape ? TRUE : FALSE, step.keyState);
        if (goOn == DRAGDROP_S_DROP) {
            if (current) {
                DWORD chosen = allowedEffects;
                current->Drop(data, step.keyState, point, &chosen);
                *effect = chosen;
                current->Release();
            }
            return DRAGDROP_S_DROP;
        }
        if (goOn != S_OK) {
            leave();
            *effect = DROPEFFECT_NONE;
            return DRAGDROP_S_CANCEL;
        }
        IDropTarget* under = targetAt(step.screen);
        // Each call starts from the full set of allowed effects, and the target narrows it through
        // the pointer. A choice made in an earlier step is not carried over.
        DWORD chosen = allowedEffects;
        if (under != current) {
            leave();
            // The reference from targetAt passes to `current`; leave or the drop gives it back.
            current = under;
            if (current)
                current->DragEnter(data, step.keyState, point, &chosen);
        } else if (under) {
            // `current` already holds a reference to this target, so the second one from targetAt
            // is returned at once.
            under->Release();
            current->DragOver(step.keyState, point, &chosen);
        }
        *effect = current ? chosen : DROPEFFECT_NONE;
        source->GiveFeedback(*effect);
    }
    // The path ended with the button still held: the user never let go over a target.
    leave();
    *effect = DROPEFFECT_NONE;
    return DRAGDROP_S_CANCEL;
}

HANDLE OleDuplicateData(HANDLE source, CLIPFORMAT format, UINT) {
    if (!source || format != CF_BITMAP)
        return nullptr;
    // Zero width and height keep the bitmap's own size. The copy is a separate object that its
    // receiver must delete.
    return CopyImage(source, IMAGE_BITMAP, 0, 0, 0);
}

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (!medium)
        return;
    // When pUnkForRelease is set, that object owns the contents, so only it is released. Freeing
    // the handle or pointer here as well would free it twice.
    if (medium->pUnkForRelease) {
        medium->pUnkForRelease->Release();
    } else {
        switch (medium->tymed) {
        case TYMED_GDI:
            if (medium->hBitmap)
                DeleteObject(medium->hBitmap);
            break;
        case TYMED_FILE:
            CoTaskMemFree(medium->lpszFileName);
            break;
        case TYMED_ISTREAM:
            if (medium->pstm)
                medium->pstm->Release();
            break;
        case TYMED_ISTORAGE:
            if (medium->pstg)
                medium->pstg->Release();
            break;
        default:
            break;
        }
    }
    *medium = STGMEDIUM{};
}

LPVOID CoTaskMemAlloc(SIZE_T size) {
    // malloc(0) may return null, which a caller would take for a failure, so an empty request gets
    // one byte. Blocks from here must go back through CoTaskMemFree, which uses the matching free.
    return std::malloc(size ? size : 1);
}

void CoTaskMemFree(LPVOID memory) {
    std::free(memory);
}

} // extern "C"
