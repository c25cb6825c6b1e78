// Test control of the colour-system stand-in (icm.h, libqvmscms): the system colour folder
// with its sRGB profile under the platform root, injected failures and a count of what is open.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform::ColourSystem {

// The colour folder as GetColorDirectoryW names it, and the sRGB profile in it.
std::wstring colourDirectory();
std::wstring srgbProfilePath();
// Writes the sRGB profile into the colour folder (made when missing), or removes it.
void installSrgbProfile();
void removeSrgbProfile();

// The next `count` calls (-1: every call) of `function` ("OpenColorProfileW",
// "CreateMultiProfileTransform", "TranslateColors", ...) fail with `error`.
void failCall(const std::string& function, uint32_t error, int count = 1);
void clearFailures();

// Profiles and transforms opened and not yet closed or deleted.
int openProfiles();
int openTransforms();
// Colours given to TranslateColors since the last reset (a call counts its nColors).
long translatedColours();
void resetTranslatedColours();

// The bytes of an ICC profile of a data colour space (a SPACE_ signature of icm.h, or any other
// four letters), made by the colour engine: sRGB for "RGB ", a grey profile of gamma 2.2, the
// engine's own Lab and XYZ profiles, and for every other space an output profile whose tables
// map lightness to the space's channels and back. Empty when the engine cannot make it.
std::vector<uint8_t> makeProfile(uint32_t colourSpace);

} // namespace QvPlatform::ColourSystem
