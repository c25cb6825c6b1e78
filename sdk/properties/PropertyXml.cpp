// Property XML: a manager stored as a "QvPropertyManager" document of nested "Item" elements.
#include "core/BackingStore.h"
#include "core/File.h"
#include "dom/Node.h"
#include "properties/PropertyManager.h"
#include "services/DomXmlParser.h"
#include "services/FileBackingStoreIO.h"
#include "services/XMLWriter.h"

#include <algorithm>
#include <charconv>

namespace Qvist {

namespace {

const char kRoot[] = "QvPropertyManager";
const char kItem[] = "Item";

// A value as stored text. Doubles keep their six-digit text when that reads back to the same
// number, and otherwise take the shortest text that does, so stored settings lose nothing.
std::string storedText(const PropertyValue& value) {
    std::string text = static_cast<std::string>(value);
    if (value.propertyType() != PropertyValue::Double)
        return text;
    double d = static_cast<double>(value);
    double back = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), back);
    if (parsed.ec == std::errc() && back == d)
        return text;
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, d);
    return std::string(buffer, written.ptr);
}

SmartPtr<Dom::INode> documentOf(const Property& manager, const std::vector<std::string>* leaveOut) {
    SmartPtr<Dom::INode> root(new Dom::Node(kRoot));
    for (const auto& [name, child] : manager) {
        if (leaveOut && std::find(leaveOut->begin(), leaveOut->end(), name) != leaveOut->end())
            continue;
        root->addChild(child.genDomTree(name, storedText(child)));
    }
    return root;
}

SmartPtr<BackingStore> written(SmartPtr<Dom::INode> root) {
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    if (root->getNumChildren() > 0) {
        Services::XMLWriter(out, false).writeXML(root);
        out->seekStart(0);
    }
    return out;
}

} // namespace

SmartPtr<Dom::INode> Property::genDomTree(const std::string& id, const std::string& value) const {
    SmartPtr<Dom::INode> item(new Dom::Node(kItem));
    item->setAttr("id", Dom::Attribute(id));
    item->setAttr("value", Dom::Attribute(value));
    for (const auto& [name, child] : *this)
        item->addChild(child.genDomTree(name, storedText(child)));
    return item;
}

void Property::readDomTree(SmartPtr<Dom::INode> node) {
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> element = node->getChild(i);
        if (element->getType() != Dom::Node::Type || element->getName() != kItem ||
            !element->containsAttr("id"))
            continue;
        std::string id = element->getAttr("id").toString();
        if (element->containsAttr("value"))
            (*this)[id] = PropertyValue(element->getAttr("value").toString());
        bool hasElements = false;
        for (size_t k = 0; k < element->getNumChildren() && !hasElements; ++k)
            hasElements = element->getChild(k)->getType() == Dom::Node::Type;
        if (hasElements)
            (*this)[id].readDomTree(element);
    }
}

void Property::toXML(SmartPtr<BackingStore> store) const {
    if (!store)
        return;
    for (const auto& [name, child] : *this) {
        std::string open = "\n<" + Services::XMLWriter::makeStringValid(name) + ">";
        store->write(open.data(), open.size());
        if (child.propertyType() != PropertyValue::Empty) {
            std::string value = Services::XMLWriter::makeStringValid(static_cast<std::string>(child));
            store->write(value.data(), value.size());
        } else {
            child.toXML(store);
        }
        std::string close = "</" + Services::XMLWriter::makeStringValid(name) + ">\n";
        store->write(close.data(), close.size());
    }
}

SmartPtr<BackingStore> PropertyManager::save() const {
    return written(documentOf(*this, nullptr));
}

SmartPtr<BackingStore> PropertyManager::saveProfileFea(const std::vector<std::string>& names) const {
    return written(documentOf(*this, names.empty() ? nullptr : &names));
}

bool PropertyManager::load(SmartPtr<BackingStore> store) {
    if (!store)
        return false;
    store->seekStart(0);
    Services::DomXmlParser parser;
    parser.setProcessTextNodes(false);
    if (!parser.parse(store, -1))
        return false;
    SmartPtr<Dom::INode> root = parser.detachRoot();
    if (!root || root->getName() != kRoot)
        return false;
    readDomTree(root);
    return true;
}

void PropertyManager::saveIO(SmartPtr<Services::BackingStoreIO> io) const {
    if (io)
        io->write(save());
}

bool PropertyManager::loadIO(SmartPtr<Services::BackingStoreIO> io) {
    return io && load(io->read());
}

void PropertyManager::save(const File& file) const {
    saveIO(new Services::FileBackingStoreIO(file, false));
}

bool PropertyManager::load(const File& file) {
    // One open of the file, no look at it before: a missing file or a folder reads as nothing.
    SmartPtr<Services::FileBackingStoreIO> io(new Services::FileBackingStoreIO(file, false));
    return load(io->readExisting());
}

} // namespace Qvist
