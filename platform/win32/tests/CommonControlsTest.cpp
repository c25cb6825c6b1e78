// The edit control and the common controls of the stand-in: typing and its notifications,
// EM_GETLINE, password and read-only boxes, the progress bar's ranges, the trackbar's keys, the
// up-down control's cancellable press and the date picker's range, format and ideal size.
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "testing/UiTest.h"

#include "commctrl.h"
#include "wingdi.h"

#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

// A top-level window that records what its controls tell it and answers UDN_DELTAPOS with
// `deltaAnswer`.
class CommonControls : public QvTesting::UiTest {
protected:
    // For WM_COMMAND, WM_HSCROLL and WM_VSCROLL alike, lParam carries the handle of the control,
    // kept here as `from`.
    struct Heard {
        UINT message;
        WPARAM wParam;
        HWND from;
    };

    void SetUp() override {
        UiTest::SetUp();
        // A value returned here is the answer to the message; std::nullopt means that this handler
        // gives none.
        top = makeTopLevel(L"Top", [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_COMMAND || m == WM_HSCROLL || m == WM_VSCROLL) {
                // Noted before onCommand runs, so the callback finds its own message at the back
                // of `heard`. Scroll messages call it as well.
                heard.push_back({m, w, reinterpret_cast<HWND>(l)});
                if (onCommand)
                    onCommand();
                return 0;
            }
            if (m == WM_NOTIFY) {
                auto* header = reinterpret_cast<NMHDR*>(l);
                notified.push_back(header->code);
                // The records of these notifications begin with an NMHDR, so the code has to be
                // known before the same pointer is read as the larger type.
                if (header->code == UDN_DELTAPOS)
                    deltas.push_back(reinterpret_cast<NMUPDOWN*>(l)->iDelta);
                if (header->code == DTN_DATETIMECHANGE)
                    chosen.push_back(reinterpret_cast<NMDATETIMECHANGE*>(l)->st);
                return header->code == UDN_DELTAPOS ? deltaAnswer : 0;
            }
            return std::nullopt;
        });
    }
    void TearDown() override {
        // Goes before the base class takes its state down; the child controls are destroyed with
        // their parent.
        DestroyWindow(top);
        UiTest::TearDown();
    }

    // For a child window the menu argument carries the control's id, hence the cast. `top` has to
    // exist already.
    HWND control(const wchar_t* cls, DWORD style, int id = 7) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 20, top,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }
    static std::wstring text(HWND hwnd) {
        wchar_t buffer[256] = {};
        GetWindowTextW(hwnd, buffer, 256);
        return buffer;
    }
    // Reads the end of the selection, which is the caret's place when nothing is selected.
    static DWORD caret(HWND edit) {
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&end));
        return end;
    }
    // The WM_COMMAND notification codes heard so far, forgotten after.
    std::vector<WORD> codes() {
        std::vector<WORD> out;
        for (const Heard& h : heard)
            if (h.message == WM_COMMAND)
                out.push_back(HIWORD(h.wParam));
        // Drops scroll messages too, so a later look at `heard` starts from this call.
        heard.clear();
        return out;
    }

    HWND top = nullptr;
    std::vector<Heard> heard;
    std::vector<UINT> notified;
    std::vector<int> deltas;
    std::vector<SYSTEMTIME> chosen;
    // Any value but 0 tells an up-down control to give up the move it has just announced.
    LRESULT deltaAnswer = 0;
    std::function<void()> onCommand;
};

TEST_F(CommonControls, TypingReplacesTheSelectionAndTellsTheParentUpdateThenChange) {
    HWND edit = control(L"EDIT", ES_AUTOHSCROLL);
    SetWindowTextW(edit, L"abcdef");
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE})); // single line: also on WM_SETTEXT
    EXPECT_EQ(caret(edit), 0u);
    SetFocus(edit);
    EXPECT_EQ(codes(), std::vector<WORD>{EN_SETFOCUS});
    // Positions 1 to 4 cover "bcd" of "abcdef". The typed X takes their place, which gives "aXef"
    // with the caret behind the X at 2.
    SendMessageW(edit, EM_SETSEL, 1, 4);
    typeText(L"X");
    pump();
    EXPECT_EQ(text(edit), L"aXef");
    EXPECT_EQ(caret(edit), 2u);
    EXPECT_EQ(codes(), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    // Backspace with no selection takes the character before the caret; Delete the one after.
    typeText(L"\b");
    // Backspace has taken the X, leaving "aef" with the caret at 1; Delete then takes the e.
    pressKey(VK_DELETE);
    pump();
    EXPECT_EQ(text(edit), L"af");
    EXPECT_EQ(caret(edit), 1u);
    // The notification comes after the change: the parent reads the new text.
    std::wstring seen;
    // Runs for EN_UPDATE and again for EN_CHANGE, so `seen` holds what the parent read at the last
    // of them.
    onCommand = [&] { seen = text(edit); };
    typeText(L"Z");
    pump();
    EXPECT_EQ(seen, L"aZf");
    // The callback refers to the local `seen`, while the window goes on receiving messages until
    // TearDown, after that variable is gone.
    onCommand = nullptr;
    SetFocus(top);
    EXPECT_EQ(codes().back(), EN_KILLFOCUS);
}

