// Image lists: pictures of one size, each copied from the bitmap it was added from, with the
// pixels of a mask colour kept transparent. The lists are in the census until destroyed.
#include "user/ImageList.h"

#include "user/WindowManager.h"

#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Immortal.h"

#include "commctrl.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace QvWin32::User {

namespace {

// Every picture in a list has the list's current size: add() builds them at cx by cy, and
// ImageList_SetIconSize empties the list when it changes the size.
struct ImageList {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    std::vector<QvPlatform::Gdi::Picture> pictures;
};

// The one mutex guards the map, the handle counter and the picture vectors inside the lists.
// Entries are shared pointers, so a call that has already looked up its list can finish with it
// after another thread erases the entry.
struct Lists {
    std::mutex lock;
    std::map<uintptr_t, std::shared_ptr<ImageList>> live;
    // Only ever grows, by 4 per list, and forgetImageLists leaves it alone, so the handle of a
    // destroyed list does not come to name a newer one.
    uintptr_t next = kFirstImageList;
    static constexpr uintptr_t kFirstImageList = 0x7100000;
};

Lists& lists() {
    static QvPlatform::Immortal<Lists> state;
    return state.get();
}

// The live list, or null with a fault for a handle that is not (or no longer) one.
std::shared_ptr<ImageList> listOf(HIMAGELIST handle, const char* call) {
    // The lock is held only for the look-up and is free again on return. It is not recursive, so
    // callers call listOf first and take the lock afterwards; the other order would deadlock.
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    auto it = l.live.find(reinterpret_cast<uintptr_t>(handle));
    if (it != l.live.end())
        return it->second;
    // A null handle fails quietly; only a non-null handle that is not in the map is reported, with
    // the name of the call that used it.
    if (handle) {
        char text[64];
        std::snprintf(text, sizeof text, "%s on 0x%llX", call,
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
        fault("stale image list", text);
    }
    return nullptr;
}

// Adds each picture of the list's width that the bitmap holds side by side; the first index or -1.
int add(HIMAGELIST handle, HBITMAP image, const COLORREF* mask, const char* call) {
    auto list = listOf(handle, call);
    if (!list)
        return -1;
    QvPlatform::Gdi::Picture source = QvPlatform::Gdi::pixelsOf(image);
    if (list->cx <= 0 || source.width <= 0 || source.height <= 0)
        return -1;
    // COLORREF keeps red in its low byte, while the pixels have red in bits 16 to 23, so the bytes
    // are swapped: RGB(255, 0, 128) is 0x008000FF and gives the key 0xFF0080. The comparison below
    // is on the whole 32-bit value.
    const uint32_t key = mask ? (GetRValue(*mask) << 16) | (GetGValue(*mask) << 8) | GetBValue(*mask) : 0;
    std::lock_guard<std::mutex> hold(lists().lock);
    // Pictures are appended, so the size before the loop is the index of the first new one. With a
    // list width of 16, a bitmap 50 wide gives pictures from columns 0, 16 and 32; the last two
    // columns are dropped because 48 + 16 exceeds 50.
    int first = static_cast<int>(list->pictures.size());
    // A bitmap narrower than the list gives one picture, the rest of it transparent.
    for (int left = 0; left == 0 || left + list->cx <= source.width; left += list->cx) {
        QvPlatform::Gdi::Picture p;
        p.width = list->cx;
        p.height = list->cy;
        // Starts fully transparent because the copy below covers only the part where bitmap and
        // picture overlap; a shorter or narrower bitmap leaves the rest as it is here.
        p.pixels.assign(static_cast<size_t>(p.width) * p.height, QvPlatform::Windows::kTransparentPixel);
        // A bitmap taller than the list is cut at the list's height; only its width is split into
        // several pictures.
        for (int y = 0; y < std::min(p.height, source.height); ++y)
            for (int x = 0; x < std::min(p.width, source.width - left); ++x) {
                uint32_t pixel = source.at(left + x, y);
                p.pixels[static_cast<size_t>(y) * p.width + x] =
                    mask && pixel == key ? QvPlatform::Windows::kTransparentPixel : pixel;
            }
        list->pictures.push_back(std::move(p));
    }
    return first;
}

} // namespace

// The map is ordered by handle and handles only grow, so the lines come out in the order the lists
// were created.
std::vector<std::string> imageListCensus() {
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    std::vector<std::string> out;
    for (auto& [handle, list] : l.live) {
        char text[96];
        std::snprintf(text, sizeof text, "0x%llX %dx%d, %zu pictures",
                      static_cast<unsigned long long>(handle), list->cx, list->cy, list->pictures.size());
        out.push_back(text);
    }
    return out;
}

// Handles given out before this call are stale afterwards, and using one is reported by listOf.
void forgetImageLists() {
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    l.live.clear();
}

} // namespace QvWin32::User

using namespace QvWin32::User;

// Sizes of zero or less are refused here and in ImageList_SetIconSize, which add() relies on: its
// loop steps by the width. The last two arguments are ignored, as the vector grows on demand.
extern "C" HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto list = std::make_shared<ImageList>();
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    Lists& l = lists();
    std::lock_guard<std::mutex> hold(l.lock);
    uintptr_t handle = l.next;
    l.next += 4;
    l.live.emplace(handle, list);
    return reinterpret_cast<HIMAGELIST>(handle);
}

// A second destroy of the same handle fails in listOf, which reports it, and returns FALSE.
extern "C" BOOL ImageList_Destroy(HIMAGELIST handle) {
    if (!listOf(handle, "ImageList_Destroy"))
        return FALSE;
    std::lock_guard<std::mutex> hold(lists().lock);
    lists().live.erase(reinterpret_cast<uintptr_t>(handle));
    return TRUE;
}

// The mask bitmap is not read. The null colour passed on means that no pixel is turned transparent
// by a key.
extern "C" int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP) {
    return add(handle, image, nullptr, "ImageList_Add");
}

extern "C" int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
    return add(handle, image, &mask, "ImageList_AddMasked");
}

extern "C" int ImageList_GetImageCount(HIMAGELIST handle) {
    auto list = listOf(handle, "ImageList_GetImageCount");
    std::lock_guard<std::mutex> hold(lists().lock);
    return list ? static_cast<int>(list->pictures.size()) : 0;
}

// Both pointers are needed; if either is null, neither value is written.
extern "C" BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
    auto list = listOf(handle, "ImageList_GetIconSize");
    if (!list || !cx || !cy)
        return FALSE;
    *cx = list->cx;
    *cy = list->cy;
    return TRUE;
}

extern "C" BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
    auto list = listOf(handle, "ImageList_SetIconSize");
    if (!list || cx <= 0 || cy <= 0)
        return FALSE;
    std::lock_guard<std::mutex> hold(lists().lock);
    list->cx = cx;
    list->cy = cy;
    // The stored pictures still have the old size, so they go even when the new size equals the
    // old one. Indexes handed out earlier are no longer valid.
    list->pictures.clear();
    return TRUE;
}

namespace QvPlatform::Windows {

int imageListCount(HIMAGELIST list) {
    return ImageList_GetImageCount(list);
}

// Returns a copy made under the lock, so the caller can use it while other threads change or
// destroy the list. An unknown handle or an index out of range gives an empty picture.
QvPlatform::Gdi::Picture imageListPicture(HIMAGELIST handle, int index) {
    auto list = listOf(handle, "imageListPicture");
    std::lock_guard<std::mutex> hold(lists().lock);
    if (!list || index < 0 || index >= static_cast<int>(list->pictures.size()))
        return {};
    return list->pictures[static_cast<size_t>(index)];
}

} // namespace QvPlatform::Windows
