// Dialog templates with items and a font, read by the dialog manager: what the box is made of,
// the base units that turn dialog units into pixels, and templates cut short.
#include "testing/UiTest.h"

#include "winbase.h"
#include "wingdi.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

// Writes a template as the dialog manager reads it, item records on DWORD boundaries.
class TemplateWriter {
public:
    // The item count goes into the header before any item exists, so it has to equal the number of
    // item() calls that follow. The two zero words say that the box has no menu and uses the
    // default class.
    TemplateWriter(DWORD style, short cx, short cy, const std::wstring& title, WORD items = 0) {
        DLGTEMPLATE header{style, 0, items, 0, 0, cx, cy};
        raw(&header, sizeof header);
        word(0); // menu
        word(0); // class
        text(title);
    }
    // The reader expects the font right behind the title, so this comes before the first item(),
    // and only with DS_SETFONT in the style.
    TemplateWriter& font(WORD points, const std::wstring& face) {
        word(points);
        return text(face);
    }
    // An item of a class given by ordinal (0x0080 button, 0x0082 static ...).
    TemplateWriter& item(WORD classOrdinal, const std::wstring& title, WORD id, short x, short y, short cx,
                         short cy, DWORD style = WS_VISIBLE) {
        // The strings before an item may end on any even offset. At 46 bytes, for example, two
        // zeros are added so that the record starts at 48.
        while (bytes_.size() % 4)
            bytes_.push_back(0);
        DLGITEMTEMPLATE record{style, 0, x, y, cx, cy, id};
        raw(&record, sizeof record);
        // This marker says that an ordinal follows in place of a class name.
        word(0xFFFF);
        word(classOrdinal);
        text(title);
        word(0); // no creation data
        return *this;
    }
    TemplateWriter& word(WORD value) { return raw(&value, sizeof value); }
    TemplateWriter& text(const std::wstring& value) {
        // Each character is cut to one 16-bit unit and is not checked, so a lone surrogate goes
        // through as it is.
        for (wchar_t unit : value)
            word(static_cast<WORD>(unit));
        return word(0);
    }
    // The bytes in a fixed GlobalAlloc block of exactly their size; the caller frees it.
    HGLOBAL inGlobalBlock(size_t cut = 0) const {
        // `cut` leaves out bytes at the end and must not exceed the size, or the subtraction wraps
        // around. GPTR gives fixed memory, whose handle is also its address; that is why it can be
        // copied to and cast directly.
        HGLOBAL block = GlobalAlloc(GPTR, bytes_.size() - cut);
        std::memcpy(block, bytes_.data(), bytes_.size() - cut);
        return block;
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    TemplateWriter& raw(const void* data, size_t size) {
        auto* p = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + size);
        return *this;
    }
    std::vector<uint8_t> bytes_;
};

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// GetWindowRect answers in screen coordinates. The corner is moved into the parent's client area,
// and the width and height are added to it again.
RECT rectInParent(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(GetParent(window), &corner);
    return RECT{corner.x, corner.y, corner.x + r.right - r.left, corner.y + r.bottom - r.top};
}

std::wstring textOf(HWND window) {
    wchar_t buffer[64] = {};
    GetWindowTextW(window, buffer, 64);
    return buffer;
}

class DialogTemplateTest : public QvTesting::UiTest {
protected:
    // Runs the template's box; `inspect` sees it at WM_INITDIALOG, then the box ends.
    static INT_PTR run(const TemplateWriter& writer, std::function<void(HWND)> inspect) {
        // Kept in a static member because a dialog procedure is a plain function without an
        // object; so only one box can be run this way at a time.
        inspected = std::move(inspect);
        HGLOBAL block = writer.inGlobalBlock();
        INT_PTR result = DialogBoxIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(block), nullptr,
                                                 &DialogTemplateTest::proc, 0);
        GlobalFree(block);
        inspected = nullptr;
        return result;
    }

private:
    static INT_PTR CALLBACK proc(HWND hwnd, UINT message, WPARAM, LPARAM) {
        if (message == WM_INITDIALOG) {
            if (inspected)
                inspected(hwnd);
            // Ends the box while it is still being set up, so no user input is needed. A result of
            // 7 from run() thus means that the box was made and reached WM_INITDIALOG.
            EndDialog(hwnd, 7);
        }
        return FALSE;
    }
    static inline std::function<void(HWND)> inspected;
};

