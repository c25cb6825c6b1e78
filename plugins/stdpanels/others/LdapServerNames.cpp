#include "others/LdapServerNames.h"

#include "core/TextConv.h"

namespace Qvist {

std::vector<std::string> ldapServerNames(const std::string& text) {
    return tokenize(text, "#");
}

} // namespace Qvist
