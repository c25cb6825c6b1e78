// OLE drag and drop: registering drop targets, the drag loop, and duplicating and releasing the
// media of data objects.
#pragma once
#include "objbase.h"
#include "oleidl.h"
#include "winerror.h"

#define DROPEFFECT_NONE 0
#define DROPEFFECT_COPY 1
#define DROPEFFECT_MOVE 2
#define DROPEFFECT_LINK 4

#ifdef __cplusplus
extern "C" {
#endif

// Takes a reference on the target; DRAGDROP_E_ALREADYREGISTERED for a window that has one.
HRESULT RegisterDragDrop(HWND window, IDropTarget* target);
// Releases the window's target; DRAGDROP_E_NOTREGISTERED when it has none.
HRESULT RevokeDragDrop(HWND window);
// Runs the drag over the pointer path the scripted user set (QvPlatform::Windows::setDragPath):
// DRAGDROP_S_DROP or DRAGDROP_S_CANCEL, with the effect the target chose.
HRESULT DoDragDrop(IDataObject* data, IDropSource* source, DWORD allowedEffects, DWORD* effect);
// A copy of a medium's handle: a bitmap for CF_BITMAP; null for what cannot be copied.
HANDLE OleDuplicateData(HANDLE source, CLIPFORMAT format, UINT flags);
// Frees what the medium holds (or releases its release object) and empties it.
void ReleaseStgMedium(STGMEDIUM* medium);

#ifdef __cplusplus
}
#endif
