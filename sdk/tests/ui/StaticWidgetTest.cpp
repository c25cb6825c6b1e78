/*
 * Checks the widgets that only display something: labels, descriptions, pictures, separators and
 * spacers. A test sets an id, realises the widget by itself and reads the calls that its peer
 * logged under that id. Text is kept as given and localised on its way to the peer, while a
 * picture also determines the widget's sizes. Dropping something on an image widget is played
 * through its peer and takes the same path as setting an image in code.
 */
#include "core/Exceptions.h"
#include "resources/PngImage.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TestWidgets.h"
#include "testing/Pictures.h"
#include "testing/RecordingButtonPeers.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/statics/StaticImage.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::peerOf;

namespace {

class StaticWidgets : public QvTesting::WidgetTest {
protected:
    // Encodes a generated pattern as a real PNG held in memory, so no file is needed. The name
    // given here is what the src attribute and the peer log show later.
    static SmartPtr<Image> picture(const std::string& name, uint32_t width, uint32_t height) {
        return new PngImage(
            name, QvTesting::storeWithText(QvTesting::encodePng(QvTesting::pattern(width, height, 4))),
            96.0f);
    }
    Lines firstOf(const std::string& id, size_t n) {
        Lines all = log().of(id);
        // Limited to the existing length, because resize would otherwise pad a short log with
        // empty lines and blur the failure message.
        all.resize(std::min(n, all.size()));
        return all;
    }
};

TEST_F(StaticWidgets, ALabelShowsItsTextLocalisedAndKeepsItAsGiven) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY hello \"Hello\">\n"));
    // Only hello is defined. The unknown $who; stays in the text as written, while the known
    // entity beside it is replaced.
    SmartPtr<Label> label(new Label(toolkit, L"$hello;, $who;"));
    label->setId(L"l");
    QvTesting::realise(*label);
    EXPECT_EQ(firstOf("l", 2), (Lines{"create parent=none", "setLabel Hello, $who;"}));
    // Reading the attribute returns the raw text, so a document read back keeps its entities.
    EXPECT_EQ(label->getAttribute(L"value"), L"$hello;, $who;");
    label->setAttribute(L"value", L"$hello;");
    EXPECT_EQ(log().of("l").back(), "setLabel Hello");

    SmartPtr<Description> text(new Description(toolkit, L"long text"));
    text->setId(L"d");
    QvTesting::realise(*text);
    EXPECT_EQ(firstOf("d", 2), (Lines{"create parent=none", "setLabel long text"}));
    // A description is logged under its own kind and not as a label, although both take their text
    // through setLabel.
    EXPECT_EQ(log().calls()[log().calls().size() - 1].kind, "Description");
}

TEST_F(StaticWidgets, ALabelsLinkFlagIsSetByAnyTextAndStaysSet) {
    SmartPtr<LabelV2> label(new LabelV2(toolkit, true));
    label->setId(L"l");
    EXPECT_TRUE(label->getTruncate());
    EXPECT_THROW(label->getAttribute(L"href"), KeyError) << "no link yet";
    QvTesting::realise(*label);
    // Even an empty text makes the label a link. The attribute can be read from now on, where it
    // threw KeyError before.
    label->setAttribute(L"href", L"");
    EXPECT_TRUE(label->isHref());
    EXPECT_EQ(label->getAttribute(L"href"), L"");
    EXPECT_EQ(log().of("l").back(), "setHref true");
    // The argument is a link target and not a switch, so the word "false" counts as text like any
    // other.
    label->setHref(L"false");
    EXPECT_TRUE(label->isHref()) << "there is no way to clear it";
}

TEST_F(StaticWidgets, APictureSetsTheWidgetsSizesAndReachesThePeerWithThePreviousOne) {
    SmartPtr<StaticImage> image(new StaticImage(toolkit, picture("skin/a.png", 32, 16)));
    image->setId(L"i");
    // The sizes come from the picture as soon as the widget is built, before there is a peer.
    EXPECT_EQ(image->getMinimumSize(), Dimension(32, 16));
    EXPECT_EQ(image->getPreferredSize(), Dimension(32, 16));
    EXPECT_EQ(image->getAttribute(L"src"), L"skin/a.png");
    QvTesting::realise(*image);
    // At realising there is no earlier picture, and the peer is given the current one in both
    // places.
    EXPECT_EQ(firstOf("i", 2), (Lines{"create parent=none", "setImage skin/a.png previous=skin/a.png"}));
    // Taking the picture away still tells the peer which one it replaces. Both sizes drop to zero,
    // so the widget stops reserving room for it.
    image->setImage(SmartPtr<Image>());
    EXPECT_EQ(log().of("i").back(), "setImage none previous=skin/a.png");
    EXPECT_EQ(image->getMinimumSize(), Dimension(0, 0));
    EXPECT_EQ(image->getPreferredSize(), Dimension(0, 0));
    EXPECT_EQ(image->getAttribute(L"src"), L"");
    EXPECT_EQ(image->getMaskColour().toString(), Colour(255, 0, 0, 0).toString());
}

TEST_F(StaticWidgets, OnlyADroppedImageReplacesThePicture) {
    SmartPtr<StaticImage> image(new StaticImage(toolkit, picture("skin/a.png", 32, 16)));
    image->setId(L"i");
    QvTesting::realise(*image);
    auto& peer = peerOf<QvTesting::RecordingImagePeer>(*image);
    const size_t calls = log().of("i").size();
    // A drop can deliver any reference-counted object. A toolkit is one but is no image, so it has
    // to be ignored, and so does the null drop after it.
    peer.userDrop(SmartPtr<RefCount>(new Toolkit(nullptr, false)));
    peer.userDrop(SmartPtr<RefCount>());
    // Comparing the number of calls shows that neither drop reached the peer, not even to set the
    // same picture again.
    EXPECT_EQ(log().of("i").size(), calls);
    EXPECT_EQ(image->getAttribute(L"src"), L"skin/a.png");
    // A real image is accepted and resizes the widget from 32 by 16 to 8 by 4.
    peer.userDrop(SmartPtr<RefCount>(picture("skin/b.png", 8, 4)));
    EXPECT_EQ(image->getPreferredSize(), Dimension(8, 4));
    EXPECT_EQ(log().of("i").back(), "setImage skin/b.png previous=skin/a.png");
}

TEST_F(StaticWidgets, SeparatorsHaveRoomAboveAndBelowAndSpacersOnlyTheirSize) {
    SmartPtr<Separator> line(new Separator(toolkit));
    EXPECT_EQ(line->getMargins(), Margins(0, 5, 3, 5));
    EXPECT_EQ(line->getOrientation(), Orientation::Horizontal);
    line->setId(L"s");
    // The peer's sizes are scripted under the widget's id, so the id is set first, and they must
    // be in place before realising.
    log().setSizes("s", {10, 2}, {10, 2});
    SmartPtr<Spacer> room(new Spacer(toolkit));
    room->setId(L"r");
    room->setMinimumSize(20, 7);
    QvTesting::realise(*line);
    QvTesting::realise(*room);
    EXPECT_EQ(log().of("s")[0], "create parent=none");
    // The margins are left 0, top 5, right 3 and bottom 5, so 10 by 2 grows to 10+0+3 = 13 by
    // 2+5+5 = 12.
    EXPECT_EQ(line->getPreferredSize(), Dimension(13, 12)) << "the peer's size and the margins";
    EXPECT_EQ(log().of("r")[0], "create parent=none");
    // The size set by hand outlives realising, with nothing added for margins.
    EXPECT_EQ(room->getMinimumSize(), Dimension(20, 7));
}

} // namespace
