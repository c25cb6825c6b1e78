// Turns the parts of one user-interface document (a main part, then overlays merged into it by
// element id) into one element tree, and builds the widget tree from it through the element
// builder registry, whose builders call back here to register ids, tab orders, context menus and
// the radio group being filled.
#pragma once
#include "core/Exceptions.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/Forward.h"

#include <map>
#include <set>
#include <string>

namespace Qvist {
class BackingStore;
}

namespace Qvist::XUL {
class GUI;
class RadioGroup;
} // namespace Qvist::XUL

namespace Qvist::Services {

QV_DECLARE_EXCEPTION(XULDocLoaderError, "XULDocLoaderError");

class XULDocLoader : public RefCount {
public:
    explicit XULDocLoader(RawPtr<XUL::GUI> gui);
    ~XULDocLoader() override;

    // Parses one part and files it: the first as the main part, every later one (an "overlay")
    // merged into it. A part that is not well-formed, declares a document type, has no root
    // element or comes in the wrong place throws XULDocLoaderError and is not filed (DTDs its
    // instructions loaded stay loaded).
    void addDocumentPart(SmartPtr<BackingStore> part);
    // The widget tree of the merged document, with tab orders and context menus resolved; null
    // without a main part.
    SmartPtr<XUL::Visible> build();
    // Loads the entities of the DTD at `url` into the toolkit's localisation table, once per
    // document: a DTD its parts name again is not read again (thousands of instructions naming
    // one large DTD would otherwise parse it thousands of times).
    void addDTD(const std::string& url);

    void addId(const std::wstring& id, RawPtr<XUL::Visible> widget);
    // The first registration of a widget stays.
    void addTabAfter(SmartPtr<XUL::Visible> widget, const std::string& id);
    void addContext(SmartPtr<XUL::Visible> widget, const std::string& id);
    // A version-2 group opened inside another one remembers it; null closes the current group
    // and restores the one it was opened in.
    void setRadioGroup(SmartPtr<XUL::RadioGroup> group);
    SmartPtr<XUL::RadioGroup> getRadioGroup() const;
    SmartPtr<XUL::Toolkit> getToolkit() const;
    // The merged element tree (null before the main part).
    SmartPtr<Dom::INode> getMainPart() const;

private:
    void mergeInOverlay(SmartPtr<Dom::INode> overlayRoot);
    void updateContexts();

    RawPtr<XUL::GUI> gui;
    SmartPtr<XUL::Toolkit> toolkit;
    SmartPtr<Dom::INode> mainPart;
    SmartPtr<XUL::RadioGroup> radioGroup;
    std::map<SmartPtr<XUL::Visible>, std::wstring> tabAfters;
    std::map<SmartPtr<XUL::Visible>, std::wstring> contexts;
    std::set<std::string> loadedDTDs_;
};

} // namespace Qvist::Services