TEST_F(DialogTemplateTest, ItemsBecomeControlsPlacedInPixelsOfTheBaseUnits) {
    struct Case {
        int baseX, baseY;
        RECT client; // of the box, 100 x 40 units
        RECT okRect; // the button at (10, 8) sized 40 x 16 units
    };
    const Case cases[] = {
        {4, 8, {0, 0, 100, 40}, {10, 8, 50, 24}},
        {8, 16, {0, 0, 200, 80}, {20, 16, 100, 48}},
        {6, 12, {0, 0, 150, 60}, {15, 12, 75, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseX);
        // Pixels are units * baseX / 4 across and units * baseY / 8 down. For 6 and 12 the
        // button's left edge is 10 * 6 / 4 = 15, its top 8 * 12 / 8 = 12, its right edge 50 * 6 /
        // 4 = 75 and its bottom 24 * 12 / 8 = 36.
        setDialogBaseUnits(c.baseX, c.baseY);
        EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(c.baseX, c.baseY));
        TemplateWriter box(kStyle, 100, 40, L"Items", 2);
        box.item(0x0080, L"OK", IDOK, 10, 8, 40, 16, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON)
            .item(0x0082, L"Label", 50, 60, 8, 30, 8);
        // `mapped` starts as the button's rectangle in dialog units, so MapDialogRect has to reach
        // the same pixels as the placed button.
        RECT client{}, ok{}, mapped{10, 8, 50, 24};
        std::wstring okText, okClass, labelText;
        // Everything is copied out inside the callback, because the windows no longer exist when
        // run() returns.
        EXPECT_EQ(run(box,
                      [&](HWND dialog) {
                          GetClientRect(dialog, &client);
                          HWND button = GetDlgItem(dialog, IDOK);
                          ok = rectInParent(button);
                          okText = textOf(button);
                          wchar_t cls[16] = {};
                          GetClassNameW(button, cls, 16);
                          okClass = cls;
                          labelText = textOf(GetDlgItem(dialog, 50));
                          MapDialogRect(dialog, &mapped);
                      }),
                  7);
        EXPECT_EQ(client.right, c.client.right);
        EXPECT_EQ(client.bottom, c.client.bottom);
        EXPECT_EQ(ok.left, c.okRect.left);
        EXPECT_EQ(ok.top, c.okRect.top);
        EXPECT_EQ(ok.right, c.okRect.right);
        EXPECT_EQ(ok.bottom, c.okRect.bottom);
        EXPECT_EQ(mapped.right, c.okRect.right);
        EXPECT_EQ(okText, L"OK");
        EXPECT_EQ(okClass, L"BUTTON");
        EXPECT_EQ(labelText, L"Label");
    }
}

TEST_F(DialogTemplateTest, AFontTemplateGivesTheBoxAndItsItemsThatFontForTheBoxsLifetime) {
    TemplateWriter box(kStyle | DS_SETFONT, 100, 40, L"Font", 1);
    box.font(9, L"Tahoma").item(0x0082, L"Text", 5, 0, 0, 40, 8);
    HFONT boxFont = nullptr, itemFont = nullptr;
    LOGFONTW made{};
    // The font is described while the box is alive, since it is deleted with the box; afterwards
    // the handles are only compared as values.
    run(box, [&](HWND dialog) {
        boxFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
        itemFont = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(dialog, 5), WM_GETFONT, 0, 0));
        GetObjectW(boxFont, sizeof made, &made);
    });
    ASSERT_NE(boxFont, nullptr);
    EXPECT_EQ(itemFont, boxFont);
    // 9 * 96 / 72 = 12; the minus sign asks for the height of the characters instead of that of
    // the whole cell.
    EXPECT_EQ(made.lfHeight, -12); // 9 points at 96 pixels an inch
    EXPECT_EQ(std::u16string(made.lfFaceName), u"Tahoma");
    // The closing census finds the font deleted with the box.
}

TEST_F(DialogTemplateTest, AFontTemplateWithAnEmptyFaceKeepsTheSystemFont) {
    TemplateWriter box(kStyle | DS_SETFONT, 100, 40, L"No face");
    box.font(0, L"");
    // Starts at a value that no font handle check below would accept, so the 0 has to come from
    // the box's answer.
    LRESULT font = -1;
    EXPECT_EQ(run(box, [&](HWND dialog) { font = SendMessageW(dialog, WM_GETFONT, 0, 0); }), 7);
    EXPECT_EQ(font, 0);
}

TEST_F(DialogTemplateTest, TheReaderGivesBackEveryFieldOfTheTemplate) {
    // The title holds half of a surrogate pair, which the reader must hand back unchanged instead
    // of replacing it.
    TemplateWriter box(kStyle | DS_SETFONT, 120, 60, L"Titre \xD800 seul", 1);
    box.font(8, L"Face").item(0x0080, L"Go", 9, 1, 2, 3, 4, WS_TABSTOP);
    // Reads the bytes directly, without making a window, so each field can be compared with what
    // the writer was given.
    auto info = readDialogTemplate(box.bytes().data(), box.bytes().size());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->style, kStyle | DS_SETFONT);
    EXPECT_EQ(info->cx, 120);
    EXPECT_EQ(info->cy, 60);
    EXPECT_EQ(info->title, L"Titre \xD800 seul");
    EXPECT_EQ(info->pointSize, 8);
    EXPECT_EQ(info->face, L"Face");
    ASSERT_EQ(info->items.size(), 1u);
    const DialogItemTemplate& item = info->items[0];
    EXPECT_EQ(item.windowClass.kind, TemplateName::Kind::Ordinal);
    EXPECT_EQ(item.windowClass.ordinal, 0x0080);
    EXPECT_EQ(item.title.name, L"Go");
    EXPECT_EQ(item.id, 9);
    EXPECT_EQ(item.cy, 4);
    EXPECT_EQ(item.style, static_cast<DWORD>(WS_TABSTOP));
    // The reader has to report the whole length as used, including the last word, which says that
    // the item has no creation data.
    EXPECT_EQ(info->bytes, box.bytes().size());
}

