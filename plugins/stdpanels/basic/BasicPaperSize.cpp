// The paper size and scaling handlers. They are connected by the set-up and
// do nothing yet.
#include "basic/BasicPlugin.h"

using namespace Qvist;

void BasicPlugin::onPaperSizeEnableChanged(ModelEnableChange&) {
    pending("onPaperSizeEnableChanged");
}
void BasicPlugin::onOriginalPaperSizeChanged(ModelSelectionChange&) {
    pending("onOriginalPaperSizeChanged");
}
void BasicPlugin::onPrintPaperSizeChanged(ModelSelectionChange&) {
    pending("onPrintPaperSizeChanged");
}
void BasicPlugin::onCustomPaperSizeChanged(ModelSelectionChange&) {
    pending("onCustomPaperSizeChanged");
}
void BasicPlugin::onManualScalingChanged(ModelSelectionChange&) {
    pending("onManualScalingChanged");
}
void BasicPlugin::onManualScaleValueChanged(ModelSelectionChange&) {
    pending("onManualScaleValueChanged");
}
void BasicPlugin::onLayoutFeatureChanged(ModelSelectionChange&) {
    pending("onLayoutFeatureChanged");
}
void BasicPlugin::onOriginalPaperSizePicked(EventArg<XUL::ComboBox>) {
    pending("onOriginalPaperSizePicked");
}
void BasicPlugin::onPrintPaperSizePicked(EventArg<XUL::ComboBox>) {
    pending("onPrintPaperSizePicked");
}
void BasicPlugin::onManualScalingValueEdited(SmartPtr<XUL::TextChangeEventArg>) {
    pending("onManualScalingValueEdited");
}
void BasicPlugin::onManualScaleToggled(EventArg<XUL::Toggle>) {
    pending("onManualScaleToggled");
}
void BasicPlugin::onSheetAccepted(EventArg<XUL::TabPanel>) {
    pending("onSheetAccepted");
}
void BasicPlugin::updatePaperSizeAndScale() {
    pending("updatePaperSizeAndScale");
}
