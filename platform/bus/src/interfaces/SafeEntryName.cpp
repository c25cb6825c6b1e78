#include "tessel/SafeEntryName.h"

namespace TesselBus {

namespace {

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDeviceNamePart(const std::string& part) {
    size_t end = part.size();
    while (end > 0 && (part[end - 1] == '.' || part[end - 1] == ' '))
        --end;
    size_t stem = 0;
    while (stem < end && part[stem] != '.')
        ++stem;
    while (stem > 0 && part[stem - 1] == ' ')
        --stem;
    auto is = [&](const char* name) {
        for (size_t i = 0; i < 3; ++i)
            if (upper(part[i]) != name[i])
                return false;
        return true;
    };
    if (stem == 3)
        return is("CON") || is("PRN") || is("AUX") || is("NUL");
    if (stem == 4 && part[3] >= '1' && part[3] <= '9')
        return is("COM") || is("LPT");
    return false;
}

} // namespace

bool isSafeNamePart(const std::string& part) {
    for (char c : part)
        if (static_cast<unsigned char>(c) < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' ||
            c == '|' || c == '?' || c == '*')
            return false;
    size_t end = part.size();
    while (end > 0 && (part[end - 1] == '.' || part[end - 1] == ' '))
        --end;
    if (end == 0)
        return part.size() <= 1;
    return !isDeviceNamePart(part);
}

bool isSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    for (;;) {
        size_t end = path.find_first_of("/\\", start);
        if (!isSafeNamePart(path.substr(start, end == std::string::npos ? std::string::npos : end - start)))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool isSafeFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
           isSafeNamePart(name);
}

} // namespace TesselBus
