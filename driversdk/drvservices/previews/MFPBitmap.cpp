#include "previews/MFPBitmap.h"

#include "core/TextConv.h"
#include "model/DevicePictureModels.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/NumberText.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "services/logger/Logger.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/Peer.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/xul/GUI.h"

#include <algorithm>
#include <array>
#include <optional>

namespace Qvist {

namespace {

const char* const kTableAddress = "chrome://base/content/mfpbitmap.xml";
const wchar_t* const kBitmapFolder = L"chrome://base/content/bitmaps/";
const wchar_t* const kPlaceholder = L"red.bmp";

struct DrawerSlot {
    const char* size;
    const char* type;
    const char* attribute;
    const char* source;
};
const std::array<DrawerSlot, 5> kSlots{{
    {"Drawer1_PaperSize", "Drawer1_PaperType", "Drawer1_Attribute", "Drawer1"},
    {"Drawer2_PaperSize", "Drawer2_PaperType", "Drawer2_Attribute", "Drawer2"},
    {"Drawer3_PaperSize", "Drawer3_PaperType", "Drawer3_Attribute", "Drawer3"},
    {"Drawer4_PaperSize", "Drawer4_PaperType", "Drawer4_Attribute", "Drawer4"},
    {"LCF_PaperSize", "LCF_PaperType", "LCF_Attribute", "LCF"},
}};

std::wstring textOf(const Property& node) {
    return node.propertyType() == PropertyValue::Empty ? L"0" : settingTextW(node);
}

bool truthOf(const Property& node) {
    const std::string text = node.propertyType() == PropertyValue::Empty ? "0" : settingText(node);
    return destringify<bool>(text);
}

} // namespace

// What a queued redraw holds: the relay (kept alive by the queue) and the stack to redraw.
struct RelayArg {
    SmartPtr<RefCount> relay;
    SmartPtr<XUL::Visible> sender;
};

class MFPBitmap::Relay : public RefCount, public SignalTarget {
public:
    explicit Relay(MFPBitmap* owner) : owner_(owner) { signal.connect(this, &Relay::forward); }
    void cut() { owner_ = nullptr; }

