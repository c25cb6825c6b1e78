// The print mode of an inserted sheet from its keyword: 1 blank, 2 front only, 3 back only,
// 4 both sides. A keyword is a name ("_2Sides") or a namespace, a colon and a name
// ("psk:PrintFront"); compared exactly, case-sensitive.
#pragma once

// 1 for a keyword no row knows, and for a null text.
int lookupSheetPrintMode(const char* keyword);
