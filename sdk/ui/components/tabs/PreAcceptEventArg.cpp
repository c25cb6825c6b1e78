#include "ui/components/tabs/PreAcceptEventArg.h"

#include "ui/components/tabs/TabPanel.h"

namespace Qvist::XUL {

PreAcceptEventArg::PreAcceptEventArg(SmartPtr<TabPage> page) : EventArg<TabPage>(page) {}

PreAcceptEventArg::~PreAcceptEventArg() = default;

PreAcceptPanel::PreAcceptPanel(SmartPtr<TabPanel> panel) : EventArg<TabPanel>(panel) {}

PreAcceptPanel::~PreAcceptPanel() = default;

} // namespace Qvist::XUL
