// OLE drag and drop: registering targets (with their references and the census), the drag loop
// over a scripted pointer path, and duplicating and releasing media.
#include "qvplatform/Gdi.h"
#include "testing/UiTest.h"

#include "ole2.h"
#include "wingdi.h"

#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

// A COM object on the stack that counts its references and notes the calls it gets.
template <class Interface> class Recorder : public Interface {
public:
    HRESULT QueryInterface(const IID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }

    ULONG references = 0;
    std::vector<std::string> calls;
};

class Target : public Recorder<IDropTarget> {
public:
    HRESULT DragEnter(IDataObject*, DWORD, POINTL p, DWORD* effect) override {
        calls.push_back("enter " + std::to_string(p.x) + "," + std::to_string(p.y));
        *effect = chosen;
        return S_OK;
    }
    HRESULT DragOver(DWORD, POINTL p, DWORD* effect) override {
        calls.push_back("over " + std::to_string(p.x) + "," + std::to_string(p.y));
        *effect = chosen;
        return S_OK;
    }
    HRESULT DragLeave() override {
        calls.push_back("leave");
        return S_OK;
    }
    HRESULT Drop(IDataObject*, DWORD, POINTL p, DWORD* effect) override {
        calls.push_back("drop " + std::to_string(p.x) + "," + std::to_string(p.y));
        *effect = chosen;
        return S_OK;
    }
    DWORD chosen = DROPEFFECT_COPY;
};

// Goes on while the left button is held, drops when it is let go, cancels on Escape.
class Source : public Recorder<IDropSource> {
public:
    HRESULT QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT GiveFeedback(DWORD effect) override {
        calls.push_back("feedback " + std::to_string(effect));
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
};

// A data object that offers nothing; the loop only passes it on.
class Data : public Recorder<IDataObject> {
public:
    HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

class DragDrop : public QvTesting::UiTest {
protected:
    // A top-level window at (0, 0) with a child target area at (100, 100)-(200, 200) of its client.
    void SetUp() override {
        UiTest::SetUp();
        top = makeTopLevel();
        SetWindowPos(top, nullptr, 0, 0, 400, 400, SWP_NOZORDER);
        area = makeWindow(top, WS_CHILD | WS_VISIBLE, RECT{100, 100, 200, 200});
        inner = makeWindow(area, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50});
    }
    POINT onArea(int x, int y) {
        POINT p{x, y};
        ClientToScreen(area, &p);
        return p;
    }
    POINT offArea() {
        POINT p{10, 10};
        ClientToScreen(top, &p);
        return p;
    }

    HWND top = nullptr, area = nullptr, inner = nullptr;
    Target target;
    Source source;
    Data data;
};

TEST_F(DragDrop, ATargetIsRegisteredOncePerWindowWithAReferenceTheCensusShows) {
    EXPECT_EQ(RegisterDragDrop(area, &target), S_OK);
    EXPECT_EQ(target.references, 1u);
    EXPECT_EQ(RegisterDragDrop(area, &target), DRAGDROP_E_ALREADYREGISTERED);
    EXPECT_EQ(target.references, 1u);
    std::vector<LiveObject> live = liveObjects();
    int targets = 0;
    for (const LiveObject& o : live)
        targets += o.kind == "drop target";
    EXPECT_EQ(targets, 1);
    EXPECT_EQ(RevokeDragDrop(area), S_OK);
    EXPECT_EQ(target.references, 0u);
    EXPECT_EQ(RevokeDragDrop(area), DRAGDROP_E_NOTREGISTERED);
    DestroyWindow(top);
}

TEST_F(DragDrop, TheDragFollowsThePathIntoTheTargetOfTheWindowOrItsAncestorAndDrops) {
    ASSERT_EQ(RegisterDragDrop(area, &target), S_OK);
    POINT a = onArea(5, 5), b = onArea(20, 20), c = onArea(30, 30);
    POINT off = offArea();
    setDragPath(
        {{off, MK_LBUTTON}, {a, MK_LBUTTON}, {b, MK_LBUTTON}, {off, MK_LBUTTON}, {c, MK_LBUTTON}, {c, 0}});
    DWORD effect = 99;
    EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    auto at = [](const char* what, POINT p) {
        return std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
    };
    // The point over the inner window reaches the target registered for its parent.
    EXPECT_EQ(target.calls, (std::vector<std::string>{at("enter", a), at("over", b), "leave", at("enter", c),
                                                      at("drop", c)}));
    EXPECT_EQ(source.calls, (std::vector<std::string>{"feedback 0", "feedback 1", "feedback 1", "feedback 0",
                                                      "feedback 1"}));
    EXPECT_EQ(target.references, 1u);
    RevokeDragDrop(area);
    DestroyWindow(top);
}

TEST_F(DragDrop, EscapeOrAPathThatEndsWithTheButtonHeldCancels) {
    ASSERT_EQ(RegisterDragDrop(area, &target), S_OK);
    for (bool escape : {true, false}) {
        target.calls.clear();
        std::vector<DragStep> path{{onArea(5, 5), MK_LBUTTON}};
        if (escape)
            path.push_back({onArea(5, 5), MK_LBUTTON, true});
        setDragPath(path);
        DWORD effect = 99;
        EXPECT_EQ(DoDragDrop(&data, &source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
        EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
        EXPECT_EQ(target.calls, (std::vector<std::string>{"enter " + std::to_string(onArea(5, 5).x) + "," +
                                                              std::to_string(onArea(5, 5).y),
                                                          "leave"}));
        EXPECT_EQ(target.references, 1u);
    }
    RevokeDragDrop(area);
    DestroyWindow(top);
}

TEST_F(DragDrop, ABitmapMediumIsDuplicatedAndReleasedWithTheBitmap) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 3, 2);
    ReleaseDC(nullptr, screen);
    auto copy = static_cast<HBITMAP>(OleDuplicateData(bitmap, CF_BITMAP, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bitmap);
    EXPECT_EQ(QvPlatform::Gdi::pixelsOf(copy).width, 3);
    EXPECT_EQ(OleDuplicateData(bitmap, CF_TEXT, 0), nullptr);
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = copy;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_NULL));
    // With a release object, only that object is released.
    Data owner;
    owner.references = 1;
    medium.tymed = TYMED_GDI;
    medium.hBitmap = bitmap;
    medium.pUnkForRelease = &owner;
    ReleaseStgMedium(&medium);
    EXPECT_EQ(owner.references, 0u);
    EXPECT_EQ(DeleteObject(bitmap), TRUE);
    DestroyWindow(top);
}

} // namespace
