/*
 * Checks how resources are turned into bytes and rebuilt from them, and how a dictionary keeps
 * references to them. The serialised form is four little-endian words (magic, type length, data
 * length, id length), then the type, the id and the data. The helpers build that form by hand, so
 * the tests compare against bytes that the tested code did not make. Rebuilding picks the class by
 * the type text and answers null for what it cannot use. The dictionary tests stand apart and work
 * on references in memory.
 */
#include "resources/ColorProfileResource.h"
#include "resources/NodeResource.h"
#include "resources/Resource.h"
#include "resources/ResourceDict.h"
#include "resources/ResourceReference.h"
#include "sdk/tests/support/StoreText.h"

#include "dom/Node.h"
#include "services/XMLWriter.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qvist;
using QvTesting::storeWithText;
using QvTesting::textOfStore;

namespace {

// A resource of any kind and data, as the image and font classes are.
class BytesResource : public Resource {
public:
    // The extension is the type with a dot before it. A free choice of type lets the tests
    // serialise kinds that reconstruct does not know.
    BytesResource(const std::string& type, const std::string& id, const std::string& bytes)
        : Resource(type, "." + type, id), bytes_(storeWithText(bytes)) {}
    // Hands out the same store on every call, so callers share its position.
    SmartPtr<BackingStore> getData() override { return bytes_; }
    SmartPtr<Dom::INode> getXMLRepr() override { return nullptr; }

private:
    SmartPtr<BackingStore> bytes_;
};

// Lowest byte first, whatever the byte order of the machine: 0x00C0FFEE becomes EE FF C0 00.
std::string word(uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

std::string serialised(const Resource& r) {
    return textOfStore(*r.serialise());
}

std::string xmlOf(SmartPtr<Dom::INode> tree) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    // The writer is a temporary and is gone at the end of this statement, before the store is
    // read.
    Services::XMLWriter(out, false).writeXML(tree);
    return textOfStore(*out);
}

// Builds a new tree on each call, so tests that use it compare content and not identity.
SmartPtr<Dom::INode> pageTree() {
    SmartPtr<Dom::INode> canvas(new Dom::Node("Canvas"));
    canvas->setAttr("RenderTransform", Dom::Attribute("1,0,0,1,5,5"));
    SmartPtr<Dom::INode> path(new Dom::Node("Path"));
    path->setAttr("Data", Dom::Attribute("M 0,0 L 10,10 Z"));
    path->setAttr("Fill", Dom::Attribute("#FF00FF00"));
    canvas->addChild(path);
    return canvas;
}

} // namespace

TEST(Resource, SerialisedFormIsHeaderTypeIdAndData) {
    const BytesResource png("png", "a.png", "0123456789");
    const std::string expected =
        word(0x00C0FFEE) + word(3) + word(10) + word(5) + "png" + "a.png" + "0123456789";
    const std::string bytes = serialised(png);
    ASSERT_EQ(bytes.size(), 34u);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(std::string(bytes.data(), 4), std::string("\xEE\xFF\xC0\x00", 4));

    // The header alone, on a new stream: 16 + T + I bytes, the data size as third word.
    const SmartPtr<BackingStore> header = png.serialiseHeader(nullptr);
    EXPECT_EQ(textOfStore(*header), expected.substr(0, 24));
    // On a given stream, at its position.
    SmartPtr<BackingStore> target = storeWithText("xy");
    // Moves behind the two letters, as the header is written at the stream's position and would
    // otherwise overwrite them.
    target->seekStart(2);
    EXPECT_EQ(png.serialiseHeader(target).get(), target.get());
    EXPECT_EQ(textOfStore(*target), "xy" + expected.substr(0, 24));
}

TEST(Resource, NodeResourceComesBackAsAnEqualTree) {
    const NodeResource original("page1.xml", pageTree());
    EXPECT_EQ(original.getType(), "node");
    EXPECT_EQ(original.getExt(), ".xml");
    SmartPtr<BackingStore> source = original.serialise();
    SmartPtr<Resource> back = Resource::reconstruct(source);
    auto* node = dynamic_cast<NodeResource*>(back.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getId(), "page1.xml");
    EXPECT_EQ(node->getMetadata().size(), 0u);
    EXPECT_EQ(xmlOf(node->getXMLRepr()), xmlOf(pageTree()));
    // Serialising the rebuilt node again must give the same bytes, so nothing is lost or added on
    // a round trip.
    EXPECT_EQ(serialised(*node), serialised(original));
}

TEST(Resource, ColorProfileComesBackWithItsBytesAsAWindowOnTheSource) {
    const ColorProfileResource profile("sRGB.icc", storeWithText("profile bytes"));
    SmartPtr<BackingStore> source = profile.serialise();
    SmartPtr<Resource> back = Resource::reconstruct(source);
    auto* rebuilt = dynamic_cast<ColorProfileResource*>(back.get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getId(), "sRGB.icc");
    EXPECT_EQ(rebuilt->getXMLRepr().get(), nullptr);
    SmartPtr<BackingStore> data = rebuilt->getData();
    EXPECT_EQ(textOfStore(*data), "profile bytes");
    // The data is the source's bytes, not a copy, and keeps the source alive.
    source->seekStart(16 + 12 + 8);
    // The data begins after 16 header bytes, 12 of type and 8 of id, at byte 36, so this replaces
    // the first letter of the profile in the source.
    source->write('P');
    EXPECT_EQ(textOfStore(*data), "Profile bytes");
    // Drops the test's own reference; the rebuilt profile must hold one itself for its data to
    // stay readable.
    source = nullptr;
    EXPECT_EQ(textOfStore(*rebuilt->getData()), "Profile bytes");
}