TEST_F(CommonControls, RefusedCharacters) {
    struct Case {
        const char* what;
        DWORD style;
        std::wstring typed;
        std::wstring kept;
    } cases[] = {
        {"digits only", ES_NUMBER, L"1a2-3", L"123"},
        {"read-only", ES_READONLY, L"abc\b", L""},
        {"one line drops controls", 0, L"a\tb\rc", L"abc"},
        {"several lines keep returns and tabs", ES_MULTILINE, L"a\tb\rc", L"a\tb\r\nc"},
    };
    // Each case gets a new box, so no text or style carries over. In the last one the return is
    // stored as \r\n: five characters typed make six kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND edit = control(L"EDIT", c.style);
        SetFocus(edit);
        typeText(c.typed);
        pump();
        EXPECT_EQ(text(edit), c.kept);
        DestroyWindow(edit);
    }
}

TEST_F(CommonControls, TheLimitCutsTypingButNotSetText) {
    HWND edit = control(L"EDIT", 0);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
    SetFocus(edit);
    // Throws away what creation and focus have sent, leaving only the notifications of the typing.
    codes();
    // The first three characters fill the box; the fourth is dropped and reported by EN_MAXTEXT,
    // which is therefore the last code heard.
    typeText(L"abcd");
    pump();
    EXPECT_EQ(text(edit), L"abc");
    EXPECT_EQ(codes().back(), EN_MAXTEXT);
    // The limit holds for the user's input only; a program may set a longer text, and it is kept
    // whole.
    SetWindowTextW(edit, L"longer than three");
    EXPECT_EQ(text(edit), L"longer than three");
    // 0 lifts the limit.
    SendMessageW(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(CommonControls, GetLineTakesTheCapacityFromTheFirstWordAndWritesNoTerminator) {
    HWND edit = control(L"EDIT", ES_MULTILINE);
    SetWindowTextW(edit, L"first\r\nsecond line");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    struct Case {
        WPARAM line;
        WORD capacity;
        const wchar_t* copied;
    } cases[] = {{0, 64, L"first"}, {1, 64, L"second line"}, {1, 3, L"sec"}, {2, 64, L""}, {0, 0, L""}};
    for (const Case& c : cases) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        buffer[0] = static_cast<wchar_t>(c.capacity);
        LRESULT n = SendMessageW(edit, EM_GETLINE, c.line, reinterpret_cast<LPARAM>(buffer));
        std::wstring expected = c.copied;
        ASSERT_EQ(n, static_cast<LRESULT>(expected.size())) << c.line << " " << c.capacity;
        // The length has to be passed, because the copied characters have no terminator.
        EXPECT_EQ(std::wstring(buffer, n), expected);
        // With nothing copied, buffer[0] still holds the capacity and not '#', so there is nothing
        // to compare.
        if (n > 0) {
            EXPECT_EQ(buffer[n], L'#'); // nothing written after the characters
        }
    }
}

TEST_F(CommonControls, APasswordBoxPaintsItsCharacterAndReadOnlyFollowsTheMessage) {
    HWND edit = control(L"EDIT", ES_PASSWORD);
    SetWindowTextW(edit, L"secret");
    QvPlatform::Gdi::renderWindow(edit);
    // One U+25CF for each of the six letters: the painted text hides the content but shows its
    // length.
    EXPECT_EQ(paintedText(edit), std::wstring(6, 0x25CF));
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), 0x25CF);
    SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
    // Taking the character away clears the style bit as well, so code that looks at the style sees
    // a plain box.
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE) & ES_PASSWORD, 0);
    // Has a pending repaint done at once instead of waiting for the message loop, so the next
    // rendering shows the letters.
    UpdateWindow(edit);
    QvPlatform::Gdi::renderWindow(edit);
    EXPECT_EQ(paintedText(edit), L"secret");
    // Read-only is switched on after creation here, and the key typed below has to be dropped just
    // as with the style set from the start.
    SendMessageW(edit, EM_SETREADONLY, 1, 0);
    EXPECT_NE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
    SetFocus(edit);
    typeText(L"x");
    pump();
    EXPECT_EQ(text(edit), L"secret");
}