    Signal<RelayArg> signal;

private:
    void forward(RelayArg arg) {
        if (owner_ && arg.sender)
            owner_->validateSignal.emit(EventArg<XUL::Visible>(arg.sender));
    }
    MFPBitmap* owner_;
};

MFPBitmap::MFPBitmap() : relay_(new Relay(this)) {}

MFPBitmap::~MFPBitmap() {
    // Redraws still queued find the relay cut and run nothing.
    relay_->cut();
    stack = nullptr;
    gui = nullptr;
    model = nullptr;
}

std::string MFPBitmap::value(const std::string& feature) const {
    return model ? settingText(model->getValue(feature)) : std::string();
}

void MFPBitmap::connect(const char* feature, Handler handler) {
    model->onSelectionChange(feature).connect(this, handler);
    connected_.push_back(feature);
}

void MFPBitmap::loadTable() {
    SmartPtr<BackingStore> store;
    try {
        store = host->getToolkit()->getURLResolver().resolve(std::string(kTableAddress));
    } catch (const Exception&) {
        store = nullptr;
    }
    // A table that cannot be had leaves the picture empty: placeholders and empty labels.
    if (!store || !pictureTable.load(store))
        Services::Logger::getInstance()->printf(Services::Logger::kWarning,
                                                "MFPBitmap: the device-picture table %s cannot be loaded\n",
                                                kTableAddress);
}

void MFPBitmap::setup(UIHost& owner, SmartPtr<XUL::GUI> tabGui) {
    host = &owner;
    model = owner.model();
    gui = tabGui;
    if (!model || !gui)
        return;
    stack = gui->findComponent(L"mfp_bitmap_stack");
    loadTable();
    const struct {
        Handler handler;
        std::vector<const char*> features;
    } connections[] = {
        {&MFPBitmap::updateMFP,
         {"ModelSelection", "ModelNumber", "FinisherModel", "HolePunchUnit", "Drawers", "ExternalLCF"}},
        {&MFPBitmap::updateFinisher,
         {"ModelSelection", "EX-VQAge", "EX-KELVARNAge", "MervaleModel", "EX-ISTRELModel", "FinisherModel",
          "HolePunchUnit", "InserterUnit"}},
        {&MFPBitmap::updateDrawers, {"ModelNumber", "Drawers"}},
        {&MFPBitmap::updateRegions,
         {"ModelSelection", "Drawers", "FinisherModel", "HolePunchUnit", "InserterUnit"}},
        {&MFPBitmap::updateELCF,
         {"ModelSelection", "ExternalLCF", "EX-VQAge", "EX-KELVARNAge", "MervaleModel", "EX-ISTRELModel"}},
        {&MFPBitmap::updateDrawerPaperType,
         {"Drawer1_PaperType", "Drawer2_PaperType", "Drawer3_PaperType", "Drawer4_PaperType",
          "LCF_PaperType"}},
        {&MFPBitmap::updateDrawerPaperSize,
         {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize", "Drawer4_PaperSize",
          "LCF_PaperSize"}},
        {&MFPBitmap::updateCustomSizeMarks, {"ModelNumber", "Drawers"}},
        {&MFPBitmap::updateCustomDrawerPaperSize,
         {"CustomDrawer1_PaperSize", "CustomDrawer2_PaperSize", "CustomDrawer3_PaperSize",
          "CustomDrawer4_PaperSize"}},
        {&MFPBitmap::updateELCFPaperType, {"ExternalLCF_PaperType"}},
        {&MFPBitmap::updateELCFPaperSize, {"ExternalLCF_PaperSize"}},
        {&MFPBitmap::updateAttributeImage,
         {"Drawer1_Attribute", "Drawer2_Attribute", "Drawer3_Attribute", "Drawer4_Attribute"}},
    };
    for (const auto& c : connections)
        for (const char* feature : c.features)
            connect(feature, c.handler);
    // The regions read whether an external LCF is fitted: fitting one alone makes it clickable.
    connect("ExternalLCF", &MFPBitmap::updateRegions);
    const PropertyManager& config = host->getConfig();
    if (settingText(config["UIMode"]) == "DocProp") {
        connect("Destination", &MFPBitmap::updateDestination);
        connect("PaperSource", &MFPBitmap::updatePaperSource);
        if (SmartPtr<XUL::Visible> clicks = gui->findComponent(L"basic_mfp_bitmap_region"))
            clicks->mouseDown.connect(this, &MFPBitmap::regionClicked);
        pictureTable["Universal"] = PropertyValue(std::string());
        showLomarisLabels();
    }
    validateSignal.connect(this, &MFPBitmap::doValidate);
}

void MFPBitmap::showLomarisLabels() {
    const std::string family = value("ModelSelection"), drawers = value("Drawers");
    const wchar_t* shown = L"basic_spc_LCF_PaperSize";
    if (family == "Lomaris" && drawers == "Drawer1_LCF")
        shown = L"basic_spc_LCF_PaperSize_LomarisLCF1";
    else if (family == "Lomaris" && drawers == "Drawer1_2_LCF")
        shown = L"basic_spc_LCF_PaperSize_LomarisLCF2";
    for (const wchar_t* id : {L"basic_spc_LCF_PaperSize", L"basic_spc_LCF_PaperSize_LomarisLCF1",
                              L"basic_spc_LCF_PaperSize_LomarisLCF2"})
        if (SmartPtr<XUL::Visible> label = gui->findComponent(id)) {
            if (std::wstring(id) == shown)
                label->show();
            else
                label->hide();
        }
}

const Property& MFPBitmap::lookup(const std::vector<std::string>& keys) const {
    const Property* node = &pictureTable;
    for (const std::string& key : keys)
        if (!key.empty() && node->exists(key))
            node = &(*node)[key];
    return *node;
}

void MFPBitmap::setImage(const std::wstring& id, const std::wstring& file) {
    SmartPtr<XUL::StaticImage> image(gui ? gui->findComponent(id) : SmartPtr<XUL::Visible>());
    if (!image)
        return;
    const std::wstring path =
        kBitmapFolder + (file.empty() || file == L"0" ? std::wstring(kPlaceholder) : file);
    SmartPtr<Image> loaded = host->getToolkit()->loadImage(path);
    if (!loaded)
        return;
    image->setImage(loaded);
    image->invalidate();
    delayValidate();
}

void MFPBitmap::delayValidate() {
    if (!stack || !stack->isRealised())
        return;
    stack->getPeer()->postEvent(relay_->signal, RelayArg{SmartPtr<RefCount>(relay_.get()), stack});
}

void MFPBitmap::doValidate(EventArg<XUL::Visible> arg) {
    arg.getSender().validate();
    arg.getSender().forceWindowRedraw();
}

std::wstring MFPBitmap::abbrPaperName(const std::string& family, const std::string& paperSize) {
    if (paperSize == "undef")
        return textOf(lookup({"AbbrPaperName", "undef", "ShipmentCulture", value("ShipmentCulture")}));
    if (paperSize == "Statement" && family == "Lomaris")
        return textOf(lookup({"AbbrPaperName", "Statement", "Lomaris"}));
    return textOf(lookup({"AbbrPaperName", paperSize}));
}

void MFPBitmap::updateMFP(ModelSelectionChange&) {
    const std::string family = value("ModelSelection");
    const Colour text = value("CvNModel") == "True" ? Colour(255, 255, 255) : Colour(0, 0, 0);
    std::string variantKey, modelNumber;
    if (family == "EX-ISTREL" && value("EX-ISTRELModel") == "ECO") {
        variantKey = "LOW";
        modelNumber = value("ModelNumber");
    } else if (family == "Mervale" && (value("MervaleModel") == "HIGH2" || value("MervaleModel") == "LOW2")) {
        variantKey = value("MervaleModel");
    }
    setImage(L"img_MFP", textOf(lookup({family, variantKey, modelNumber})));
    auto labelOf = [&](const std::string& feature) {
        return SmartPtr<XUL::Label>(gui->findComponent(L"lbl_" + widen(feature)));
    };
    if (family == "Universal") {
        for (const DrawerSlot& slot : kSlots) {
            SmartPtr<XUL::Label> label = labelOf(slot.size);
            if (!label)
                return;
            label->setLabel(L"");
            label->invalidate();
            setImage(L"img_" + widen(slot.type), kPlaceholder);
        }
        SmartPtr<XUL::Label> external = labelOf("ExternalLCF_PaperSize");
        if (!external)
            return;
        external->setLabel(L"");
        external->invalidate();
        setImage(L"img_ExternalLCF_PaperType", kPlaceholder);
        delayValidate();
        return;
    }
    if (value("XMLCustomisation") != "true" && value("DrawersInitFlag") == "False") {
        // The drawers' paper sizes are set once, to the shipment's own size.
        const std::string size = value("ShipmentCulture") == "USA" ? "Letter" : "A4";
        SmartPtr<State::Transition> defaults(new State::Transition);
        for (const char* feature : {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                    "Drawer4_PaperSize", "LCF_PaperSize", "ExternalLCF_PaperSize"})
            defaults->addValueTransition(feature, PropertyValue(size));
        defaults->addValueTransition("DrawersInitFlag", PropertyValue(std::string("True")));
        host->doTransition(defaults, false, true);
    }
    const std::string variant = value(family + "Model"), drawers = value("Drawers");
    for (size_t i = 0; i < kSlots.size(); ++i) {
        const DrawerSlot& slot = kSlots[i];
        const std::string paperSize = value(slot.size);
        SmartPtr<XUL::Label> label = labelOf(slot.size);
        if (!label)
            return;
        label->setForegroundColour(text);
        const bool available = truthOf(lookup({"DrawerAvailability", family, variant, drawers, slot.source}));
        const std::wstring abbr = available ? abbrPaperName(family, paperSize) : L"";
        label->setLabel(abbr == L"0" ? L"" : abbr);
        label->invalidate();
        std::string markerKey = slot.type;
        if (i == 4 && family == "Lomaris") {
            if (drawers == "Drawer1_2_LCF")
                markerKey = "LCF2_PaperType";
            else if (drawers == "Drawer1_LCF")
                markerKey = "LCF1_PaperType";
        }
        setImage(L"img_" + widen(slot.type),
                 available ? textOf(lookup({family, variant, markerKey, value(slot.type)})) : kPlaceholder);
        if (family == "Galwyn") {
            const bool reuse = value(slot.attribute) == "Reuse" && available;
            setImage(L"img_" + widen(slot.attribute),
                     reuse ? textOf(lookup({"Galwyn", slot.attribute, "Reuse"})) : kPlaceholder);
        }
    }
    SmartPtr<XUL::Label> external = labelOf("ExternalLCF_PaperSize");
    if (!external)
        return;
    external->setForegroundColour(text);
    std::wstring externalText, externalFile = kPlaceholder;
    if (value("ExternalLCF") == "ExternalLCF") {
        externalText = abbrPaperName(family, value("ExternalLCF_PaperSize"));
        if (externalText == L"0")
            externalText.clear();
        externalFile = textOf(lookup({family, variant, "ELCF_PaperType", value("ExternalLCF_PaperType")}));
    }
    external->setLabel(externalText);
    external->invalidate();
    setImage(L"img_ExternalLCF_PaperType", externalFile);
    delayValidate();
}

void MFPBitmap::addRegion(const std::string& rectangle, const std::string& feature,
                          const std::string& value) {
    const std::vector<std::string> parts = tokenize(rectangle, ",");
    if (parts.size() != 4)
        return;
    int32_t edges[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::optional<int> number = readInt(parts[i]);
        if (!number)
            return;
        edges[i] = *number;
    }
    regions.push_back(Region{edges[0], edges[1], edges[2], edges[3], feature, value});
}

void MFPBitmap::updateRegions(ModelSelectionChange&) {
    const std::string family = value("ModelSelection"), drawers = value("Drawers");
    const bool externalLcf = value("ExternalLCF") == "ExternalLCF";
    std::string variant;
    if (family == "EX-ISTREL") {
        variant = value("EX-ISTRELModel") == "ECO" ? "LOW" : value("EX-ISTRELModel");
    } else if (family == "Mervale") {
        const std::string model = value("MervaleModel");
        variant = model == "HIGH2" ? "HIGH" : model == "LOW2" ? "LOW" : model;
    } else if (family == "EX-KELVARN") {
        variant = "CvX";
    }
    const std::string punch = punchKey(), inserter = inserterKey();
    regions.clear();
    const Property& availability = lookup({"DrawerAvailability", family, variant, drawers});
    for (const auto& [name, rectangle] : lookup({"DrawerRegions", family, variant})) {
        std::string key = name;
        if (family == "Lomaris" && (key == "LCF1" || key == "LCF2")) {
            if (!((drawers == "Drawer1_LCF" && key == "LCF1") ||
                  (drawers == "Drawer1_2_LCF" && key == "LCF2")))
                continue;
            key = "LCF";
        }
        if (key == "ExternalLCF") {
            if (!externalLcf)
                continue;
        } else if (!truthOf(availability.exists(key) ? availability[key] : availability)) {
            continue;
        }
        addRegion(settingText(rectangle), "PaperSource", key);
    }
    if (value("GalwynModel") == "True")
        variant = "HIGH";
    if (variant == "CvX")
        variant.clear();
    for (const auto& [name, rectangle] :
         lookup({"DestinationRegions", family, variant, value("FinisherModel"), inserter, punch}))
        addRegion(settingText(rectangle), "Destination", name);
}

void MFPBitmap::regionClicked(XUL::MouseEventArg arg) {
    const int32_t x = arg.x, y = arg.y;
    auto hit = std::find_if(regions.begin(), regions.end(), [&](const Region& r) {
        return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
    });
    if (hit == regions.end())
        return;
    const Region region = *hit;
    SmartPtr<State::Transition> choice(new State::Transition);
    if (region.feature == "PaperSource") {
        choice->addValueTransition("PaperSource", PropertyValue(region.value));
        if (region.value != "Bypass") {
            std::string size = value(region.value + "_PaperSize");
            // A drawer holding a turned size prints on the size itself.
            if (size == "A4R")
                size = "A4";
            else if (size == "LetterR")
                size = "Letter";
            else if (size == "B5R")
                size = "B5";
            else if (size == "ROC16KR")
                size = "ROC16K";
            choice->addValueTransition("PrintPaperSize", PropertyValue(size));
            choice->addValueTransition("PaperSize", PropertyValue(size));
            if (size == "Custom")
                choice->addValueTransition("CustomPrintPaperSize",
                                           PropertyValue(value("Custom" + region.value + "_PaperSize")));
            choice->addValueTransition("PaperType", PropertyValue(value(region.value + "_PaperType")));
        }
    } else {
        if (!model->getEnabled(region.feature, region.value))
            return;
        choice->addValueTransition(region.feature, PropertyValue(region.value));
    }
    host->doTransition(choice, false, true);
}

std::string MFPBitmap::variant(const std::string& family) const {
    return value(family + "Model");
}

bool MFPBitmap::available(const std::string& family, const std::string& source) const {
    return truthOf(lookup({"DrawerAvailability", family, variant(family), value("Drawers"), source}));
}

void MFPBitmap::showLabel(const std::wstring& id, const std::wstring& text) {
    SmartPtr<XUL::Label> label(gui ? gui->findComponent(id) : SmartPtr<XUL::Visible>());
    if (!label)
        return;
    label->setLabel(text == L"0" ? std::wstring() : text);
    label->invalidate();
    delayValidate();
}

void MFPBitmap::updateELCF(ModelSelectionChange&) {
    const std::string family = value("ModelSelection");
    setImage(L"img_ELCF", textOf(lookup({family, variant(family), "ExternalLCF", value("ExternalLCF")})));
}

void MFPBitmap::updateAttributeImage(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection");
    const std::string attributeVariant = family == "EX-ISTREL" ? value("EX-ISTRELModel") : std::string();
    const std::wstring file = settingText(change.newValue) == "Reuse"
                                  ? textOf(lookup({family, attributeVariant, change.feature, "Reuse"}))
                                  : kPlaceholder;
    setImage(L"img_" + widen(change.feature), file);
}

void MFPBitmap::updateDrawerPaperType(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection"), name = change.feature;
    const std::string source = name.substr(0, name.find('_'));
    std::string typeKey = name;
    if (family == "Lomaris" && name == "LCF_PaperType") {
        if (value("Drawers") == "Drawer1_2_LCF")
            typeKey = "LCF2_PaperType";
        else if (value("Drawers") == "Drawer1_LCF")
            typeKey = "LCF1_PaperType";
    }
    setImage(L"img_" + widen(name),
             available(family, source)
                 ? textOf(lookup({family, variant(family), typeKey, settingText(change.newValue)}))
                 : kPlaceholder);
}

void MFPBitmap::updateDrawerPaperSize(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection"), name = change.feature;
    const std::string source = name.substr(0, name.find('_'));
    showLabel(L"lbl_" + widen(name), available(family, source)
                                         ? abbrPaperName(family, settingText(change.newValue))
                                         : std::wstring());
}

void MFPBitmap::updateCustomSizeMark(const std::string& drawer, const std::string& customSize) {
    const std::string family = value("ModelSelection");
    // The marker shows while the drawer's custom size is still unset.
    const bool unset = customSize == "NotSetNotSetNotSetNotSetNotSetNotSet";
    setImage(L"img_" + widen(drawer) + L"_Custom",
             unset && available(family, drawer)
                 ? textOf(lookup({family, variant(family), drawer + "_PaperSize", "Custom"}))
                 : kPlaceholder);
}

void MFPBitmap::updateCustomSizeMarks(ModelSelectionChange&) {
    for (const char* drawer : {"Drawer1", "Drawer2", "Drawer3", "Drawer4"})
        updateCustomSizeMark(drawer, value(std::string("Custom") + drawer + "_PaperSize"));
}

void MFPBitmap::updateCustomDrawerPaperSize(ModelSelectionChange& change) {
    const std::string drawer =
        change.feature.size() > 6 ? change.feature.substr(6, change.feature.find('_') - 6) : "";
    updateCustomSizeMark(drawer, settingText(change.newValue));
}

void MFPBitmap::updateELCFPaperType(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection");
    setImage(L"img_ExternalLCF_PaperType",
             value("ExternalLCF") == "ExternalLCF"
                 ? textOf(lookup({family, variant(family), "ELCF_PaperType", settingText(change.newValue)}))
                 : kPlaceholder);
}

void MFPBitmap::updateELCFPaperSize(ModelSelectionChange& change) {
    const std::string size = settingText(change.newValue);
    showLabel(L"lbl_ExternalLCF_PaperSize", value("ExternalLCF") == "ExternalLCF" && size != "Universal"
                                                ? abbrPaperName(value("ModelSelection"), size)
                                                : std::wstring());
}

void MFPBitmap::updatePaperSource(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection");
    std::string source = settingText(change.newValue);
    if (family == "Lomaris" && source == "LCF") {
        if (value("Drawers") == "Drawer1_LCF")
            source = "LCF1";
        else if (value("Drawers") == "Drawer1_2_LCF")
            source = "LCF2";
    }
    setImage(L"img_PaperSource", textOf(lookup({"PaperSource", family, variant(family), source})));
}

void MFPBitmap::updateDestination(ModelSelectionChange& change) {
    const std::string family = value("ModelSelection");
    setImage(L"img_Destination",
             textOf(lookup({"Destination", family, variant(family), value("FinisherModel"), inserterKey(),
                            punchKey(), settingText(change.newValue)})));
}

std::string MFPBitmap::punchKey() const {
    return value("HolePunchUnit") == "None" ? "None" : "Punch";
}

std::string MFPBitmap::inserterKey() const {
    return value("InserterUnit") == "True" ? "Inserter" : value("InserterUnit");
}

void MFPBitmap::updateFinisher(ModelSelectionChange&) {
    const std::string family = value("ModelSelection"), fin = value("FinisherModel");
    const std::string punch = punchKey(), inserter = inserterKey();
    std::string variantKey, age, number, separator;
    if (family == "EX-ISTREL") {
        variantKey = value("EX-ISTRELModel");
        if (variantKey == "ECO") {
            variantKey = "LOW";
            number = value("ModelNumber");
        } else if (variantKey == "LOW") {
            age = value("EX-ISTRELAge") == "Cv3" ? "Cv3" : "";
        }
    } else if (family == "Hollet") {
        if (fin == "JobSeparator")
            separator = isSeparatorModel(value("ModelNumber")) ? "H" : "L";
    } else if (family == "Mervale") {
        variantKey = value("MervaleModel");
    }
    // The most particular path first, then without age, number and separator, then without the
    // variant.
    std::wstring file =
        textOf(lookup({family, variantKey, age, number, "FinisherModel", separator, fin, punch, inserter}));
    if (file == L"0")
        file = textOf(lookup({family, variantKey, "FinisherModel", fin, punch, inserter}));
    if (file == L"0")
        file = textOf(lookup({family, "FinisherModel", fin, punch, inserter}));
    setImage(L"img_FinPunchUnit", file);
    std::wstring joint = textOf(lookup({family, variantKey, "JointUnit", fin}));
    if (joint == L"0")
        joint = textOf(lookup({family, "JointUnit", fin}));
    setImage(L"img_JointUnit", joint);
}

void MFPBitmap::updateDrawers(ModelSelectionChange&) {
    const std::string family = value("ModelSelection"), drawers = value("Drawers");
    std::string drawerVariant;
    if (family == "Mervale" && (value("MervaleModel") == "HIGH2" || value("MervaleModel") == "LOW2"))
        drawerVariant = value("MervaleModel");
    auto drawer = [&](const char* source) {
        return textOf(lookup({family, drawerVariant, source, drawers}));
    };
    setImage(L"img_D1", drawer("Drawer1"));
    setImage(L"img_D2", drawer("Drawer2"));
    const std::string model = value("ModelNumber");
    setImage(L"img_D3", isDrawer3Model(model) ? textOf(lookup({family, "LOW", model, "Drawer3", drawers}))
                                              : drawer("Drawer3"));
    setImage(L"img_D4", drawer("Drawer4"));
    setImage(L"img_DLCF", drawer("LCF"));
}

} // namespace Qvist
