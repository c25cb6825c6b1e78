#include "DialogWidgets.h"

#include "kvtc/snmp/OthersSnmpDialog.h"

namespace Qvist {

void showSNMPSettings(UIHost& host, SmartPtr<XUL::GUI> dialog, PropertyManager& snmpSettings) {
    SmartPtr<XUL::OthersSnmpDialog> shown(new XUL::OthersSnmpDialog(host, dialog, snmpSettings));
}

} // namespace Qvist