// Every cut of a template is refused, and a box made from a block cut short fails without
// reading past the block.
TEST_F(DialogTemplateTest, ATemplateCutShortIsRefusedAtEveryLength) {
    TemplateWriter box(kStyle | DS_SETFONT, 120, 60, L"Cut", 1);
    box.font(8, L"Face").item(0x0080, L"Go", 9, 1, 2, 3, 4);
    const size_t whole = box.bytes().size();
    // Runs from one missing byte to an empty template, so the cut falls inside each field once.
    for (size_t cut = 1; cut <= whole; ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(readDialogTemplate(box.bytes().data(), whole - cut));
    }
    // Cutting 2 bytes takes the word for the creation data. Cutting 10 also takes the title "Go"
    // with its terminator, 6 bytes, and the class ordinal, 2 bytes, right behind its marker.
    for (size_t cut : {size_t(2), size_t(10)}) {
        HGLOBAL block = box.inGlobalBlock(cut);
        EXPECT_EQ(DialogBoxIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(block), nullptr, nullptr, 0),
                  -1);
        GlobalFree(block);
    }
}

TEST_F(DialogTemplateTest, AnItemOfAClassThatDoesNotExistFailsTheBox) {
    TemplateWriter box(kStyle, 100, 40, L"Bad", 1);
    box.item(0x0099, L"?", 3, 0, 0, 10, 10);
    // The failure has to show before WM_INITDIALOG, so the callback must not run, and the result
    // is -1 instead of the 7 of a finished box.
    EXPECT_EQ(run(box, [](HWND) { ADD_FAILURE() << "no WM_INITDIALOG for a failed box"; }), -1);
}

// A push button taking the focus is the default for the moment: Enter presses it, and the box's
// own default comes back when the focus moves to a control that is no push button.
TEST_F(DialogTemplateTest, APushButtonWithTheFocusIsTheTemporaryDefault) {
    TemplateWriter box(kStyle, 120, 80, L"Buttons", 3);
    box.item(0x0080, L"OK", IDOK, 0, 0, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON)
        .item(0x0080, L"Other", 20, 0, 20, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON)
        .item(0x0082, L"Text", 30, 0, 40, 40, 14, WS_VISIBLE | WS_TABSTOP);
    // The kind of a button sits in the low bits of its style; the mask removes WS_TABSTOP and the
    // like before the comparison.
    auto type = [](HWND dialog, int id) {
        return GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK;
    };
    std::vector<LONG_PTR> seen;
    INT_PTR pressed = 0;
    // The shared procedure ends its box at once, but this box has to stay open for the user's
    // steps. It ends on the first command and returns the id of the control that sent it.
    struct Proc {
        static INT_PTR CALLBACK run(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND) {
                EndDialog(hwnd, LOWORD(wParam));
                return TRUE;
            }
            return message == WM_INITDIALOG;
        }
    };
    // The user's steps are set up before the box opens, because the call that opens it returns
    // only when the box has ended.
    installUser(Script()
                    .then([&](const LoopTurn& turn) {
                        SetFocus(GetDlgItem(turn.window, 20));
                        seen = {type(turn.window, IDOK), type(turn.window, 20)};
                        SetFocus(GetDlgItem(turn.window, 30));
                        seen.push_back(type(turn.window, IDOK));
                        seen.push_back(type(turn.window, 20));
                        // The focus goes back to the second button, so that Enter in the next step
                        // finds it as the default again.
                        SetFocus(GetDlgItem(turn.window, 20));
                    })
                    .then([](const LoopTurn&) { pressKey(VK_RETURN); }));
    HGLOBAL block = box.inGlobalBlock();
    pressed = DialogBoxIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(block), nullptr, &Proc::run, 0);
    GlobalFree(block);
    // With the focus on button 20, OK is plain and 20 is the default; with the focus on the static
    // control it is the other way round.
    EXPECT_EQ(seen,
              (std::vector<LONG_PTR>{BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON, BS_PUSHBUTTON}));
    // Enter pressed the focused button and not the box's own default, which would have returned
    // IDOK.
    EXPECT_EQ(pressed, 20);
}

} // namespace
