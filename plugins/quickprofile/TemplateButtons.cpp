// The template buttons of the three places they are shown: built from a profile entry of the
// profile list, refreshed in place on the tab and in the editor, and given a picture composed
// from the profile's preview layers.
#include "OneTouchPlugin.h"

#include "core/TextConv.h"
#include "dom/Node.h"
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "ui/components/base/Container.h"
#include "ui/components/layout/Grid.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Qvist {
namespace {

// The preview layers, in drawing order: the first is drawn first.
const char* const kPictureLayers[] = {
    "preview_img_FCBooklet", "preview_img_ISDoc",     "preview_img_ILDoc",     "preview_img_IS",
    "preview_img_IL",        "preview_img_PaperMain", "preview_img_TabPaper",  "preview_img_DrawBorders",
    "preview_img_OVL",       "preview_img_WTM",       "preview_img_FCMain",    "preview_img_FCSub",
    "preview_img_Folding",   "preview_img_Staple",    "preview_img_HolePunch", "preview_img_BC",
    "preview_img_HSP"};

// The model families that print in black and white only.
const char* const kMonochromeFamilies[] = {"EX-ISTREL", "Hollet", "Galwyn", "EX-KELVARN", "Brevan", "Ferrow"};

const wchar_t* const kDefaultPicture = L"chrome://base/content/bitmaps/red.bmp";
const wchar_t* const kBitmapFolder = L"chrome://base/content/bitmaps/";
// Transparent in the layers: pure red in the pictures' byte order (blue, green, red).
const char kKeyColour[] = {'\x00', '\x00', '\xFF'};

// The profile list file writes an empty value as one space.
std::string storedValue(const Dom::INode& node, const char* name) {
    std::string value = attributeOr(node, name);
    return value == " " ? std::string() : value;
}

bool isMonochromeFamily(const std::string& family) {
    return std::find(std::begin(kMonochromeFamilies), std::end(kMonochromeFamilies), family) !=
           std::end(kMonochromeFamilies);
}

} // namespace

SmartPtr<XUL::Button> OneTouchPlugin::makeTemplateButton(const std::string& key, SmartPtr<Dom::INode> entry,
                                                         TemplateKind kind) {
    ProfileUtils profiles(uiHost());
    if (gui)
        if (SmartPtr<XUL::Visible> edit = gui->findComponent(L"but_TmpltEdt")) {
            SmartPtr<XUL::DefaultListData> list = profiles.getListData();
            edit->setEnabled(list && list->size() >= 2);
        }

    SmartPtr<XUL::Button> button;
    if (kind == TemplateKind::Tab && tabButtonsByKey.count(key))
        button = tabButtonsByKey[key];
    else if (kind == TemplateKind::Editor && editorButtonsByKey.count(key))
        button = editorButtonsByKey[key];
    const bool isNew = !button;
    if (isNew) {
        button = SmartPtr<XUL::Button>(new XUL::Button(getHost().getToolkit()));
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        button->setFlex(1.0f);
    }

    if (!entry)
        entry = SmartPtr<Dom::INode>(new Dom::Node("Item"));
    const std::string id = attributeOr(*entry, "id");
    const std::string file = storedValue(*entry, "value");
    const std::wstring label = id == "None" ? std::wstring() : widen(profileLabel(*entry));

    setTemplatePicture(button, entry);
    button->setLabel(label);

    switch (kind) {
    case TemplateKind::Editor:
        if (isNew) {
            button->onClick.connect(this, &OneTouchPlugin::onEditorTemplateButtonClicked);
            editorButtonsByKey[key] = button;
        }
        button->setEnabled(true);
        break;
    case TemplateKind::Tab:
        if (isNew)
            tabButtonsByKey[key] = button;
        applyTabRule(*button, isNew, label);
        break;
    case TemplateKind::PrintDialog:
        if (!label.empty())
            button->onClick.connect(this, &OneTouchPlugin::onPrintTemplateButtonClicked);
        button->setEnabled(!label.empty());
        break;
    }

    getHost().getConfig()["TEMPLATE_PROFILES"][key]["XMLFILE"] = file;
    SmartPtr<XUL::GUI> owner = kind == TemplateKind::Editor ? editorGui : gui;
    if (owner)
        owner->addId(widen(key), button.get());
    button->setId(widen(key));
    button->setPreferredSize(kButtonWidth, kButtonHeight);
    return button;
}

void OneTouchPlugin::applyTabRule(XUL::Button& button, bool isNew, const std::wstring& label) {
    const bool controlPanel = isControlPanelTab();
    if (isNew) {
        if (!(controlPanel && label.empty()))
            button.onClick.connect(this, &OneTouchPlugin::onTemplateButtonClicked);
        // Once per button: a refresh must not pile up handlers.
        button.shown.connect(this, &OneTouchPlugin::onTabButtonShown);
    }
    const bool pdc = settingIs(getHost().getConfig()["UIMode"], "PDC");
    button.setEnabled(!(controlPanel || label.empty() || pdc));
}

