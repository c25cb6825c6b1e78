// The one rule for a file or folder name taken from a package (an archive entry, a manifest's
// file name): a name Windows would not turn into another folder or into a device, nor refuse.
// Windows drops trailing dots and spaces from a name, so "...", ".. " and ".. ." mean ".." or the
// folder itself; CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices with any
// extension ("nul.txt", "Com1 .dll"); and no name holds a control character or one of <>:"|?*.
#pragma once
#include <string>
#include <type_traits>

namespace Qvist::Services {

// Whether one part of a path names a device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9,
// in any case, with any extension and with blanks before it ("nul.txt", "Com1 .dll").
template <class Char> bool isDeviceNamePart(const std::basic_string<Char>& part) {
    size_t end = part.size();
    while (end > 0 && (part[end - 1] == Char('.') || part[end - 1] == Char(' ')))
        --end;
    size_t stem = 0;
    while (stem < end && part[stem] != Char('.'))
        ++stem;
    while (stem > 0 && part[stem - 1] == Char(' '))
        --stem;
    auto upper = [&](size_t i) {
        const Char c = part[i];
        return c >= Char('a') && c <= Char('z') ? Char(c - Char('a') + Char('A')) : c;
    };
    auto is = [&](const char* name, size_t length) {
        for (size_t i = 0; i < length; ++i)
            if (upper(i) != Char(name[i]))
                return false;
        return true;
    };
    if (stem == 3)
        return is("CON", 3) || is("PRN", 3) || is("AUX", 3) || is("NUL", 3);
    if (stem == 4 && part[3] >= Char('1') && part[3] <= Char('9'))
        return is("COM", 3) || is("LPT", 3);
    return false;
}

// One part of a path, between separators. Empty, "." and plain names pass; a part made only of
// dots and spaces beyond a lone ".", a device name, and a part with a character no Windows name
// holds, do not.
template <class Char> bool isSafeNamePart(const std::basic_string<Char>& part) {
    for (const Char c : part)
        if (static_cast<std::make_unsigned_t<Char>>(c) < 0x20 || c == Char('<') || c == Char('>') ||
            c == Char(':') || c == Char('"') || c == Char('|') || c == Char('?') || c == Char('*'))
            return false;
    size_t end = part.size();
    while (end > 0 && (part[end - 1] == Char('.') || part[end - 1] == Char(' ')))
        --end;
    if (end == 0)
        return part.size() <= 1; // "" or "."; never "..", "...", ". " or ".. ."
    return !isDeviceNamePart(part);
}

} // namespace Qvist::Services
