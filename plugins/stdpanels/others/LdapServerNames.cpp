#include "others/LdapServerNames.h"

#include "core/TextConv.h"

#include <algorithm>

namespace Qvist {

std::vector<std::string> ldapServerNames(const std::string& text) {
    return tokenize(text, "#");
}

bool isKnownLdapServer(const std::string& server, const std::string& text) {
    const std::vector<std::string> names = ldapServerNames(text);
    return !server.empty() && std::find(names.begin(), names.end(), server) != names.end();
}

} // namespace Qvist
