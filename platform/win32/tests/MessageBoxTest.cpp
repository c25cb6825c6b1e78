// Message boxes answered by the scripted user, and their pictures.
#include "testing/MessageBoxPixels.h"
#include "testing/UiTest.h"

#include <qvplatform/MessageBoxPicture.h>

#include <gmock/gmock.h>

using namespace QvPlatform::Windows;

namespace {

class MessageBoxTest : public QvTesting::UiTest {};

TEST_F(MessageBoxTest, RecordsTheCallAndReturnsTheScriptedAnswerWithTheOwnerDisabledMeanwhile) {
    HWND owner = makeTopLevel();
    // Begins as true, the value an owner has outside the box, so the check below fails unless the
    // script really ran and saw it disabled.
    bool ownerEnabled = true;
    std::string loop;
    // The script gets its turn while MessageBoxW is still blocking, so the loop name and the
    // owner's state must be captured here; by the time the call returns the owner is enabled
    // again.
    installUser(Script().then([&](const LoopTurn& turn) {
        loop = turn.loop;
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        answerMessageBox(IDNO);
    }));
    UINT style = MB_SETFOREGROUND | MB_ICONWARNING | MB_YESNOCANCEL;
    EXPECT_EQ(MessageBoxW(owner, L"Save changes?", L"Editor", style), IDNO);
    EXPECT_EQ(loop, "MessageBox");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    auto calls = messageBoxes();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, owner);
    EXPECT_EQ(calls[0].text, L"Save changes?");
    EXPECT_EQ(calls[0].caption, L"Editor");
    EXPECT_EQ(calls[0].style, style);
    DestroyWindow(owner);
}

TEST_F(MessageBoxTest, PostedMessagesAreProcessedWhileTheBoxIsUp) {
    int seen = 0;
    HWND window = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10}, L"W",
                             [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                                 // The comparison adds 1 for WM_USER and 0 for other messages.
                                 seen += message == WM_USER;
                                 return std::nullopt;
                             });
    PostMessageW(window, WM_USER, 0, 0);
    // The first turn leaves the box unanswered, so its loop goes round again before the second
    // turn closes it.
    installUser(Script().then([](const LoopTurn&) {}).then([](const LoopTurn&) { answerMessageBox(IDOK); }));
    EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OK), IDOK);
    // The test never pumps messages itself, so the count can come only from the loop of the box.
    EXPECT_EQ(seen, 1);
    DestroyWindow(window);
}

TEST_F(MessageBoxTest, WithoutAnAnswerTheBoxGivesUpWithZeroAndAFault) {
    // An empty script never answers, so the idle limit is what ends the call. A low limit keeps
    // the wait short.
    setIdleTurnLimit(3);
    installUser(Script());
    // Zero is no button's id, so a caller can tell giving up from IDCANCEL, which this style could
    // also return.
    EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_OKCANCEL), 0);
    EXPECT_FALSE(takeFaults().empty());
}

TEST_F(MessageBoxTest, AnAnswerWithNoBoxUpIsAFault) {
    answerMessageBox(IDOK);
    EXPECT_FALSE(takeFaults().empty());
}

// The picture's pixels: a caption bar, the buttons of the style, the mark of the information icon
// beside the text, the text in dark pixels.
struct Drawn {
    QvPlatform::Gdi::Picture picture;
    explicit Drawn(const MessageBoxCall& box) : picture(drawMessageBox(box)) {}
    auto at() const {
        // The lambda holds a pointer to this object, so it must not outlive the Drawn it came
        // from.
        return [this](int x, int y) { return picture.at(x, y); };
    }
    bool caption() const { return QvTesting::MessageBoxPixels::hasCaptionBar(picture.width, picture.height, at()); }
    int buttons() const { return QvTesting::MessageBoxPixels::buttonCount(picture.width, picture.height, at()); }
    // Pixels of the colour in the rectangle.
    int count(uint32_t colour, RECT r) const {
        int n = 0;
        // Right and bottom are exclusive, as usual for a RECT: RECT{12, 38, 44, 70} covers 32 by
        // 32 pixels. Nothing is clipped here.
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += picture.at(x, y) == colour;
        return n;
    }
    // Counts pixels whose three colour bytes are all at least 0xC0. White counts, while the disc
    // colour 0x0067C0 does not, since two of its bytes are lower.
    int light(RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (picture.at(x, y) & 0xFF) >= 0xC0 && (picture.at(x, y) >> 8 & 0xFF) >= 0xC0 &&
                     (picture.at(x, y) >> 16) >= 0xC0;
        return n;
    }
    // Compares the lowest and the third byte with 0x60. The disc colour 0x0067C0 is not dark by
    // this measure because its lowest byte is 0xC0, so the mark cannot pass for text.
    int dark(RECT r) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (picture.at(x, y) & 0xFF) < 0x60 && (picture.at(x, y) >> 16) < 0x60;
        return n;
    }
};