TEST(Resource, WhatIsNotAWholeSerialisedResourceGivesNull) {
    const std::string valid = serialised(NodeResource("n", pageTree()));
    // Shows first that the whole form is accepted; otherwise the nulls below would prove nothing.
    ASSERT_NE(Resource::reconstruct(storeWithText(valid)).get(), nullptr);
    // Every truncation of a valid form.
    for (size_t n = 0; n < valid.size(); ++n)
        EXPECT_EQ(Resource::reconstruct(storeWithText(valid.substr(0, n))).get(), nullptr) << n;
    // Any bit of the magic changed.
    for (int bit = 0; bit < 32; ++bit) {
        std::string bad = valid;
        // Flips a single bit: bit / 8 selects the byte and bit % 8 the place in it, so bit 10 is
        // bit 2 of byte 1.
        bad[static_cast<size_t>(bit / 8)] ^= static_cast<char>(1 << (bit % 8));
        EXPECT_EQ(Resource::reconstruct(storeWithText(bad)).get(), nullptr) << bit;
    }
    // Length words far beyond the source are refused before anything is sized from them.
    const std::string huge =
        word(0x00C0FFEE) + word(0xFFFFFFF0) + word(0xFFFFFFF0) + word(0xFFFFFFF0) + "node";
    EXPECT_EQ(Resource::reconstruct(storeWithText(huge)).get(), nullptr);
    // Kinds are told apart byte for byte; kinds not rebuilt here give null.
    EXPECT_EQ(Resource::reconstruct(BytesResource("PNG", "a.png", "x").serialise()).get(), nullptr);
    // "nodes" starts with "node", so a comparison of only the first four letters would wrongly
    // accept it.
    EXPECT_EQ(Resource::reconstruct(BytesResource("nodes", "a", "<a/>").serialise()).get(), nullptr);
    EXPECT_EQ(Resource::reconstruct(nullptr).get(), nullptr);
}

TEST(Resource, TextsEndAtTheirFirstZeroByte) {
    // The lengths count the zero bytes, 5 for the type and 3 for the id, so the data is still
    // found in the right place. The explicit string lengths keep the literals from ending at the
    // zero.
    const std::string bytes = word(0x00C0FFEE) + word(5) + word(4) + word(3) + std::string("node\0", 5) +
                              std::string("i\0d", 3) + "<a/>";
    SmartPtr<Resource> r = Resource::reconstruct(storeWithText(bytes));
    ASSERT_NE(r.get(), nullptr);
    EXPECT_EQ(r->getId(), "i");
    EXPECT_EQ(r->getXMLRepr()->getName(), "a");
}

TEST(Resource, XmlThatDoesNotParseLeavesTheTreeNull) {
    // Construction succeeds even though the tags do not match. The failure shows only as a null
    // tree, and the data is then empty instead of the original text.
    const NodeResource broken("b", storeWithText("<a><b></a>"));
    EXPECT_EQ(const_cast<NodeResource&>(broken).getXMLRepr().get(), nullptr);
    EXPECT_EQ(textOfStore(*const_cast<NodeResource&>(broken).getData()), "");
}

TEST(ResourceDict, ReferencesByKey) {
    SmartPtr<Dom::INode> font(new Dom::Node("Font"));
    ResourceReference ref("Fnt1", font);
    EXPECT_EQ(ref.toString(), "[RESOURCE: XKEY = Fnt1]");
    EXPECT_EQ(ref.getName(), "Fnt1");
    EXPECT_EQ(ref.getResourceNode().get(), font.get());
    EXPECT_EQ(ResourceReference().getResourceNode().get(), nullptr);

    ResourceDict dict;
    EXPECT_FALSE(dict.contains(""));
    // Looking up a missing key inserts it, so a caller who only wants to know whether it exists
    // must use contains.
    EXPECT_EQ(dict.getResourceReference("missing").get(), nullptr); // added, with a null reference
    EXPECT_TRUE(dict.contains("missing"));
    EXPECT_EQ(dict.size(), 1u);
    // The lookup returns a reference to the stored pointer, and assigning through it is how an
    // entry is set.
    dict.getResourceReference("Fnt1") = new ResourceReference("Fnt1", font);
    EXPECT_EQ(dict.getResourceReference("Fnt1")->getName(), "Fnt1");
    EXPECT_FALSE(dict.contains("fnt1"));
    EXPECT_EQ(dict.toString(), "[RESOURCE_DICTIONARY]");

    ResourceDict::Entries entries;
    entries["a"] = new ResourceReference("a", nullptr);
    const ResourceDict copy(entries);
    // The dictionary holds its own map, so emptying the one it was built from takes nothing away.
    entries.clear();
    EXPECT_TRUE(copy.contains("a"));
}
