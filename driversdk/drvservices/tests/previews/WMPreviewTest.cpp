/*
 * Checks that a watermark preview widget limits the values it is given, keeps them, and forwards
 * to its peer what it kept. A recording peer writes each call to the factory's log under the
 * widget's id, and the tests compare that log with the widget's own getters. Forwarding starts
 * only with realise(), so the fixture realises the widget and empties the log before a test acts.
 * The last test swaps in the headless peer and reads the trace lines it writes to the logger.
 */
#include "previews/WMPreview.h"

#include "model/DriverBuilders.h"
#include "previews/HeadlessWMPreview.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/CaptureLogger.h"
#include "core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace Qvist::XUL;

// Records each sample setting it is handed, as "op value".
class RecordingWMPreviewPeer : public QvTesting::RecordingPeer, public virtual WMPreviewPeer {
public:
    using RecordingPeer::RecordingPeer;
    // Recorded as the number of the enumerator, which is why the expected calls name positions as
    // 4 or 11.
    void setTextPos(eWMTexPos p) override { record("setTextPos", std::to_string(p)); }
    void setTextAngle(int32_t a) override { record("setTextAngle", std::to_string(a)); }
    void setRepeating(bool r) override { record("setRepeating", r ? "true" : "false"); }
    void setTextColour(Colour c) override { record("setTextColour", c.toString()); }
    // std::to_string writes six decimals, so 50 is recorded as "50.000000".
    void setOpacity(double o) override { record("setOpacity", std::to_string(o)); }
    // The fraction is dropped, so 72.9 would be recorded as 72; the exact size has to be checked
    // through getFontSize().
    void setFontSize(double s) override { record("setFontSize", std::to_string(static_cast<int>(s))); }
    void setFontFamily(std::wstring f) override { record("setFontFamily", narrow(f)); }
    // Tells only whether there was an image, not which one.
    void setImage(SmartPtr<Image> i) override { record("setImage", i ? "image" : "none"); }
    void setText(std::wstring t) override { record("setText", narrow(t)); }
    void setStyleBold(bool b) override { record("setStyleBold", b ? "true" : "false"); }
    void setStyleItalic(bool i) override { record("setStyleItalic", i ? "true" : "false"); }
};

class WMPreviews : public QvTesting::WidgetTest {
protected:
    // Gives a widget with its peer in place and an empty log. The id must be set before realise(),
    // since the log is looked up by it.
    SmartPtr<WMPreview> realised() {
        factory->addKind<RecordingWMPreviewPeer>("WMPreview");
        SmartPtr<WMPreview> preview(new WMPreview(toolkit));
        preview->setId(L"mark");
        preview->realise();
        factory->log().clear();
        return preview;
    }
    // Reading also empties the log, so each call returns just what was forwarded since the one
    // before.
    std::vector<std::string> forwarded() {
        std::vector<std::string> calls = factory->log().of("mark");
        factory->log().clear();
        return calls;
    }
};

