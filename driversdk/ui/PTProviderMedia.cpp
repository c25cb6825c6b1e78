// The print-ticket provider's work on media-size options: the private names that differ
// between tickets and plug-ins, and the current page size put first in the capabilities.
#include "PTProvider.h"

#include "DevmodeSnapshot.h"
#include "TicketLookup.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ticket/TicketNode.h"

#include <algorithm>
#include <vector>

namespace Qvist {

namespace {

// An option name with the plug-ins' private prefix read as the tickets'.
std::string withTicketPrefix(const std::string& name) {
    const size_t colon = name.find(':');
    if (colon != std::string::npos && name.compare(0, colon, "kvtc") == 0)
        return "ns0000" + name.substr(colon);
    return name;
}

// The name of the first named "Option" child; empty when there is none.
std::string firstOptionName(const Dom::INode& feature) {
    for (size_t i = 0; i < feature.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = feature.getChild(i);
        if (child->getName() == "Option" && child->containsAttr("name"))
            return child->getAttr("name").toString();
    }
    return std::string();
}

} // namespace

void PTProvider::toPluginOptionNames(SmartPtr<Dom::INode> tree) const {
    if (tree)
        rewriteOptionNames(*tree, true);
}

void PTProvider::toTicketOptionNames(SmartPtr<Dom::INode> tree) const {
    if (tree)
        rewriteOptionNames(*tree, false);
}

void PTProvider::rewriteOptionNames(Dom::INode& node, bool toPlugin) const {
    if (node.getName() == "Option") {
        if (!node.containsAttr("name"))
            return;
        const std::string key = withTicketPrefix(node.getAttr("name").toString());
        for (const auto& [pluginName, ticketName] : mediaNameMap)
            if (key == (toPlugin ? ticketName : pluginName)) {
                node.setAttr("name", Dom::Attribute(toPlugin ? pluginName : ticketName));
                return;
            }
        return;
    }
    if (node.getName() == "Feature" || node.getName() == "PrintTicket")
        for (size_t i = 0; i < node.getNumChildren(); ++i)
            rewriteOptionNames(*node.getChild(i), toPlugin);
}

void PTProvider::moveCurrentMediaSizeFirst(SmartPtr<Dom::INode> ticket, SmartPtr<Dom::INode> schema,
                                           SmartPtr<Dom::INode> sizeFeature) {
    if (!ticket || !sizeFeature)
        return;
    std::string current;
    DevmodeSnapshot snapshot;
    if (SmartPtr<Dom::INode> feature = findNodeByName(ticket, "psk:PageMediaSize")) {
        current = firstOptionName(*feature);
    } else if (snapshot.read(ticket)) {
        SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
        PropertyManager settings;
        holder->get()->devmode()->readFrom(snapshot.publicPart(), snapshot.block(), coreHelper, settings,
                                           snapshot.blockBytes());
        const std::string paper = settingText(settings["PaperSize"]);
        if (paper != "Custom") {
            if (SmartPtr<Dom::INode> sizes = findNodeByName(schema, "psk:PageMediaSize"))
                for (size_t i = 0; i < sizes->getNumChildren(); ++i) {
                    SmartPtr<Dom::INode> option = sizes->getChild(i);
                    if (option->getName() == "Option" &&
                        Ticket::attributeText(*option, "mappedName") == paper) {
                        current = Ticket::attributeText(*option, "name");
                        break;
                    }
                }
        } else {
            for (size_t i = 0; i < sizeFeature->getNumChildren() && current.empty(); ++i) {
                SmartPtr<Dom::INode> option = sizeFeature->getChild(i);
                if (option->getName() != "Option")
                    continue;
                SmartPtr<Dom::INode> display = findNodeByName(option, "psk:DisplayName");
                SmartPtr<Dom::INode> text = display ? display->getFirstChild() : nullptr;
                if (text && text->containsAttr("value") &&
                    settingIs(settings["CustomPrintPaperSize"], text->getAttr("value").toString()))
                    current = Ticket::attributeText(*option, "name");
            }
        }
    }
    if (current.empty())
        return;
    std::vector<SmartPtr<Dom::INode>> children = sizeFeature->detachChildren();
    auto isOption = [](const SmartPtr<Dom::INode>& n) { return n->getName() == "Option"; };
    auto first = std::find_if(children.begin(), children.end(), isOption);
    auto match = std::find_if(children.begin(), children.end(), [&](const SmartPtr<Dom::INode>& n) {
        return isOption(n) && Ticket::attributeText(*n, "name") == current;
    });
    if (match != children.end())
        std::rotate(first, match, match + 1);
    sizeFeature->attachChildren(children);
}

} // namespace Qvist