TEST_F(CommonControls, ProgressRangesSixteenBitsAndWhole) {
    HWND bar = control(PROGRESS_CLASSW, PBS_SMOOTH);
    SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    // 142 lies above the range of 0 to 100, and the position is held at the upper end instead of
    // being refused.
    SendMessageW(bar, PBM_SETPOS, 142, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 100);
    // 200000 does not fit the 16-bit halves of PBM_SETRANGE, so this message passes each limit in
    // a parameter of its own. The -50 travels as an unsigned WPARAM and has to come back negative.
    SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(-50), 200000);
    PBRANGE range{};
    SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    EXPECT_EQ(range.iLow, -50);
    EXPECT_EQ(range.iHigh, 200000);
    // A position above 65535 must not be cut to 16 bits on the way in or out.
    SendMessageW(bar, PBM_SETPOS, 150000, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 150000);
    // A marquee bar runs only with its style and ignores positions.
    EXPECT_FALSE(SendMessageW(bar, PBM_SETMARQUEE, 1, 0));
    HWND marquee = control(PROGRESS_CLASSW, PBS_MARQUEE);
    EXPECT_TRUE(SendMessageW(marquee, PBM_SETMARQUEE, 1, 0));
    EXPECT_TRUE(progressMarqueeRunning(marquee));
    SendMessageW(marquee, PBM_SETPOS, 42, 0);
    EXPECT_EQ(SendMessageW(marquee, PBM_GETPOS, 0, 0), 0);
}

TEST_F(CommonControls, TrackbarKeysMoveTheThumbAndTellTheParent) {
    HWND slider = control(TRACKBAR_CLASSW, TBS_AUTOTICKS);
    SendMessageW(slider, TBM_SETRANGEMIN, FALSE, 0);
    SendMessageW(slider, TBM_SETRANGEMAX, TRUE, 100000);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 10);
    SendMessageW(slider, TBM_SETPOS, TRUE, 5);
    EXPECT_EQ(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0), 100000);
    SetFocus(slider);
    // From 5 the left key goes one line back to 4, and Page Down adds the page of 10, which makes
    // 14.
    pressKey(VK_LEFT);
    pressKey(VK_NEXT);
    pump();
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 14);
    std::vector<WORD> requests;
    // A key press sends its request and then TB_ENDTRACK, so two keys make four messages, all of
    // them horizontal for this trackbar.
    for (const Heard& h : heard) {
        EXPECT_EQ(h.message, static_cast<UINT>(WM_HSCROLL));
        EXPECT_EQ(h.from, slider);
        requests.push_back(LOWORD(h.wParam));
    }
    EXPECT_EQ(requests, (std::vector<WORD>{TB_LINEUP, TB_ENDTRACK, TB_PAGEDOWN, TB_ENDTRACK}));
    // Sixteen-bit halves for TBM_SETRANGE; a vertical trackbar reports WM_VSCROLL.
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(2, 9));
    // The thumb stood at 14, outside the new range of 2 to 9, and is pulled to the nearer end.
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 9);
    heard.clear();
    HWND standing = control(TRACKBAR_CLASSW, TBS_VERT);
    dragTrackbarThumb(standing, 30);
    pump();
    // The middle message of the drag carries the request in its low word and the position, 30, in
    // its high word.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[1].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(heard[1].wParam, MAKEWPARAM(TB_THUMBPOSITION, 30));
}

TEST_F(CommonControls, AnUpDownPressIsCancelledByANonZeroAnswer) {
    HWND spin = control(UPDOWN_CLASSW, 0);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    // From second 0 of a press the step is 2, so a single press moves the position by 2 rather
    // than 1.
    UDACCEL accel{0, 2};
    SendMessageW(spin, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&accel));
    pressUpDown(spin, true);
    pump();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 2);
    // From here on the parent refuses moves. The presses up and down both leave the position at 2.
    deltaAnswer = 1;
    pressUpDown(spin, true);
    pressUpDown(spin, false);
    pump();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 2);
    // The parent is asked before the position changes, so the two refused presses are listed as
    // well, with their sign.
    EXPECT_EQ(deltas, (std::vector<int>{2, 2, -2}));
    // Only the press that was let through moved the position, and the parent heard of it.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front().message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(heard.front().wParam, MAKEWPARAM(SB_THUMBPOSITION, 2));
}

