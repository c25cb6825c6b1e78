// Reads a plug-in package's manifest ("plugins.info") into the package: its name and one entry
// per "Plugin" element. Packages may come from a download service, so every library name must
// be a bare file name and every entry point a plain identifier before anything of the package
// is used.
#pragma once
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/SmartPtr.h"
#include "host/PluginPackage.h"
#include "properties/PropertyManager.h"

namespace Qvist {

// A manifest that is not well-formed XML, or that names a library or entry point that
// could reach outside the package.
QV_DECLARE_EXCEPTION(ManifestError, "ManifestError");

// False when the manifest has no root or its root is not "PluginGroup". A missing required
// attribute raises Dom::AttributeException; bad XML or a refused name raises ManifestError.
// `config` supplies the prefixes of shared libraries.
bool readManifest(SmartPtr<BackingStore> manifest, PluginPackage& package, const PropertyManager& config);

// A file name without folder parts: not empty, no separator or "..", and a safe name part
// (services/SafeName.h: no device name, nothing Windows reads as "." or "..", no control
// character, colon or other character Windows refuses in a name).
bool isBareFileName(const std::wstring& name);
// Letters, digits and "_", not starting with a digit.
bool isPlainIdentifier(const std::wstring& name);

} // namespace Qvist
