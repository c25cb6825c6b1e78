// Settings checked against the rules of a device package: the package (a zip beside a given
// file) is unpacked into a temporary data folder of this call's own, the package manager picks
// its valid packages, each package that carries rules is unpacked into memory and its rules are
// loaded into a fresh state machine ("INSTALLSM" on the session of that name), which is set to its
// initial values and then to the settings. The unpacked device package is removed on every way
// out.
#pragma once
#include "tessel/Json.h"

#include <string>

namespace Tessel {

// The state machine's feature map without "Features"."Plugins". A package record whose
// "Namespace" or "Archive" is no plain name fails with TesselException naming the record.
TesselCore::json validateSettings(const std::string& sessionId, const TesselCore::json& settings,
                                  const TesselCore::json& locationPath,
                                  const TesselCore::json& packageFileName,
                                  const TesselCore::json& packagesPrefix);

} // namespace Tessel
