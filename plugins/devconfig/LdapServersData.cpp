#include "LdapServersData.h"

namespace Qvist {

LdapServersData::~LdapServersData() = default;

} // namespace Qvist
