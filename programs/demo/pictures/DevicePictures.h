// The device picture's data for the driver's base package, from one description of a few made-up
// printer families: the table "mfpbitmap.xml" (main pictures, drawer and unit pictures, paper-type,
// reuse, custom-size, source and tray markers, drawer availability, short paper names and the
// clickable rectangles) and every picture it names. All families share one layout of the
// printer's parts, so each drawer's and tray's rectangle is where its picture draws it.
#pragma once
#include "PreviewPictures.h"

#include "properties/PropertyManager.h"

#include <string>
#include <vector>

namespace DevicePictures {

// The size of every device picture.
constexpr int kWidth = 200;
constexpr int kHeight = 130;

// A part's place on the picture, right and bottom exclusive.
struct Rect {
    int left, top, right, bottom;
    int centreX() const { return (left + right) / 2; }
    int centreY() const { return (top + bottom) / 2; }
};

// Where a drawer source ("Drawer1" to "Drawer4", "LCF", "ExternalLCF", "Bypass") or an output tray
// ("Inner", "Tray1", "Tray2") lies.
Rect placeOf(const std::string& part);

// The colour of a paper type's marker, and of the markers of the chosen source and tray.
uint32_t paperTypeColour(const std::string& paperType);
constexpr uint32_t kSourceMarker = 0x00C000;
constexpr uint32_t kTrayMarker = 0xC000C0;

// The device-picture table.
Qvist::PropertyManager table();

// Every picture the table names, sorted, each once.
std::vector<std::string> allNames();

// The picture a device-picture file name describes.
PreviewPictures::Picture draw(const std::string& name);

} // namespace DevicePictures
