// What the add-printer search hands to its dialog: the network printers and the installed
// printers offered as the driver source. `stopped` says the search was stopped and its lists are
// not to be used.
#pragma once
#include "PrintersListData.h"

#include "core/SmartPtr.h"
#include "ui/components/lists/DefaultListData.h"

namespace Qvist {

struct PrintersListArg {
    bool stopped = false;
    SmartPtr<PrintersListData> printers;
    SmartPtr<XUL::DefaultListData> drivers;
};

} // namespace Qvist
