// The poster print details dialog: four layouts, each with its picture by orientation and colour
// mode, their radio buttons following the model while the dialog is open; OK sets the checked
// layout, and either way out the model's layout is remembered for the next time poster print is
// switched on.
#include "finishing/FinishingPlugin.h"

#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "ui/components/Toolkit.h"
#include "ui/components/statics/StaticImage.h"

namespace Qvist::XUL {

namespace {

const wchar_t* const kPosterDocument = L"chrome://base/content/dlg_posterprint.xul";
const wchar_t* const kBitmaps = L"chrome://base/content/bitmaps/";

const char* const kLayouts[] = {"_1x2", "_2x2", "_3x3", "_4x4"};
const wchar_t* const kRadios[] = {L"rad_posterprint_1x2", L"rad_posterprint_2x2", L"rad_posterprint_3x3",
                                  L"rad_posterprint_4x4"};
const wchar_t* const kImages[] = {L"img_posterprint_1x2", L"img_posterprint_2x2", L"img_posterprint_3x3",
                                  L"img_posterprint_4x4"};

// "xx01_" + "G" for black and white + "P" or "L" + "PP" + the layout's number + ".bmp".
std::wstring posterPicture(size_t layout, bool landscape, bool blackWhite) {
    std::string name = std::string(landscape ? "L" : "P") + "PP" + std::to_string(layout + 1) + ".bmp";
    if (blackWhite)
        name = "G" + name;
    return kBitmaps + widen("xx01_" + name);
}

} // namespace

void FinishingPlugin::onPosterDetailsClicked(EventArg<Button>) {
    trace("onPosterDetailsClicked");
    UIHost& host = uiHost();
    Model& model = *host.model();
    posterDialog = host.getGUI()->openSubDialog(kPosterDocument);
    SmartPtr<SubDialog> root = posterDialog ? SmartPtr<SubDialog>(posterDialog->getRoot()) : nullptr;
    if (!root)
        return;
    SlotBase<SubDialogEventArg&>* accepted =
        root->accepting.connect(this, &FinishingPlugin::onPosterDialogAccept);
    SmartPtr<RadioButton>* radios[] = {&posterRadio1x2, &posterRadio2x2, &posterRadio3x3, &posterRadio4x4};
    for (size_t i = 0; i < 4; ++i)
        *radios[i] = posterDialog->findComponent(kRadios[i]);
    for (SmartPtr<RadioButton>* radio : radios)
        if (!*radio) {
            root->accepting.disconnect(accepted);
            return;
        }
    const std::string orientation = modelText("Orientation");
    const bool landscape = orientation == "Landscape" || orientation == "ReverseLandscape";
    const bool blackWhite = modelText("Color") == "Black-White";
    SmartPtr<Toolkit> toolkit = getHost().getToolkit();
    for (size_t i = 0; i < 4; ++i)
        if (SmartPtr<StaticImage> image = posterDialog->findComponent(kImages[i]))
            image->setImage(toolkit->loadImage(posterPicture(i, landscape, blackWhite)));
    const std::string layout = modelText("PosterPrint");
    for (size_t i = 0; i < 4; ++i) {
        (*radios[i])->setChecked(layout == kLayouts[i]);
        (*radios[i])->setEnabled(model.getEnabled("PosterPrint", kLayouts[i]));
    }
    // The radio buttons follow the model while the dialog is open, and only then.
    SlotBase<ModelEnableChange&>* enabled =
        model.onEnableChange("PosterPrint").connect(this, &FinishingPlugin::onPosterLayoutEnabled);
    SlotBase<ModelSelectionChange&>* selected =
        model.onSelectionChange("PosterPrint").connect(this, &FinishingPlugin::syncPosterRadios);
    struct Disconnect {
        Model& model;
        SlotBase<ModelEnableChange&>* enabled;
        SlotBase<ModelSelectionChange&>* selected;
        ~Disconnect() {
            model.onEnableChange("PosterPrint").disconnect(enabled);
            model.onSelectionChange("PosterPrint").disconnect(selected);
        }
    } disconnect{model, enabled, selected};
    posterDialog->show();
    posterLayout = modelText("PosterPrint");
}

} // namespace Qvist::XUL
