// Forward declarations of the DEVMODE classes.
#pragma once

namespace Qvist {

struct KestDevMode;
struct EnumValueNames;
class DevmodeField;
class FieldPool;
class PrivateDevmode;
class PublicDevMode;
class DMValue;

} // namespace Qvist
