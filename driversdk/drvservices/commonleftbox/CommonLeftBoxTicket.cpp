// The job type of the common left box in print tickets: an overlay job carries the overlay's file
// name in a private feature, written with the "kvtc:" names and read back with the names the print
// system returns ("ns0000:").
#include "commonleftbox/CommonLeftBox.h"

#include "commonleftbox/FileNameRules.h"
#include "core/TextConv.h"
#include "dom/Attribute.h"
#include "dom/Node.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include <initializer_list>
#include <utility>

namespace Qvist {

namespace {

using Attributes = std::initializer_list<std::pair<const char*, std::string>>;

// Builds one element and sets its attributes in the order listed. The list only borrows its pairs,
// so it must be used up within the call, as it is here.
SmartPtr<Dom::INode> ticketNode(const char* name, Attributes attributes) {
    SmartPtr<Dom::INode> node(new Dom::Node(name, "psf", "psf"));
    for (const auto& [key, value] : attributes)
        node->setAttr(key, Dom::Attribute(value));
    return node;
}

// Whether the node has the attribute "name" with exactly that text.
bool named(const SmartPtr<Dom::INode>& node, const char* name) {
    // A null node simply gives false, which lets PTtoPM pass on a child it may not have found.
    return node && node->containsAttr("name") && node->getAttr("name").toString() == name;
}

// A file name from a ticket may name nothing but a file in the overlay folder.
bool isOverlayFileName(const std::string& name) {
    // The limit counts wide units, not bytes of the narrow text: 255 units may pass, 256 are
    // refused.
    const std::wstring units = widen(name);
    return units.size() <= 255 && isPlainFileName(units);
}

} // namespace

// Does nothing unless "PrintJob" is "Overlay". The branch is built from the innermost element
// outwards: Value, ScoredProperty, Option and two nested Features. The parent gets it last, when
// it is complete.
void CommonLeftBox::PMtoPT(SmartPtr<Dom::INode> parent, Property& settings) {
    if (!parent || !settings.exists("PrintJob") || !settingIs(settings["PrintJob"], "Overlay"))
        return;
    // An overlay job without a file name still writes the whole branch, with an empty value.
    const std::string fileName =
        settings.exists("OverlayDestFileName") ? settingText(settings["OverlayDestFileName"]) : std::string();
    SmartPtr<Dom::INode> value = ticketNode("Value", {{"xsi:type", "xsd:string"}, {"value", fileName}});
    SmartPtr<Dom::INode> destination =
        ticketNode("ScoredProperty", {{"name", "kvtc:OverlayFileDestination"}});
    destination->addChild(value);
    SmartPtr<Dom::INode> option =
        ticketNode("Option", {{"name", "kvtc:OverlayFile"}, {"mappedName", "Overlay"}});
    option->addChild(destination);
    SmartPtr<Dom::INode> printJob =
        ticketNode("Feature", {{"name", "kvtc:Destination"}, {"mappedName", "PrintJob"}});
    printJob->addChild(option);
    SmartPtr<Dom::INode> jobType = ticketNode("Feature", {{"name", "kvtc:JobPrintType"}});
    jobType->addChild(printJob);
    parent->addChild(jobType);
}

void CommonLeftBox::PTtoPM(SmartPtr<Dom::INode> node, Property& settings) {
    SmartPtr<Dom::INode> root = node;
    // Follows first children only, so a "PrintTicket" that is a later sibling is not found; root
    // is null when the chain runs out.
    while (root && root->getName() != "PrintTicket")
        root = root->getFirstChild();
    if (!root)
        return;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> feature = root->getChild(i);
        if (feature->getName() != "Feature" || !named(feature, "ns0000:JobPrintType"))
            continue;
        SmartPtr<Dom::INode> destination = feature->getFirstChild();
        // Each level is looked for in the first child alone, mirroring the single children PMtoPT
        // writes.
        SmartPtr<Dom::INode> option =
            named(destination, "ns0000:Destination") ? destination->getFirstChild() : nullptr;
        // A job type that holds no overlay file does not end the search; a later feature may still
        // match.
        if (!named(option, "ns0000:OverlayFile"))
            continue;
        SmartPtr<Dom::INode> fileDestination = option->getFirstChild();
        SmartPtr<Dom::INode> value = named(fileDestination, "ns0000:OverlayFileDestination")
                                         ? fileDestination->getFirstChild()
                                         : nullptr;
        // With no value element the job still becomes an overlay job, and the stored file name
        // stays as it was.
        if (value) {
            const std::string fileName =
                value->containsAttr("value") ? value->getAttr("value").toString() : "";
            // The name is checked before either setting is written, so a refused ticket leaves
            // both unchanged.
            if (!isOverlayFileName(fileName)) {
                Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                                       "CommonLeftBox: the ticket's overlay file is no plain "
                                                       "file name; its job type is ignored\n");
                return;
            }
            settings["OverlayDestFileName"] = fileName;
        }
        settings["PrintJob"] = "Overlay";
        // The first feature that matches decides; later ones are not read.
        return;
    }
}

} // namespace Qvist
