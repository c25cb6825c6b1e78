/*
 * Converts colours to 8-bit sRGB by giving the base converter a destination opened from the
 * system's colour folder instead of from a resource. The constructor opens it at once; if that
 * fails, the base's `prepareTransform` comes back through `openDestination` at a later conversion.
 */
#include "pdlsupport/Win32sRgbConverter.h"

#include "pdlsupport/ScaledChannel.h"

#include <windows.h>

#include <icm.h>

#include <string>

namespace Qvist {
namespace {

const wchar_t* const kSrgbProfile = L"sRGB Color Space Profile.icm";

unsigned char byteOf(float channel) {
    return static_cast<unsigned char>(scaledChannel(channel, 255) & 0xFF);
}

} // namespace

Win32sRgbConverter::Win32sRgbConverter(SmartPtr<ColorProfileResource> source)
    : Win32ColourConverter(std::move(source), nullptr) {
    destinationHandle = openSystemSrgb();
}

Win32ColourConverter::OpenProfile Win32sRgbConverter::openSystemSrgb() {
    OpenProfile open;
    WCHAR folder[MAX_PATH] = {};
    // GetColorDirectoryW takes the buffer's size in bytes, not in characters.
    DWORD size = sizeof folder;
    if (!GetColorDirectoryW(nullptr, folder, &size))
        return open;
    DWORD attributes = GetFileAttributesW(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return open;
    std::wstring path = std::wstring(folder) + L"\\" + kSrgbProfile;
    // The size is in bytes here too: the 28 characters of the file name alone count as 56.
    PROFILE byName{PROFILE_FILENAME, path.data(), static_cast<DWORD>(path.size() * 2)};
    open.handle = OpenColorProfileW(&byName, PROFILE_READ, FILE_SHARE_READ, OPEN_EXISTING);
    return open;
}

Win32ColourConverter::OpenProfile Win32sRgbConverter::openDestination() {
    return openSystemSrgb();
}

Colour Win32sRgbConverter::getRgb(const ContextColour& colour) {
    ContextColour o = covert(colour);
    // Alpha is channel 0 of the converted colour but the last argument of Colour.
    return Colour(byteOf(o[1]), byteOf(o[2]), byteOf(o[3]), byteOf(o[0]));
}

} // namespace Qvist
