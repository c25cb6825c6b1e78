// The user's customisation packages of a printer: zip archives with a "plugins.info" manifest in
// the user's folders. Legacy folders are always cleared away; the local customisation folder is
// cleared when one of its packages supports only drivers older than the installed one. Whenever
// a folder goes, the printer's stored defaults go with it, so that the next settings come from
// the driver's defaults again.
#pragma once
#include "core/BackingStore.h"
#include "core/File.h"
#include "core/SmartPtr.h"
#include "fennick/PluginManifest.h"
#include "properties/PropertyManager.h"
#include "services/logger/Logger.h"

#include <cstdint>
#include <string>

namespace Qvist {

// Whether a manifest names a "Plugin" whose "maximumDrvSupport" (else "version", else 0.0.0.0)
// is an older version than `driverVersion`. A manifest without a "PluginGroup" root (also one
// that does not parse before it) names none.
bool isOutdatedManifest(SmartPtr<BackingStore> manifest, const std::wstring& driverVersion);

// Deletes the printer's stored defaults ("KESTPrinterDefaultsPSettings", "Plugins",
// "KEST_MODEL_STATE") and the current user's default DEVMODE of the printer.
void resetPrinterDefaults(const std::wstring& printerName);

// The clean-up, from the host configuration's user folders, printer and customisation flag. A
// package that cannot be opened is skipped with a Warning in `log`.
void cleanCustomisationPackages(const PropertyManager& config, Services::Logger& log);

} // namespace Qvist
