#include "previews/BitmapPreview.h"

#include "core/TextConv.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "previews/PreviewBitmapTable.h"
#include "properties/SettingText.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/xul/GUI.h"

namespace Qvist {

namespace {

const wchar_t* const kBitmapFolder = L"chrome://base/content/bitmaps/";

using Handler = void (BitmapPreview::*)(ModelSelectionChange&);

} // namespace

BitmapPreview::BitmapPreview() = default;

BitmapPreview::~BitmapPreview() {
    previewStack = nullptr;
    previewDocument = nullptr;
}

void BitmapPreview::setup(UIHost& host, SmartPtr<XUL::GUI> page, std::string pageName) {
    // Bound once: a second set-up would run every handler twice on each change.
    if (previewDocument)
        return;
    toolkit = host.getToolkit();
    model = host.model();
    gui = page;
    previewDocument = gui ? SmartPtr<XUL::DocumentRef>(gui->findComponent(widen(pageName)))
                          : SmartPtr<XUL::DocumentRef>();
    if (!previewDocument || !model)
        return;
    buildBitmapList();
    const struct {
        Handler handler;
        std::vector<const char*> features;
    } connections[] = {
        {&BitmapPreview::onModelPaperSizeChange,
         {"PaperSize", "Orientation", "Nin1", "OriginalPaperSize", "PrintPaperSize"}},
        {&BitmapPreview::onModelMainPaperChange,
         {"Orientation", "Color", "PosterPrint", "_2SidePrinting", "Nin1", "Nin1Direction", "PageOrder"}},
        {&BitmapPreview::onModelNupBordersChange, {"Nin1Border", "Nin1", "Orientation", "_2SidePrinting", "Folding"}},
        {&BitmapPreview::onModelFoldingChange, {"Folding", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelStapleChange, {"Staple", "Orientation", "Nin1", "_2SidePrinting"}},
        {&BitmapPreview::onModelHolePunchChange,
         {"HolePunch", "Orientation", "Nin1", "HolePunchUnit", "_2SidePrinting", "PaperSize"}},
        {&BitmapPreview::onModelPrintJobChange, {"PrintJob"}},
        {&BitmapPreview::onModelManualScaleChange, {"ManualScaling", "CustomSquareScale"}},
        {&BitmapPreview::onModelCopyHandlingChange, {"CopyHandling", "Orientation"}},
        {&BitmapPreview::onModelWatermarkChange,
         {"Watermark", "Orientation", "_2SidePrinting", "PrintWMOnFirstPage", "Nin1", "Nin1Direction", "PageOrder",
          "FirstPageOnly", "WatermarkOccurance"}},
        {&BitmapPreview::onModelOverlayChange, {"OverlayImage", "OverlayOccurance", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelHSPChange, {"HspOn", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelFrontCoverChange,
         {"FrontCover", "Orientation", "Nin1", "_2SidePrinting", "FrontCoverPrintStyle"}},
        {&BitmapPreview::onModelInsertPagesChange, {"Insert", "Orientation", "Nin1"}},
        {&BitmapPreview::onModelInterleavePagesChange, {"Interleave", "Orientation", "Nin1"}},
        {&BitmapPreview::onModelBackCoverChange,
         {"BackCover", "Orientation", "Nin1", "_2SidePrinting", "BackCoverPrintStyle", "Interleave", "Insert"}},
        {&BitmapPreview::onModelPrintJobChange, {"SchedulePrintDateTime"}},
    };
    for (const auto& c : connections)
        for (const char* feature : c.features) {
            model->onSelectionChange(feature).connect(this, c.handler);
            connected_.push_back(feature);
        }
}

void BitmapPreview::buildBitmapList() {
    buildPreviewTables(bitmapList, labelList);
}

std::string BitmapPreview::value(const std::string& feature) {
    return settingText(model->getValue(feature));
}

void BitmapPreview::updateImage(const std::string& file, const std::wstring& id) {
    SmartPtr<XUL::StaticImage> image(previewDocument ? previewDocument->findComponent(id) : SmartPtr<XUL::Visible>());
    if (!image)
        return;
    image->setImage(toolkit->loadImage(kBitmapFolder + widen(file)));
}

void BitmapPreview::updateLabel(const std::string& key, const std::wstring& id) {
    std::string text = key;
    if (labelList.exists(key)) {
        const Property& group = labelList[key];
        const std::string current = value(key);
        // A group without the current value shows nothing, not the empty value's "0".
        text = group.exists(current) ? settingText(group[current]) : std::string();
    }
    SmartPtr<XUL::Label> label(previewDocument ? previewDocument->findComponent(id) : SmartPtr<XUL::Visible>());
    if (label)
        label->setLabel(widen(text));
}

std::string BitmapPreview::GetOrientation() {
    const std::string orientation = value("Orientation");
    if (orientation == "ReversePortrait")
        return "Portrait";
    if (orientation == "ReverseLandscape")
        return "Landscape";
    return orientation;
}

std::string BitmapPreview::nupOrientation() {
    const std::string nup = value("Nin1");
    const std::string orientation = GetOrientation();
    if (nup == "_2in1" || nup == "_6in1" || nup == "_8in1")
        return orientation == "Portrait" ? "Landscape" : "Portrait";
    return orientation;
}

void BitmapPreview::redrawStack() {
    previewStack = previewDocument ? previewDocument->findComponent(L"preview_stack") : SmartPtr<XUL::Visible>();
    if (previewStack)
        previewStack->forceWindowRedraw();
}

// The layer rules come with the settings preview's rules; until then no layer is drawn.
void BitmapPreview::onModelPaperSizeChange(ModelSelectionChange&) {}
void BitmapPreview::onModelMainPaperChange(ModelSelectionChange&) {}
void BitmapPreview::onModelNupBordersChange(ModelSelectionChange&) {}
void BitmapPreview::onModelFoldingChange(ModelSelectionChange&) {}
void BitmapPreview::onModelStapleChange(ModelSelectionChange&) {}
void BitmapPreview::onModelHolePunchChange(ModelSelectionChange&) {}
void BitmapPreview::onModelPrintJobChange(ModelSelectionChange&) {}
void BitmapPreview::onModelManualScaleChange(ModelSelectionChange&) {}
void BitmapPreview::onModelCopyHandlingChange(ModelSelectionChange&) {}
void BitmapPreview::onModelWatermarkChange(ModelSelectionChange&) {}
void BitmapPreview::onModelOverlayChange(ModelSelectionChange&) {}
void BitmapPreview::onModelHSPChange(ModelSelectionChange&) {}
void BitmapPreview::onModelFrontCoverChange(ModelSelectionChange&) {}
void BitmapPreview::onModelInsertPagesChange(ModelSelectionChange&) {}
void BitmapPreview::onModelInterleavePagesChange(ModelSelectionChange&) {}
void BitmapPreview::onModelBackCoverChange(ModelSelectionChange&) {}

} // namespace Qvist