TEST_F(MessageBoxTest, ThePictureShowsTheCaptionTheInformationMarkTheTextAndTheButtons) {
    const Drawn drawn({nullptr, L"The printer does not answer.\nPrint it elsewhere?", L"Confirm",
                       MB_ICONINFORMATION | MB_OKCANCEL | MB_SETFOREGROUND});
    const QvPlatform::Gdi::Picture& p = drawn.picture;
    // These are assertions because the rectangles below reach down to row 70 and would mean
    // nothing on a smaller picture.
    ASSERT_GT(p.width, 200);
    ASSERT_GT(p.height, 100);
    EXPECT_TRUE(drawn.caption());
    EXPECT_EQ(drawn.buttons(), 2);
    // The title in white on the caption bar.
    EXPECT_GT(drawn.light(RECT{0, 0, p.width / 2, 26}), 20);
    // The blue disc of the mark at the left, the text's two lines beside it.
    EXPECT_GT(drawn.count(0x0067C0, RECT{12, 38, 44, 70}), 400);
    // The newline in the text splits it in two: the first line is looked for in rows 38 to 51, the
    // second in rows 53 to 69, both to the right of the mark.
    EXPECT_GT(drawn.dark(RECT{56, 38, p.width, 52}), 30);
    EXPECT_GT(drawn.dark(RECT{56, 53, p.width, 70}), 30);
}

TEST_F(MessageBoxTest, ThePictureHasTheButtonsOfTheStyleAndNoMarkWithoutTheInformationIcon) {
    const struct {
        UINT style;
        int buttons;
    } cases[] = {{MB_OK, 1}, {MB_YESNO, 2}, {MB_YESNOCANCEL, 3}, {MB_ABORTRETRYIGNORE, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const Drawn drawn({nullptr, L"Text", L"Title", UINT(c.style | MB_ICONWARNING)});
        EXPECT_TRUE(drawn.caption());
        EXPECT_EQ(drawn.buttons(), c.buttons);
        // The search starts at row 26, below the caption bar, so the colours of the bar play no
        // part. The warning icon is set in each case and must not draw the blue disc.
        EXPECT_EQ(drawn.count(0x0067C0, RECT{0, 26, drawn.picture.width, drawn.picture.height}), 0);
    }
}

TEST_F(MessageBoxTest, ALongMessageWrapsIntoMoreLinesNotAWiderPicture) {
    const Drawn shortText({nullptr, L"One line.", L"Title", MB_OK | MB_ICONINFORMATION});
    std::wstring text;
    // Builds "word0 " to "word39 ", 270 characters with blanks to break at and no newline, so
    // extra lines can come only from wrapping.
    for (int i = 0; i < 40; ++i)
        text += L"word" + std::to_wstring(i) + L" ";
    const Drawn longText({nullptr, text, L"Title", MB_OK | MB_ICONINFORMATION});
    // The bound is 460 pixels. Its first three terms add up to 56, the column where the text
    // begins in the picture test above.
    EXPECT_LE(longText.picture.width, 12 + 32 + 12 + 380 + 24);
    EXPECT_GT(longText.picture.height, shortText.picture.height + 20);
}

} // namespace
