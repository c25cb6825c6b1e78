// The paper source, paper type and tab paper handlers. They are connected by the set-up and do
// nothing yet.
#include "basic/BasicPlugin.h"

using namespace Qvist;

void BasicPlugin::onFeatureEnableChanged(ModelEnableChange&) {}
void BasicPlugin::onThickPaperTypeForPostcardChanged(ModelSelectionChange&) {}
void BasicPlugin::onFeatureSelectionChanged(ModelSelectionChange&) {}
void BasicPlugin::onPaperSourceChanged(ModelSelectionChange&) {}
void BasicPlugin::onBypassSourceChanged(ModelSelectionChange&) {}
void BasicPlugin::onDrawerTabPaperChanged(ModelSelectionChange&) {}
void BasicPlugin::onPaperSourcePicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onPaperTypePicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onListPicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onTabPaperSizePicked(EventArg<XUL::ComboBox>) {}
void BasicPlugin::onProfileLoaded(LoadProfileEventArg) {}
void BasicPlugin::onSetDefaults(SetDefaultsEventArg) {}
void BasicPlugin::onTabPaperRequest(EventArg<XUL::Visible>) {}