// Leaves wDayOfWeek at 0 whatever the date; the picker test relies on the control working out the
// day itself.
SYSTEMTIME date(WORD y, WORD m, WORD d, WORD hour = 0) {
    SYSTEMTIME t{};
    t.wYear = y;
    t.wMonth = m;
    t.wDay = d;
    t.wHour = hour;
    return t;
}

TEST_F(CommonControls, DatePickerKeepsItsValueInItsRangeAndReportsTheUsersChoice) {
    HWND picker = control(DATETIMEPICK_CLASSW, DTS_SHORTDATECENTURYFORMAT);
    // The first entry is the minimum and the second the maximum; the flags of DTM_SETRANGE say
    // which of them count.
    SYSTEMTIME bounds[2] = {date(2000, 1, 1), date(3000, 12, 31)};
    EXPECT_TRUE(SendMessageW(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(bounds)));
    SYSTEMTIME early = date(1999, 5, 5);
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&early)));
    SYSTEMTIME leap = date(2024, 2, 29, 13);
    EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&leap)));
    // 2023 has no 29 February. The refusal leaves the value set before, 29 February 2024, which is
    // read back next.
    SYSTEMTIME invalid = date(2023, 2, 29);
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&invalid)));
    SYSTEMTIME now{};
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&now)), GDT_VALID);
    EXPECT_EQ(now.wDay, 29);
    EXPECT_EQ(now.wDayOfWeek, 4); // a Thursday
    // A range without GDTR_MIN has no minimum any more.
    SendMessageW(picker, DTM_SETRANGE, GDTR_MAX, reinterpret_cast<LPARAM>(bounds));
    SYSTEMTIME got[2]{};
    EXPECT_EQ(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(got)), GDTR_MAX);
    // 1980 lies below the former minimum of 2000 and now passes. 3001 lies past the maximum, and a
    // user's choice is brought back into the range rather than refused.
    chooseDate(picker, date(1980, 7, 1));
    chooseDate(picker, date(3001, 1, 1));
    pump();
    // Only the two choices of the user were reported; the date set by message above sent no
    // DTN_DATETIMECHANGE.
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].wYear, 1980);
    EXPECT_EQ(chosen[1].wYear, 3000); // kept within the range
    openDropDown(picker);
    pump();
    EXPECT_EQ(notified.back(), static_cast<UINT>(DTN_DROPDOWN));
}

TEST_F(CommonControls, DatePickerIdealSizeMeasuresItsFormat) {
    HWND picker = control(DATETIMEPICK_CLASSW, DTS_SHORTDATECENTURYFORMAT);
    SYSTEMTIME when = date(2024, 3, 9, 14);
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&when));
    // Gives fixed sizes to the two exact strings the picker should measure, so the result depends
    // on no real font. A picker that formatted the date differently would not find its string
    // here.
    QvPlatform::Gdi::setMeasureTable(
        {{L"3/9/2024", SIZE{60, 15}}, {L"Saturday 09 March 2024 02 PM", SIZE{180, 15}}});
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(picker, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    // The picker adds 34 to the width and 6 to the height of the measured text.
    EXPECT_EQ(ideal.cx, 60 + 34);
    EXPECT_EQ(ideal.cy, 15 + 6);
    // The hour 14 is written as "02 PM" by hh and tt, which gives the second string of the table:
    // 180 + 34 = 214.
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"dddd dd MMMM yyyy hh tt"));
    EXPECT_TRUE(SendMessageW(picker, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_EQ(ideal.cx, 180 + 34);
    // An unterminated quoted literal cannot be shown, so not measured.
    SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"'at HH"));
    EXPECT_FALSE(SendMessageW(picker, DTM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    // The table belongs to no fixture object, so it has to be removed here before other tests
    // measure text.
    QvPlatform::Gdi::reset();
}

TEST_F(CommonControls, InitCommonControlsExChecksItsRecordAndRemembersTheRequest) {
    // The record consists of two DWORDs, so a stated size of 4 is wrong and the call is refused.
    INITCOMMONCONTROLSEX wrong{4, ICC_DATE_CLASSES};
    EXPECT_FALSE(InitCommonControlsEx(&wrong));
    INITCOMMONCONTROLSEX date{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    INITCOMMONCONTROLSEX updown{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
    EXPECT_TRUE(InitCommonControlsEx(&date));
    EXPECT_TRUE(InitCommonControlsEx(&updown));
    // Requests add up: the second call keeps the class asked for by the first.
    EXPECT_EQ(commonControlsRequested(), static_cast<DWORD>(ICC_DATE_CLASSES | ICC_UPDOWN_CLASS));
}

} // namespace
