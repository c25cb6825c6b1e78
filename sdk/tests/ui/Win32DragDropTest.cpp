#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/peers/win32/CEnumFormatEtc.h"
#include "ui/components/peers/win32/CIDataObject.h"
#include "ui/components/peers/win32/CIDropSource.h"
#include "ui/components/statics/StaticImage.h"

#include "ole2.h"
#include "wingdi.h"

#include <cwchar>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
namespace Win = QvPlatform::Windows;

namespace {

FORMATETC format(CLIPFORMAT cf, DWORD tymed, DWORD aspect = DVASPECT_CONTENT) {
    return FORMATETC{cf, nullptr, aspect, -1, tymed};
}

class Win32DragDrop : public QvTesting::Win32PeerTest {
protected:
    HBITMAP bitmap() {
        HDC screen = GetDC(nullptr);
        HBITMAP made = CreateCompatibleBitmap(screen, 4, 4);
        ReleaseDC(nullptr, screen);
        return made;
    }
    // A framework data object holding a copy of a bitmap, with one reference for the test.
    CIDataObject* bitmapData(CIDropSource* source, SmartPtr<RefCount> payload, int index) {
        auto* data = new CIDataObject(source, payload, index);
        data->AddRef();
        HBITMAP original = bitmap();
        FORMATETC f = format(CF_BITMAP, TYMED_GDI);
        STGMEDIUM medium{};
        medium.tymed = TYMED_GDI;
        medium.hBitmap = original;
        EXPECT_EQ(data->SetData(&f, &medium, FALSE), S_OK);
        DeleteObject(original);
        return data;
    }
};

TEST_F(Win32DragDrop, TheDataObjectAnswersByFormatMediumAndAspect) {
    auto* data = bitmapData(nullptr, nullptr, -1);
    auto* empty = new CIDataObject(nullptr, nullptr);
    empty->AddRef();
    struct Case {
        IDataObject* object;
        FORMATETC asked;
        HRESULT answer;
    } cases[] = {
        {data, format(CF_BITMAP, TYMED_GDI), S_OK},
        {data, format(CF_BITMAP, TYMED_HGLOBAL), DV_E_TYMED},
        {data, format(CF_TEXT, TYMED_GDI), DV_E_CLIPFORMAT},
        {data, format(CF_BITMAP, TYMED_GDI, DVASPECT_ICON), DV_E_DVASPECT},
        {empty, format(CF_BITMAP, TYMED_GDI), DV_E_TYMED},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.object->QueryGetData(&c.asked), c.answer) << c.asked.cfFormat << " " << c.asked.tymed;
    EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);

    // GetData hands out a copy of the bitmap, which the caller releases.
    FORMATETC gdi = format(CF_BITMAP, TYMED_GDI), global = format(CF_BITMAP, TYMED_HGLOBAL);
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&gdi, &medium), S_OK);
    EXPECT_EQ(medium.tymed, static_cast<DWORD>(TYMED_GDI));
    STGMEDIUM second{};
    ASSERT_EQ(data->GetData(&gdi, &second), S_OK);
    EXPECT_NE(second.hBitmap, medium.hBitmap);
    ReleaseStgMedium(&medium);
    ReleaseStgMedium(&second);
    EXPECT_EQ(data->GetData(&global, &medium), DV_E_FORMATETC);

    IEnumFORMATETC* formats = nullptr;
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_SET, &formats), E_NOTIMPL);
    EXPECT_EQ(data->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
    FORMATETC out{};
    EXPECT_EQ(data->GetCanonicalFormatEtc(&gdi, &out), DATA_S_SAMEFORMATETC);
    EXPECT_EQ(data->DAdvise(&gdi, 0, nullptr, nullptr), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data->GetDataHere(&gdi, &medium), E_NOTIMPL);
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(empty->Release(), 0u);
}

