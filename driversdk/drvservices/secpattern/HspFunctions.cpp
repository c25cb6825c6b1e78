#include "secpattern/HspFunctions.h"

#include "properties/PropertyManager.h"
#include "ui/components/Toolkit.h"

namespace Qvist {

void updateHSPSettings(Property&, SmartPtr<XUL::Toolkit>) {}

Property& getHSPSettingProperty(std::wstring, std::wstring, PropertyManager&, SmartPtr<XUL::Toolkit>) {
    // Per thread, and emptied on every call, so no caller sees what another left in it.
    thread_local Property blank;
    blank = Property();
    return blank;
}

std::wstring generateOPSFile(UIHost&, Property&, bool, std::wstring) {
    return {};
}

std::wstring generateOPSFile(SmartPtr<XUL::Toolkit>, Property&, bool, std::wstring, std::string) {
    return {};
}

std::wstring localiseHSPString(std::wstring, SmartPtr<XUL::Toolkit>) {
    return {};
}

} // namespace Qvist
