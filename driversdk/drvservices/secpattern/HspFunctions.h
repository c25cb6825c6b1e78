// The security-pattern services the settings pages may call besides the preset list. This
// driver prints no security pattern, so they take their arguments and do nothing.
#pragma once
#include "core/SmartPtr.h"
#include "properties/Property.h"

#include <string>

namespace Qvist {

class PropertyManager;
class UIHost;

namespace XUL {
class Toolkit;
}

void updateHSPSettings(Property& settings, SmartPtr<XUL::Toolkit> toolkit);
// A property without value and children, valid until the calling thread's next call.
Property& getHSPSettingProperty(std::wstring name, std::wstring value, PropertyManager& manager,
                                SmartPtr<XUL::Toolkit> toolkit);
// The empty text; no file is written.
std::wstring generateOPSFile(UIHost& host, Property& settings, bool flag, std::wstring path);
std::wstring generateOPSFile(SmartPtr<XUL::Toolkit> toolkit, Property& settings, bool flag, std::wstring path,
                             std::string name);
// The empty text.
std::wstring localiseHSPString(std::wstring text, SmartPtr<XUL::Toolkit> toolkit);

} // namespace Qvist
