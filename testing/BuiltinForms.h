// The built-in forms of a print server's forms database, for tests that need the database a
// real server starts with: the 118 forms listed first, each at the position of its DMPAPER
// number (the spooler lists them in that order, without gaps), with its whole sheet imageable.
#pragma once
#include "qvplatform/Spooler.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QvTesting {

// A form of the database whose whole sheet is imageable, as the driver writes its forms.
QvPlatform::Spooler::FormSetup sheetForm(const std::wstring& name, uint32_t flags, int32_t cx, int32_t cy);

// The forms in position order; the element at index n - 1 is paper number n.
const std::vector<QvPlatform::Spooler::FormSetup>& builtinForms();

// Appends the built-in forms to the forms database of `server` ("" is the local server), which
// should hold none yet so that positions stay paper numbers.
void addBuiltinForms(const std::wstring& server = L"");

} // namespace QvTesting
