// What paper each paper source of the printer holds, read from the device in the driver's paper
// vocabulary: the paper size, type and attribute of one source, and the pass over every source
// into the printer's settings ("Drawer1_PaperSize", "LCF_PaperType", "Bypass_Attribute", ...).
// A source the device does not report takes the default name ("A4", "Plain", "None").
#pragma once
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class MFPStatus;
class PropertyManager;

// The driver's name for the code of the integer object `objectName`.
std::string updateDrawerPaperSize(SmartPtr<MFPStatus> status, const std::string& objectName);
std::string updateDrawerPaperType(SmartPtr<MFPStatus> status, const std::string& objectName);
std::string updateDrawerAttribute(SmartPtr<MFPStatus> status, const std::string& objectName);

// Reads every source's size (not the bypass tray's), type and attribute, in that order, into
// `settings`, then applies the tab rule to drawers 1 to 4.
void retrieveDrawerMedia(SmartPtr<MFPStatus> status, PropertyManager& settings);
// A drawer whose attribute is "Tab" holds tab paper: its size becomes "A4Tab" (from "A4") or
// "LetterTab", its type "Tab" and its attribute "None". `position` is "Drawer1" to "Drawer4".
void applyTabMedia(PropertyManager& settings, const std::string& position);

} // namespace Qvist
