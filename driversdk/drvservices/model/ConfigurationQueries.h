// Small questions answered from the host configuration or from model and region data.
#pragma once
#include "properties/Property.h"

#include <string>

namespace Qvist {

// The per-user PDL settings folder: "orvelle.user.userprofile" joined with
// "orvelle.pdlsettings.folder" of the host configuration (the profile folder joined with an
// empty name when no writer was chosen).
std::wstring getPDLSettingsPath(Property& config);
// The same folder, under the name some callers use.
std::wstring getModelNameSettingsPath(Property& config);
// Whether the model family prints two-sided by default (the whole name, case-sensitive).
bool modelHasDefaultDuplex(const std::wstring& model);
// Whether two-sided printing is on by default in the device's region: "invalid", "europe" and
// the empty text.
bool isDuplexOnInRegion(const std::string& region);
// Whether the configuration holds the switch and it is on ("1", "true" or "True").
bool configFlag(const Property& config, const char* key);
// The configuration's text under `key`; empty when absent.
std::string configText(const Property& config, const char* key);
// The configuration's integer under `key`, read as decimal text; 0 when absent.
long configInteger(const Property& config, const char* key);
// Whether the per-user identification of secure support is on: "orvelle.supportss.enable" 1 or 2.
bool secureSupportEnabled(const Property& config);

} // namespace Qvist