// The size starts at 72 within 20 to 300. A new limit that would cross the other one is ignored.
// Otherwise it moves the size only if that now lies outside, and only then is the peer told: a
// minimum of 100 lifts 72 to 100 and forwards it, a minimum of 30 does neither. Position names
// must match exactly, so "ul", "CC " and "" all end as 4.
TEST_F(WMPreviews, SettersKeepTheLimitsAndForwardWhatTheyStored) {
    // Each case from the initial state: the calls, then the font size, angle and text kept, and
    // what the peer received.
    struct Case {
        const char* name;
        std::function<void(WMPreview&)> act;
        double fontSize;
        int angle;
        std::vector<std::string> calls;
    } cases[] = {
        {"size below", [](WMPreview& p) { p.setFontSize(10); }, 20, 0, {"setFontSize 20"}},
        {"size above", [](WMPreview& p) { p.setFontSize(500); }, 300, 0, {"setFontSize 300"}},
        {"size inside", [](WMPreview& p) { p.setFontSize(150); }, 150, 0, {"setFontSize 150"}},
        {"minimum above maximum", [](WMPreview& p) { p.setMinFontSize(400); }, 72, 0, {}},
        {"maximum below minimum", [](WMPreview& p) { p.setMaxFontSize(10); }, 72, 0, {}},
        {"minimum raises", [](WMPreview& p) { p.setMinFontSize(100); }, 100, 0, {"setFontSize 100"}},
        {"maximum lowers", [](WMPreview& p) { p.setMaxFontSize(50); }, 50, 0, {"setFontSize 50"}},
        {"minimum below size", [](WMPreview& p) { p.setMinFontSize(30); }, 72, 0, {}},
        {"angle below", [](WMPreview& p) { p.setTextAngle(-5); }, 72, 0, {"setTextAngle 0"}},
        {"angle above", [](WMPreview& p) { p.setTextAngle(400); }, 72, 360, {"setTextAngle 360"}},
        {"angle at the top", [](WMPreview& p) { p.setTextAngle(360); }, 72, 360, {"setTextAngle 360"}},
        {"position lower case", [](WMPreview& p) { p.setTextPos("ul"); }, 72, 0, {"setTextPos 4"}},
        {"position with a blank", [](WMPreview& p) { p.setTextPos("CC "); }, 72, 0, {"setTextPos 4"}},
        {"position empty", [](WMPreview& p) { p.setTextPos(""); }, 72, 0, {"setTextPos 4"}},
        {"position named", [](WMPreview& p) { p.setTextPos("HSP_UR"); }, 72, 0, {"setTextPos 11"}},
        {"opacity not clamped", [](WMPreview& p) { p.setOpacity(50); }, 72, 0, {"setOpacity 50.000000"}},
        {"value stays with the widget", [](WMPreview& p) { p.setValue(L"v"); }, 72, 0, {}},
    };
    // A new widget for each case, so that limits set by one do not carry over into the next.
    for (const Case& c : cases) {
        SmartPtr<WMPreview> preview = realised();
        c.act(*preview);
        EXPECT_EQ(preview->getFontSize(), c.fontSize) << c.name;
        EXPECT_EQ(preview->getTextAngle(), c.angle) << c.name;
        EXPECT_EQ(forwarded(), c.calls) << c.name;
    }
}

TEST_F(WMPreviews, TheTextIsCutToTheLimitAtACharacterBoundary) {
    SmartPtr<WMPreview> preview = realised();
    const std::wstring hundred(100, L'x');
    preview->setText(hundred);
    // The limit is 67 until another is set, so the last 33 of the 100 characters are lost, in the
    // widget as well as in what the peer gets.
    EXPECT_EQ(preview->getText(), std::wstring(67, L'x'));
    EXPECT_EQ(forwarded(), std::vector<std::string>{"setText " + std::string(67, 'x')});
    // Lowering the limit cuts the stored text at once and forwards the result. The cut part is not
    // kept, so a higher limit later does not bring it back.
    preview->setMaxLen(10);
    EXPECT_EQ(preview->getText(), std::wstring(10, L'x'));
    EXPECT_EQ(forwarded(), std::vector<std::string>{"setText " + std::string(10, 'x')});
    preview->setMaxLen(20); // not below the text's length: nothing to send
    EXPECT_TRUE(forwarded().empty());
    // A negative limit means no limit, and the full hundred characters are kept.
    preview->setMaxLen(-1);
    preview->setText(hundred);
    EXPECT_EQ(preview->getText(), hundred);
    // A pair of surrogates the limit would halve is left out whole.
    preview->setMaxLen(3);
    // Four UTF-16 units against a limit of 3: the cut would fall between the two halves of the
    // pair, so it moves back to 2 and leaves "ab".
    preview->setText(std::wstring(L"ab") + wchar_t(0xD83D) + wchar_t(0xDE00));
    EXPECT_EQ(preview->getText(), L"ab");
    // Here the pair ends exactly at unit 3, so it stays whole and only the "b" is dropped.
    preview->setText(std::wstring(L"a") + wchar_t(0xD83D) + wchar_t(0xDE00) + L"b");
    EXPECT_EQ(preview->getText(), std::wstring(L"a") + wchar_t(0xD83D) + wchar_t(0xDE00));
}

TEST_F(WMPreviews, NothingIsForwardedBeforeRealiseNorPassedOnByIt) {
    factory->addKind<RecordingWMPreviewPeer>("WMPreview");
    SmartPtr<WMPreview> preview(new WMPreview(toolkit, L"kept"));
    preview->setId(L"mark");
    // The limits apply without a peer too: 10 is stored as 20, as the last check shows.
    preview->setFontSize(10);
    preview->setText(L"DRAFT");
    preview->setStyleBold(true);
    preview->realise();
    // The creation is the only entry. The size, text and style set earlier are not replayed to the
    // new peer.
    EXPECT_EQ(forwarded(), std::vector<std::string>{"create parent=none"});
    EXPECT_EQ(preview->getValue(), L"kept");
    EXPECT_EQ(preview->getText(), L"DRAFT");
    EXPECT_EQ(preview->getFontSize(), 20.0);
}

