// A print ticket from outside, arbitrary bytes, as the common left box meets it: read by the print
// system's document stand-in, copied into a tree with its document node, the overlay job read from
// it, then written back into the same tree. A file name taken from the ticket must be a bare one,
// and what is written must carry exactly that name.
#include "TicketDocument.h"
#include "commonleftbox/CommonLeftBox.h"
#include "commonleftbox/FileNameRules.h"
#include "core/TextConv.h"
#include "dom/Attribute.h"
#include "fuzz/support/FuzzSupport.h"
#include "properties/SettingText.h"

#include <msxml2.h>
#include <qvplatform/ComRef.h>
#include <qvplatform/XmlDom.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Qvist;
    QvPlatform::ComRef<IXMLDOMDocument2> document(
        QvPlatform::XmlDom::loadDocument(std::string(reinterpret_cast<const char*>(data), size)));
    if (!document)
        return 0;
    SmartPtr<Dom::INode> tree = importTicketNode(document.get());
    if (!tree)
        return 0;
    CommonLeftBox box;
    Property settings;
    box.PTtoPM(tree, settings);
    if (!settings.exists("PrintJob"))
        return 0;
    QvFuzz::check(settingIs(settings["PrintJob"], "Overlay"));
    const std::string name = settingText(settings["OverlayDestFileName"]);
    QvFuzz::check(name.empty() || isPlainFileName(widen(name)));

    SmartPtr<Dom::INode> parent = tree;
    const size_t before = parent->getNumChildren();
    box.PMtoPT(parent, settings);
    QvFuzz::check(parent->getNumChildren() == before + 1);
    SmartPtr<Dom::INode> value = parent->getChild(before);
    for (int level = 0; level < 4; ++level) {
        QvFuzz::check(value->getNumChildren() == 1);
        value = value->getChild(0);
    }
    QvFuzz::check(value->getAttr("value").toString() == name);
    return 0;
}