SmartPtr<XUL::Button> OneTouchPlugin::makeEmptyTemplateButton(const std::string& key, TemplateKind kind) {
    SmartPtr<XUL::Button> button = makeTemplateButton(key, ProfileUtils(uiHost()).getProfile(L"None"), kind);
    button->setEnabled(false);
    return button;
}

void OneTouchPlugin::fillTemplateButtons(SmartPtr<XUL::Visible> target, TemplateKind kind) {
    SmartPtr<XUL::Container> container(dynamic_cast<XUL::Container*>(target.get()));
    if (!container)
        return;
    container->setLayout(SmartPtr<XUL::Layout>(new XUL::Grid(3, 0, 0)));
    // A refresh lays the buttons out again in key order; one no longer assigned goes.
    const std::vector<SmartPtr<XUL::Visible>> before = container->getChildren();
    for (const SmartPtr<XUL::Visible>& child : before)
        container->removeChild(child);

    SmartPtr<Dom::INode> list = ProfileUtils(uiHost()).loadProfileList();
    const size_t entries = list ? list->getNumChildren() : 0;
    if (entries > 0) {
        // Building a button reads the list file again, which sets the assignments anew.
        std::vector<std::pair<std::string, std::string>> assignments;
        for (const auto& [key, assigned] : getHost().getConfig()["TEMPLATE_PROFILES"])
            assignments.emplace_back(key, settingText(assigned));
        for (const auto& [key, id] : assignments) {
            for (size_t i = 0; i < entries; ++i) {
                SmartPtr<Dom::INode> entry = list->getChild(i);
                if (attributeOr(*entry, "id") == id) {
                    container->addChild(makeTemplateButton(key, entry, kind));
                    break;
                }
                if (id == "None") {
                    container->addChild(makeEmptyTemplateButton(key, kind));
                    break;
                }
            }
        }
    }
    for (const SmartPtr<XUL::Visible>& child : before)
        if (!child->getParent() && child->isRealised())
            child->setVisible(false);
    container->setFlex(1.0f);
    container->revalidate();
}

SmartPtr<Image> OneTouchPlugin::decodedPicture(SmartPtr<Image> picture) {
    if (!picture)
        return picture;
    auto& kept = decodedPictures_[picture.get()];
    if (!kept.first) {
        kept.first = picture;
        kept.second = picture->getRawImage();
    }
    return kept.second;
}

void OneTouchPlugin::setTemplatePicture(SmartPtr<XUL::Button> button, SmartPtr<Dom::INode> entry) {
    SmartPtr<XUL::Toolkit> toolkit = getHost().getToolkit();
    const bool monochrome = isMonochromeFamily(settingText(uiHost().model()->getValue("ModelSelection")));
    SmartPtr<Image> fallback = toolkit->loadImage(kDefaultPicture);
    std::map<std::string, SmartPtr<Image>> layers;
    for (const char* layer : kPictureLayers)
        layers[layer] = fallback;

    const size_t children = entry ? entry->getNumChildren() : 0;
    for (size_t i = 0; i < children; ++i) {
        SmartPtr<Dom::INode> child = entry->getChild(i);
        const std::string layer = attributeOr(*child, "id");
        if (layer.size() < 11 || layer.find("preview_img") == std::string::npos ||
            !child->containsAttr("value"))
            continue;
        std::wstring bitmap = widen(attributeOr(*child, "value"));
        if (bitmap.empty())
            continue;
        if (monochrome && monoPictureNames.exists(bitmap))
            bitmap = settingTextW(monoPictureNames[bitmap]);
        if (bitmap.find(L"chrome:") == std::wstring::npos)
            bitmap = kBitmapFolder + bitmap;
        layers[layer] = toolkit->loadImage(bitmap);
    }

    std::vector<SmartPtr<Image>> drawn;
    for (const char* name : kPictureLayers) {
        SmartPtr<Image> layer = layers[name];
        if (layer && layer != fallback)
            drawn.push_back(decodedPicture(layer));
    }
    SmartPtr<Image> picture = drawn.empty() ? fallback
                                            : SmartPtr<Image>(composePictures(decodedPicture(fallback), drawn,
                                                                              kKeyColour, sizeof kKeyColour));

    button->DisabledButtonImageColor(true);
    button->setImage(picture);
    button->setPreferredSize(kButtonWidth, kButtonHeight);
    button->doLayout();
}

} // namespace Qvist
