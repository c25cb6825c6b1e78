// The LDAP server names of the device as the device-option reader keeps them in
// "LDAPServerNames": each name followed by "#".
#pragma once
#include <string>
#include <vector>

namespace Qvist {

// The names in their order; empty pieces ("a##", "#a#") give none.
std::vector<std::string> ldapServerNames(const std::string& text);
// Whether `server` is one of those names, exactly (a part of a name is no server); the empty
// text never is.
bool isKnownLdapServer(const std::string& server, const std::string& text);

} // namespace Qvist