TEST_F(Win32DragDrop, TheEnumeratorStepsSkipsAndClonesItsPosition) {
    std::vector<FORMATETC> three{format(1, TYMED_GDI), format(2, TYMED_GDI), format(3, TYMED_GDI)};
    auto* formats = new CEnumFormatEtc(three);
    formats->AddRef();
    FORMATETC out[2] = {format(99, 0), format(99, 0)};
    ULONG fetched = 7;
    // Without a fetched count only one format at a time.
    EXPECT_EQ(formats->Next(2, out, nullptr), S_FALSE);
    EXPECT_EQ(out[0].cfFormat, 99);
    EXPECT_EQ(formats->Next(0, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(formats->Next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0].cfFormat, 1);
    // Position 1: two more to the last position, three more would reach the end.
    EXPECT_EQ(formats->Skip(2), S_FALSE);
    EXPECT_EQ(formats->Skip(1), S_OK);
    IEnumFORMATETC* copy = nullptr;
    ASSERT_EQ(formats->Clone(&copy), S_OK);
    EXPECT_EQ(formats->Next(2, out, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0].cfFormat, 3);
    EXPECT_EQ(copy->Next(1, out, nullptr), S_OK);
    EXPECT_EQ(out[0].cfFormat, 3);
    EXPECT_EQ(copy->Next(1, out, nullptr), S_FALSE);
    EXPECT_EQ(formats->Reset(), S_OK);
    EXPECT_EQ(formats->Next(2, out, &fetched), S_OK);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(formats->Clone(nullptr), E_POINTER);
    EXPECT_EQ(copy->Release(), 0u);
    EXPECT_EQ(formats->Release(), 0u);
}

TEST_F(Win32DragDrop, AFileMediumIsCopiedAsItsName) {
    STGMEDIUM source{};
    source.tymed = TYMED_FILE;
    source.lpszFileName = const_cast<LPWSTR>(L"C:\\drop.bmp");
    FORMATETC f = format(CF_TEXT, TYMED_FILE);
    STGMEDIUM copy{};
    CIDataObject::CopyMedium(&copy, &source, &f);
    ASSERT_NE(copy.lpszFileName, nullptr);
    EXPECT_NE(copy.lpszFileName, source.lpszFileName);
    EXPECT_EQ(std::wcscmp(copy.lpszFileName, L"C:\\drop.bmp"), 0);
    EXPECT_EQ(copy.tymed, static_cast<DWORD>(TYMED_FILE));
    ReleaseStgMedium(&copy);
}

TEST_F(Win32DragDrop, TheFrameworkSourceAnswersByButtonsAndEscape) {
    auto* source = new CIDropSource();
    source->AddRef();
    EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    EXPECT_EQ(source->QueryContinueDrag(TRUE, MK_LBUTTON), DRAGDROP_S_CANCEL);
    EXPECT_FALSE(source->dropped);
    EXPECT_EQ(source->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_TRUE(source->dropped);
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    void* unknown = nullptr;
    EXPECT_EQ(source->QueryInterface(IID_IDataObject, &unknown), E_NOINTERFACE);
    EXPECT_EQ(source->Release(), 0u);
}

// A data object of another program: it offers a bitmap but is no framework object.
class ForeignData : public IDataObject {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override {
        *out = nullptr;
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IDataObject))
            return E_NOINTERFACE;
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
    HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* f) override {
        return f->cfFormat == CF_BITMAP && (f->tymed & TYMED_GDI) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    ULONG references = 0;
};

class Win32ImageDrops : public Win32DragDrop {
protected:
    // A picture widget that takes drops, realised in a host, and the drag signals it raises.
    void SetUp() override {
        Win32DragDrop::SetUp();
        image = new StaticImage(toolkit, QvTesting::solidPicture(8, 8, 1, 2, 3));
        image->setIsDragTarget(true);
        QvTesting::TestBox& h = keep(host());
        h.addChild(image);
        QvTesting::realise(h);
        peerOf<Win32Peer>(*image).setPosition(Position(20, 20));
        for (auto signal : {&Visible::dragEnter, &Visible::dragOver, &Visible::dragLeave, &Visible::drop,
                            &Visible::dragEnd}) {
            hooks.emplace_back(new QvTesting::Hook<SmartPtr<DragEventArg>>(
                [this, signal](SmartPtr<DragEventArg> arg) { noted(signal, *arg); }));
            hooks.back()->listen((*image).*signal);
        }
    }
    void TearDown() override {
        hooks.clear();
        image = nullptr;
        Win32DragDrop::TearDown();
    }
    POINT onImage(int x, int y) {
        POINT p{x, y};
        ClientToScreen(hwndOf(*image), &p);
        return p;
    }
    void noted(Signal<SmartPtr<DragEventArg>> Visible::*signal, DragEventArg& arg) {
        std::string name = signal == &Visible::dragEnter   ? "dragEnter"
                           : signal == &Visible::dragOver  ? "dragOver"
                           : signal == &Visible::dragLeave ? "dragLeave"
                           : signal == &Visible::drop      ? "drop"
                                                           : "dragEnd";
        std::string payload = !arg.payload                           ? "none"
                              : arg.payload.get() == expectedPayload ? "payload"
                                                                     : "other";
        seen.push_back(name + " " + payload + " " + std::to_string(arg.sourceIndex) + " allowed " +
                       std::to_string(arg.allowedEffects));
        if (signal == &Visible::dragEnter && refuseEnters > 0) {
            --refuseEnters;
            arg.effect = 0;
        }
    }

    SmartPtr<StaticImage> image;
    std::vector<std::unique_ptr<QvTesting::Hook<SmartPtr<DragEventArg>>>> hooks;
    std::vector<std::string> seen;
    const RefCount* expectedPayload = nullptr;
    int refuseEnters = 0;
};

TEST_F(Win32ImageDrops, AFrameworkDragDeliversItsPayloadAndIndexToThePicture) {
    SmartPtr<RawImage> payload = QvTesting::solidPicture(2, 2, 9, 9, 9);
    expectedPayload = payload.get();
    auto* source = new CIDropSource();
    source->AddRef();
    CIDataObject* data = bitmapData(source, payload, 3);
    Win::setDragPath({{onImage(5, 5), MK_LBUTTON}, {onImage(6, 6), MK_LBUTTON}, {onImage(6, 6), 0}});
    DWORD effect = 99;
    EXPECT_EQ(DoDragDrop(data, source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(source->dropped);
    EXPECT_EQ(seen, (std::vector<std::string>{"dragEnter payload 3 allowed 1", "dragOver none 0 allowed 1",
                                              "drop payload 3 allowed 1", "dragEnd payload 3 allowed 0"}));
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(source->Release(), 0u);
    EXPECT_TRUE(ComObjects::live().size() == 1) << "the picture's drop target stays registered";
}

TEST_F(Win32ImageDrops, ARefusedEnterSilencesTheDragUntilTheNextEnter) {
    refuseEnters = 1;
    auto* source = new CIDropSource();
    source->AddRef();
    CIDataObject* data = bitmapData(source, nullptr, 7);
    POINT off{0, 0};
    ClientToScreen(hwndOf(*image), &off);
    off.x -= 10;
    Win::setDragPath({{onImage(5, 5), MK_LBUTTON},
                      {onImage(6, 6), MK_LBUTTON},
                      {off, MK_LBUTTON},
                      {onImage(5, 5), MK_LBUTTON},
                      {onImage(5, 5), MK_LBUTTON},
                      {off, MK_LBUTTON}});
    DWORD effect = 99;
    EXPECT_EQ(DoDragDrop(data, source, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(seen, (std::vector<std::string>{"dragEnter none 7 allowed 1", "dragEnter none 7 allowed 1",
                                              "dragOver none 0 allowed 1", "dragLeave none 0 allowed 0"}));
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(source->Release(), 0u);
}

TEST_F(Win32ImageDrops, ADragFromAnotherProgramCarriesNoPayload) {
    ForeignData foreign;
    auto* source = new CIDropSource();
    source->AddRef();
    Win::setDragPath({{onImage(5, 5), MK_LBUTTON}, {onImage(5, 5), 0}});
    DWORD effect = 99;
    EXPECT_EQ(DoDragDrop(&foreign, source, DROPEFFECT_COPY, &effect), DRAGDROP_S_DROP);
    EXPECT_EQ(seen, (std::vector<std::string>{"dragEnter none 0 allowed 1", "drop none 0 allowed 1",
                                              "dragEnd none 0 allowed 0"}));
    EXPECT_EQ(foreign.references, 0u);
    EXPECT_EQ(source->Release(), 0u);
}

} // namespace
