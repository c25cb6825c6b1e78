// A plug-in library whose plug-in adds one driver tab page with a combo box per feature: the
// manifest property "features" names them (separated by spaces), "label" gives the page's label,
// and the page's id is the plug-in's name. Each box has the feature's name as id and its options
// as item ids, so choosing an item changes the feature through the combo-box handler of the
// plug-in base, and the box follows the feature's value in the model. A print-time pop-up
// ("UIMode" "PrePrint") has no tab panel, so the plug-in adds nothing there.
//
// A plug-in whose manifest property "popup" holds "Name=Value" pairs (separated by spaces) asks
// for a print-time pop-up, which sets those model settings on the pop-up's thread, as a user's
// answers in a print-time dialog would.
//
// A plug-in whose manifest property "leftbox" gives an element id shows the driver's common left box
// (chrome://base/content/leftbox.xul) under that id at the left of its page, and binds the settings
// preview it holds to the model.
//
// A plug-in whose manifest property "schema" names a schema fragment (a chrome:// address,
// usually into its own package) is also a print-ticket plug-in: the fragment, read once, says
// which ticket elements stand for its features.
#include "core/BackingStore.h"
#include "core/TextConv.h"
#include "model/DrvUIPlugin.h"
#include "model/UIHost.h"
#include "previews/BitmapPreview.h"
#include "properties/SettingText.h"
#include "services/XMLWriter.h"
#include "ticket/PTPlugin.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListAttributes.h"
#include "ui/xul/GUI.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using Services::XMLWriter;

class FeatureTabsPlugin : public DrvUIPlugin {
public:
    FeatureTabsPlugin(Host& host, PropertyManager& settings, const std::string& name,
                      SmartPtr<Services::Library> package)
        : DrvUIPlugin(host, name, settings, std::move(package)) {
        std::istringstream names(settingText(getSettings()["features"]));
        for (std::string feature; names >> feature;)
            features_.push_back(feature);
    }

    void create() override {}
    void initialise() override {}

    bool rootlessActivation() override { return !settingText(getSettings()["popup"]).empty(); }

    void configureUI(SmartPtr<XUL::GUI> gui) override {
        const PropertyManager& config = getHost().getConfig();
        if (settingIs(config["UIMode"], "PrePrint")) {
            answerPopup();
            return;
        }
        const std::string page = pageDocument();
        SmartPtr<BackingStore> part(new BackingStore(0, nullptr));
        part->write(page.data(), page.size());
        part->seekStart(0);
        gui->addDocumentPart(part);
        gui->built.connect(this, &FeatureTabsPlugin::connectBoxes);
    }

private:
    UIHost& host() { return dynamic_cast<UIHost&>(getHost()); }

    void answerPopup() {
        std::istringstream pairs(settingText(getSettings()["popup"]));
        PropertyManager& model = host().model()->toPropManager();
        for (std::string pair; pairs >> pair;) {
            const size_t equals = pair.find('=');
            if (equals != std::string::npos)
                model[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
    }

    std::string leftBox() { return settingText(getSettings()["leftbox"]); }

    // An overlay of the root tab panel "tabs" holding this plug-in's page: the left box, when it
    // has one, beside a column of the boxes.
    std::string pageDocument() {
        const std::string box = XMLWriter::makeStringValid(leftBox());
        std::string text = "<overlay id=\"tabs\"><tabpage id=\"" + XMLWriter::makeStringValid(getName()) +
                           "\" label=\"" + XMLWriter::makeStringValid(settingText(getSettings()["label"])) +
                           "\" orient=\"" + (box.empty() ? "vertical" : "horizontal") + "\" gap=\"8\">";
        if (!box.empty())
            text += "<documentref id=\"" + box + "\" href=\"chrome://base/content/leftbox.xul\"/><vbox>";
        for (const std::string& feature : features_) {
            const std::string name = XMLWriter::makeStringValid(feature);
            text += "<hbox><label value=\"" + name + "\"/><menulist id=\"" + name + "\">";
            for (const std::string& option : host().engine()->getOptions(feature)) {
                const std::string value = XMLWriter::makeStringValid(option);
                text += "<menuitem value=\"" + value + "\" label=\"" + value + "\"/>";
            }
            text += "</menulist></hbox>";
        }
        return text + (box.empty() ? "" : "</vbox>") + "</tabpage></overlay>";
    }

    // Each run builds a new GUI; the model's signals are joined once.
    void connectBoxes(SmartPtr<XUL::GUI> gui) {
        gui_ = gui;
        if (!leftBox().empty()) {
            preview_ = std::make_unique<BitmapPreview>();
            preview_->setup(host(), gui, leftBox());
        }
        for (const std::string& feature : features_) {
            if (SmartPtr<XUL::ComboBox> box = gui->findComponent(widen(feature)))
                box->onSelect.connect(static_cast<DrvUIPlugin*>(this), &DrvUIPlugin::userChangedComboBox);
            if (!modelJoined_)
                host().model()->onSelectionChange(feature).connect(this, &FeatureTabsPlugin::showValue);
        }
        modelJoined_ = true;
    }

    // The box of the feature selects the item of its new value; a value it does not offer (one the
    // DEVMODE brought, say) leaves it as it was.
    void showValue(ModelSelectionChange& change) {
        SmartPtr<XUL::ComboBox> box = gui_ ? gui_->findComponent(widen(change.feature)) : nullptr;
        if (!box)
            return;
        const std::wstring value = settingTextW(change.newValue);
        if (XUL::ListAttributes::find(*box->getData(), value))
            box->setAttribute(L"selectedItem", value);
    }

    std::vector<std::string> features_;
    SmartPtr<XUL::GUI> gui_;
    // The preview of the GUI last built; a new GUI gets a new one.
    std::unique_ptr<BitmapPreview> preview_;
    bool modelJoined_ = false;
};

class TicketTabsPlugin : public FeatureTabsPlugin, public PTPlugin {
public:
    TicketTabsPlugin(Host& host, PropertyManager& settings, const std::string& name,
                     SmartPtr<Services::Library> package)
        : FeatureTabsPlugin(host, settings, name, std::move(package)), PTPlugin(host) {}

    SmartPtr<Dom::INode> getSchema() override {
        if (!schema_)
            schema_ = getSchemaFromURL(settingTextW(getSettings()["schema"]));
        return schema_;
    }
    SmartPtr<Dom::INode> convertPMtoPT(Property& settings, PTLevel level) override {
        return ticketFromSchema(settings, level);
    }
    void convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) override {
        readPropertiesFromSchema(ticket, settings);
    }

private:
    SmartPtr<Dom::INode> schema_;
};

} // namespace

extern "C" IPlugin* createPlugin(Host& host, PropertyManager settings, const std::string& name,
                                 const std::string&, SmartPtr<Services::Library> package) {
    if (settingText(settings["schema"]).empty())
        return new FeatureTabsPlugin(host, settings, name, package);
    return new TicketTabsPlugin(host, settings, name, package);
}