TEST_F(WMPreviews, AttributesAnswerAsTexts) {
    // Never realised, so the answers come from the widget alone.
    SmartPtr<WMPreview> preview(new WMPreview(toolkit));
    EXPECT_EQ(preview->getAttribute(L"fontstyle"), L"Regular");
    EXPECT_EQ(preview->getAttribute(L"textcolor"), L"#000000");
    EXPECT_EQ(preview->getAttribute(L"fontsize"), L"72");
    EXPECT_EQ(preview->getAttribute(L"textopacity"), L"1");
    EXPECT_EQ(preview->getAttribute(L"fontfamily"), L"Arial");
    EXPECT_EQ(preview->getAttribute(L"textalign"), L"CC");
    preview->setStyleItalic(true);
    EXPECT_EQ(preview->getAttribute(L"fontstyle"), L"Italic");
    // Bold and italic are separate flags joined into one text, with bold first whatever the order
    // they were set in.
    preview->setStyleBold(true);
    EXPECT_EQ(preview->getAttribute(L"fontstyle"), L"BoldItalic");
    preview->setStyleItalic(false);
    EXPECT_EQ(preview->getAttribute(L"fontstyle"), L"Bold");
    preview->setTextColour(Colour(255, 128, 0));
    // Two upper-case hex digits each for red, green and blue: 255 is FF, 128 is 80 and 0 is 00.
    EXPECT_EQ(preview->getAttribute(L"textcolor"), L"#FF8000");
    preview->setOpacity(0.5);
    EXPECT_EQ(preview->getAttribute(L"textopacity"), L"0.5");
    preview->setTextAngle(45);
    EXPECT_EQ(preview->getAttribute(L"textangle"), L"45");
    preview->setTextPos("HSP_UC");
    EXPECT_EQ(preview->getTextPos(), HSP_UC);
    // The HSP position is stored and returned by getTextPos(), but as an attribute it has no name
    // and answers with an empty text.
    EXPECT_EQ(preview->getAttribute(L"textalign"), L"");
    EXPECT_EQ(preview->getAttribute(L"enabled"), L"true");
    EXPECT_THROW(preview->getAttribute(L"FontSize"), KeyError);
}

// The lines of the log without their time and level.
std::vector<std::string> messages(QvTesting::CaptureLogger& log) {
    std::vector<std::string> out;
    // Cuts each line after its first "] "; a line without that mark is kept whole.
    for (const std::string& line : log.lines())
        out.push_back(line.substr(line.find("] ") == std::string::npos ? 0 : line.find("] ") + 2));
    return out;
}

TEST(HeadlessWMPreviews, EachForwardedCallTracesOnePairOnlyUnderTheTraceBit) {
    // The logger is shared by the whole process, so the current one is kept here and put back at
    // the end.
    SmartPtr<Services::Logger> previous = Services::Logger::getInstance();
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("trace");
    SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, true));
    toolkit->getPeerFactory()->addBuilder(
        "WMPreview", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&createHeadlessWMPreviewPeer)));
    {
        // The inner scope ends the widget's life before the previous logger returns.
        SmartPtr<WMPreview> preview(new WMPreview(toolkit));
        preview->realise();
        // Makes sure that the peer under test is the headless one before its trace is judged.
        ASSERT_TRUE(dynamic_cast<HeadlessWMPreview*>(preview->getPeer().get()));
        // Drops what creating and realising the widget logged, leaving just the two calls below.
        log->clear();
        preview->setTextAngle(30);
        preview->setFontFamily(L"Sans");
        EXPECT_EQ(messages(*log),
                  (std::vector<std::string>{"Entering Qvist::XUL::HeadlessWMPreview::setTextAngle\n",
                                            "Exiting Qvist::XUL::HeadlessWMPreview::setTextAngle\n",
                                            "Entering Qvist::XUL::HeadlessWMPreview::setFontFamily\n",
                                            "Exiting Qvist::XUL::HeadlessWMPreview::setFontFamily\n"}));
        // Installing a second logger at the warning level takes over from the first, so the same
        // kind of call must now leave no line.
        SmartPtr<QvTesting::CaptureLogger> quiet = QvTesting::CaptureLogger::install("warning");
        preview->setText(L"quiet");
        EXPECT_EQ(messages(*quiet), std::vector<std::string>());
    }
    Services::Logger::setInstance(previous);
}

} // namespace
