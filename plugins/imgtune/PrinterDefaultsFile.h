// Where a printer's image-quality defaults file is: the printer data value "Profile_Path" when it
// names an existing file (a registry error counts as none), else the driver folder's prefix and
// "defpr.xml". The file itself may be missing.
#pragma once
#include "core/File.h"
#include "properties/PropertyManager.h"

Qvist::File printerDefaultsFile(const Qvist::PropertyManager& config);
