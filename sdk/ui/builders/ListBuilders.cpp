#include "ui/builders/ListBuilders.h"

#include "core/TextConv.h"
#include "ui/builders/GenericAttributes.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/lists/RichList.h"

#include <functional>
#include <utility>
#include <vector>

namespace Qvist::XUL {

using namespace ElementAttributes;

namespace {

// Runs `each` on the element's children named `name`, in document order.
void forChildren(const Dom::INode& node, const std::string& name,
                 const std::function<void(const Dom::INode&)>& each) {
    for (size_t i = 0; i < node.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = node.getChild(i);
        if (isElement(*child) && child->getName() == name)
            each(*child);
    }
}

// The picture of a list item: "src", or "image" when "src" is absent; null for an empty path.
SmartPtr<Image> itemImage(const ElementLoader& loader, const Dom::INode& item) {
    const std::wstring path = wideText(item, item.containsAttr("src") ? "src" : "image");
    return path.empty() ? nullptr : loader->getToolkit()->loadImage(path);
}

// The mask colour ("colormask") and the hidden flag of a combo box or list box entry.
void markItem(const Dom::INode& entry, DefaultListItem& item) {
    if (entry.containsAttr("colormask"))
        item.setMask(entry.getAttr("colormask").toColour());
    if (entry.containsAttr("hidden"))
        item.setHidden(isTrue(entry, "hidden"));
}

const std::pair<const char*, ListView::ListViewStyle> kStyles[] = {{"report", ListView::Report},
                                                                   {"icon", ListView::Icon},
                                                                   {"list", ListView::List},
                                                                   {"tile", ListView::Tile}};

// One list-view row from the cells of a "row" element.
DefaultListViewItem rowOf(const ElementLoader& loader, const Dom::INode& row) {
    std::wstring id;
    SmartPtr<Image> icon;
    std::vector<std::wstring> texts;
    for (size_t i = 0; i < row.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> cell = row.getChild(i);
        if (!isElement(*cell))
            continue;
        if (id.empty() && cell->containsAttr("id"))
            id = wideText(*cell, "id");
        if (!icon && cell->containsAttr("icon"))
            icon = loader->getToolkit()->loadImage(wideText(*cell, "icon"));
        texts.push_back(wideText(*cell, "label"));
    }
    return DefaultListViewItem(id, icon, texts);
}

} // namespace

SmartPtr<Visible> buildMenuList(ElementLoader loader, Element node) {
    SmartPtr<DefaultListData> data(new DefaultListData());
    forChildren(*node, "menuitem", [&](const Dom::INode& entry) {
        DefaultListItem item;
        if (entry.containsAttr("label"))
            item.setLabel(wideText(entry, "label"));
        if (entry.containsAttr("value"))
            item.setId(wideText(entry, "value"));
        if (entry.containsAttr("image"))
            item.setImage(loader->getToolkit()->loadImage(wideText(entry, "image")));
        markItem(entry, item);
        data->push_back(item);
    });
    SmartPtr<ComboBox> box(new ComboBox(loader->getToolkit(), data));
    int32_t selected = 0;
    if (node->containsAttr("selectedIndex") &&
        readNumbers(*node, {{"selectedIndex", wholeInto(selected)}}, "invalid selectedIndex in xul doc\n"))
        box->getData()->setSelectedIndex(static_cast<uint64_t>(static_cast<int64_t>(selected)));
    setGenericAttributes(loader, box, node);
    return box;
}

SmartPtr<Visible> buildListBox(ElementLoader loader, Element node) {
    SmartPtr<DefaultListData> data(new DefaultListData());
    forChildren(*node, "listitem", [&](const Dom::INode& entry) {
        DefaultListItem item;
        if (entry.containsAttr("id"))
            item.setId(wideText(entry, "id"));
        if (SmartPtr<Image> image = itemImage(loader, entry))
            item.setImage(image);
        if (entry.containsAttr("label"))
            item.setLabel(wideText(entry, "label"));
        markItem(entry, item);
        data->push_back(item);
    });
    SmartPtr<ListBoxV2> box(new ListBoxV2(loader->getToolkit(), data));
    setGenericAttributes(loader, box, node);
    if (node->containsAttr("orient"))
        box->setOrientation(node->getAttr("orient").toString() == "vertical" ? Orientation::Vertical
                                                                             : Orientation::Horizontal);
    if (isTrue(*node, "tooltip"))
        box->createTooltip(true);
    return box;
}

SmartPtr<Visible> buildRichList(ElementLoader loader, Element node) {
    SmartPtr<DefaultListData> data(new DefaultListData());
    forChildren(*node, "richlistitem", [&](const Dom::INode& entry) {
        DefaultListItem item(wideText(entry, "label"), itemImage(loader, entry), wideText(entry, "id"));
        if (entry.containsAttr("mask"))
            item.setMask(entry.getAttr("mask").toColour());
        data->push_back(item);
    });
    SmartPtr<RichList> list(new RichList(loader->getToolkit(), data));
    setGenericAttributes(loader, list, node);
    return list;
}

SmartPtr<Visible> buildListView(ElementLoader loader, Element node) {
    SmartPtr<ListView> view(new ListView(loader->getToolkit()));
    setGenericAttributes(loader, view, node);
    if (node->containsAttr("style"))
        for (const auto& [keyword, style] : kStyles)
            if (node->getAttr("style").toString() == keyword)
                view->setStyle(style);
    SmartPtr<DefaultListViewData> data(new DefaultListViewData());
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = node->getChild(i);
        if (!isElement(*child))
            continue;
        if (child->getName() == "listhead")
            forChildren(*child, "listheader", [&](const Dom::INode& header) {
                data->addColumn(widen(header.getAttr("label").toString()));
            });
        else if (child->getName() == "rows")
            forChildren(*child, "row", [&](const Dom::INode& row) { data->push_back(rowOf(loader, row)); });
    }
    view->setData(data);
    return view;
}

SmartPtr<Visible> buildMenuPopup(ElementLoader loader, Element node) {
    std::vector<std::pair<std::wstring, std::wstring>> entries;
    forChildren(*node, "menuitem", [&](const Dom::INode& entry) {
        entries.emplace_back(wideText(entry, "value"), wideText(entry, "label"));
    });
    SmartPtr<PopupMenu> menu(new PopupMenu(loader->getToolkit(), entries));
    setGenericAttributes(loader, menu, node);
    return menu;
}

} // namespace Qvist::XUL
