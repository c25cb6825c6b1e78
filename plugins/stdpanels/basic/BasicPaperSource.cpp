// The paper source, paper type and tab paper handlers. They are connected by the set-up and do
// nothing yet.
#include "basic/BasicPlugin.h"

using namespace Qvist;

void BasicPlugin::onFeatureEnableChanged(ModelEnableChange&) {
    pending("onFeatureEnableChanged");
}
void BasicPlugin::onThickPaperTypeForPostcardChanged(ModelSelectionChange&) {
    pending("onThickPaperTypeForPostcardChanged");
}
void BasicPlugin::onFeatureSelectionChanged(ModelSelectionChange&) {
    pending("onFeatureSelectionChanged");
}
void BasicPlugin::onPaperSourceChanged(ModelSelectionChange&) {
    pending("onPaperSourceChanged");
}
void BasicPlugin::onBypassSourceChanged(ModelSelectionChange&) {
    pending("onBypassSourceChanged");
}
void BasicPlugin::onDrawerTabPaperChanged(ModelSelectionChange&) {
    pending("onDrawerTabPaperChanged");
}
void BasicPlugin::onPaperSourcePicked(EventArg<XUL::ComboBox>) {
    pending("onPaperSourcePicked");
}
void BasicPlugin::onPaperTypePicked(EventArg<XUL::ComboBox>) {
    pending("onPaperTypePicked");
}
void BasicPlugin::onListPicked(EventArg<XUL::ComboBox>) {
    pending("onListPicked");
}
void BasicPlugin::onTabPaperSizePicked(EventArg<XUL::ComboBox>) {
    pending("onTabPaperSizePicked");
}
void BasicPlugin::onProfileLoaded(LoadProfileEventArg) {
    pending("onProfileLoaded");
}
void BasicPlugin::onSetDefaults(SetDefaultsEventArg) {
    pending("onSetDefaults");
}
void BasicPlugin::onTabPaperRequest(EventArg<XUL::Visible>) {
    pending("onTabPaperRequest");
}
