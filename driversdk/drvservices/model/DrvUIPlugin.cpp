#include "model/DrvUIPlugin.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/Transition.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/lists/ListItem.h"

namespace Qvist {

DrvUIPlugin::DrvUIPlugin(Host& host, const std::string& name, PropertyManager& settings,
                         SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, library) {}

void DrvUIPlugin::userChangedComboBox(EventArg<XUL::ComboBox> arg) {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    XUL::ComboBox& box = arg.getSender();
    const std::string feature = narrow(box.getId());
    const std::wstring option = box.getData()->at(static_cast<uint64_t>(arg.getVarData())).getId();
    host.doTransition(SmartPtr<State::Transition>(new State::Transition(feature, option)), false, true);
}

} // namespace Qvist
