#include "ui/xul/XULDocLoader.h"

#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "services/DomXmlParser.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/RadioGroup.h"
#include "ui/xul/GUI.h"
#include "ui/xul/OverlayCopy.h"

#include <exception>
#include <utility>
#include <vector>

using Qvist::Dom::INode;

namespace {

// The XUL reader: a document tree whose "xul-localise" instructions load their DTD into the
// loader as the parser meets them. Only chrome:// addresses are followed, so that a document
// from elsewhere cannot make the toolkit read local files.
class XULDocParser : public Qvist::Services::DomXmlParser {
public:
    explicit XULDocParser(Qvist::Services::XULDocLoader* loader) : loader_(loader) {}

    void processingInstruction(const std::string& target, const std::string& data) override {
        if (target != "xul-localise" || failure_)
            return;
        const std::string marker = "src=\"";
        const size_t start = data.find(marker);
        if (start == std::string::npos)
            return;
        const size_t from = start + marker.size();
        const size_t end = data.find('"', from);
        if (end == std::string::npos)
            return;
        const std::string url = data.substr(from, end - from);
        if (!Qvist::Services::isChromeAddress(Qvist::widen(url))) {
            Qvist::Services::Logger& log = loader_->getToolkit()->log();
            if (log.getLogLevel() & Qvist::Services::Logger::kWarning)
                log.printf(Qvist::Services::Logger::kWarning,
                           "xul-localise skipped, not a chrome address: %s\n", url.c_str());
            return;
        }
        // Exceptions must not cross the parser's C frames: kept and thrown after the parse.
        try {
            loader_->addDTD(url);
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    void rethrowFailure() {
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    Qvist::Services::XULDocLoader* loader_;
    std::exception_ptr failure_;
};

bool hasId(INode& node, const std::string& id) {
    return node.containsAttr("id") && node.getAttr("id").toString() == id;
}

// Where an element with the id lies below `root` (the root itself not included): its parent
// and its index there. Depth first with the last child visited first; a null parent when none.
std::pair<Qvist::SmartPtr<INode>, size_t> findBelow(const Qvist::SmartPtr<INode>& root,
                                                    const std::string& id) {
    std::vector<std::pair<Qvist::SmartPtr<INode>, size_t>> stack;
    for (size_t i = 0; i < root->getNumChildren(); ++i)
        stack.emplace_back(root, i);
    while (!stack.empty()) {
        auto [parent, index] = stack.back();
        stack.pop_back();
        Qvist::SmartPtr<INode> node = parent->getChild(index);
        if (hasId(*node, id))
            return {parent, index};
        for (size_t i = 0; i < node->getNumChildren(); ++i)
            stack.emplace_back(node, i);
    }
    return {Qvist::SmartPtr<INode>(), 0};
}

Qvist::SmartPtr<INode> findInTree(const Qvist::SmartPtr<INode>& root, const std::string& id) {
    if (hasId(*root, id))
        return root;
    auto [parent, index] = findBelow(root, id);
    return parent ? parent->getChild(index) : Qvist::SmartPtr<INode>();
}

// Merges `copy`, an overlay element that is the loader's own, into `target`: its attributes
// onto the target's, its children whose ids match children of `target` into them (depth first,
// the last child first, as findBelow looks), and the rest after the target's children. Each
// element merged is taken out with its subtree, so that nothing of it is added twice.
void mergeNode(const Qvist::SmartPtr<INode>& target, const Qvist::SmartPtr<INode>& copy) {
    for (int i = 0; i < copy->getAttrNum(); ++i)
        target->setAttr(copy->getAttrName(i), copy->getAttr(i));
    Qvist::XUL::OverlayCopy elements(copy);
    const size_t existing = target->getNumChildren();
    for (size_t i = 0; i < existing; ++i) {
        Qvist::SmartPtr<INode> child = target->getChild(i);
        if (!child->containsAttr("id"))
            continue;
        if (Qvist::SmartPtr<INode> found = elements.take(child->getAttr("id").toString()))
            mergeNode(child, found);
    }
    for (Qvist::SmartPtr<INode>& rest : elements.rest())
        target->addChild(rest);
}

} // namespace

namespace Qvist::Services {

XULDocLoader::XULDocLoader(RawPtr<XUL::GUI> owner) : gui(owner), toolkit(owner->getToolkit()) {}

XULDocLoader::~XULDocLoader() = default;

SmartPtr<XUL::RadioGroup> XULDocLoader::getRadioGroup() const {
    return radioGroup;
}

SmartPtr<XUL::Toolkit> XULDocLoader::getToolkit() const {
    return toolkit;
}

SmartPtr<Dom::INode> XULDocLoader::getMainPart() const {
    return mainPart;
}

void XULDocLoader::addDocumentPart(SmartPtr<BackingStore> part) {
    XULDocParser parser(this);
    const bool wellFormed = parser.parse(part, -1);
    SmartPtr<INode> root = parser.detachRoot();
    parser.rethrowFailure();
    if (!wellFormed)
        throw XULDocLoaderError("Document part is not well-formed XML");
    if (!root)
        throw XULDocLoaderError("Document part has no root element");
    const bool overlay = root->getName() == "overlay";
    if (mainPart) {
        if (!overlay)
            throw XULDocLoaderError("Document already has a main part, only overlays may be added");
        mergeInOverlay(root);
    } else {
        if (overlay)
            throw XULDocLoaderError("Document has no main part, overlays cannot be added");
        mainPart = root;
    }
}

void XULDocLoader::mergeInOverlay(SmartPtr<INode> overlayRoot) {
    const std::string id = overlayRoot->getAttr("id").toString();
    // The overlay's tree is the loader's own from its parse: merged as it is, without a copy.
    if (SmartPtr<INode> target = findInTree(mainPart, id))
        mergeNode(target, overlayRoot);
}

SmartPtr<XUL::Visible> XULDocLoader::build() {
    if (!mainPart)
        return SmartPtr<XUL::Visible>();
    SmartPtr<XUL::Visible> root = toolkit->getElementBuilder().build(SmartPtr<XULDocLoader>(this), mainPart);
    for (const auto& [widget, id] : tabAfters)
        if (SmartPtr<XUL::Visible> before = gui->findComponent(id))
            widget->setTabAfter(before.get());
    updateContexts();
    return root;
}

void XULDocLoader::updateContexts() {
    for (const auto& [widget, id] : contexts)
        if (SmartPtr<XUL::Visible> menu = gui->findComponent(id))
            widget->setPopupMenu(menu.get());
}

void XULDocLoader::addDTD(const std::string& url) {
    if (loadedDTDs_.count(url))
        return;
    toolkit->getLocalise().load(toolkit->getURLResolver().resolve(url));
    loadedDTDs_.insert(url);
}

void XULDocLoader::addId(const std::wstring& id, RawPtr<XUL::Visible> widget) {
    gui->addId(id, widget);
}

void XULDocLoader::addTabAfter(SmartPtr<XUL::Visible> widget, const std::string& id) {
    tabAfters.emplace(widget, widen(id));
}

void XULDocLoader::addContext(SmartPtr<XUL::Visible> widget, const std::string& id) {
    contexts.emplace(widget, widen(id));
}

void XULDocLoader::setRadioGroup(SmartPtr<XUL::RadioGroup> group) {
    if (group) {
        if (SmartPtr<XUL::RadioGroupV2> nested = group)
            nested->setOuterGroup(SmartPtr<XUL::RadioGroupV2>(radioGroup));
        radioGroup = group;
    } else if (SmartPtr<XUL::RadioGroupV2> current = radioGroup) {
        radioGroup = current->takeOuterGroup();
    } else {
        radioGroup = SmartPtr<XUL::RadioGroup>();
    }
}

} // namespace Qvist::Services
