#include "DiscoveryAnswers.h"

namespace Qvist {

std::string withoutPort(const std::string& printable) {
    const size_t slash = printable.rfind('/');
    return slash == std::string::npos ? printable : printable.substr(0, slash);
}

std::string ipv6AnswerHost(const std::string& printable) {
    std::string text = withoutPort(printable);
    if (const size_t close = text.rfind(']'); close != std::string::npos)
        text.resize(close);
    if (const size_t open = text.find('['); open != std::string::npos)
        text.erase(open, 1);
    return text;
}

std::string ipxAnswerHost(const std::string& printable) {
    std::string host = withoutPort(printable);
    if (const size_t dash = host.find('-'); dash != std::string::npos)
        host[dash] = ':';
    return host;
}

std::string withoutZone(const std::string& host) {
    return host.substr(0, host.find('%'));
}

} // namespace Qvist
