// The paper size and scaling handlers. They are connected by the set-up and do nothing yet.
#include "basic/BasicPlugin.h"

using namespace Qvist;

void BasicPlugin::onPaperSizeEnableChanged(ModelEnableChange&) {}
void BasicPlugin::onOriginalPaperSizeChanged(ModelSelectionChange&) {}
void BasicPlugin::onPrintPaperSizeChanged(ModelSelectionChange&) {}
void BasicPlugin::onCustomPaperSizeChanged(ModelSelectionChange&) {}
void BasicPlugin::onManualScalingChanged(ModelSelectionChange&) {}
void BasicPlugin::onManualScaleValueChanged(ModelSelectionChange&) {}
void BasicPlugin::onLayoutFeatureChanged(ModelSelectionChange&) {}
void BasicPlugin::onOriginalPaperSizePicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onPrintPaperSizePicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onManualScalingValueEdited(SmartPtr<XUL::TextChangeEventArg>) {}
void BasicPlugin::onManualScaleToggled(EventArg<XUL::Toggle>) {}
void BasicPlugin::onSheetAccepted(EventArg<XUL::TabPanel>) {}
void BasicPlugin::updatePaperSizeAndScale() {}
