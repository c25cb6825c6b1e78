// The print system's side of a driver property sheet, as tests name it: the recording callback of
// the platform stand-in.
#pragma once
#include "qvplatform/PrintSystemSheet.h"

namespace QvTesting {

using PropSheetCallback = QvPlatform::Windows::PrintSystemSheet;

} // namespace QvTesting
