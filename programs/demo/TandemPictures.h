// The tandem print plug-in's partner printer dialog over the Others page of a printer's document
// sheet: a printer whose driver folder holds the driver's "base" package and the "tandemprint"
// package, two family printers beside it, and a scripted user who chooses both as partners and
// splits 7 copies automatically before the picture is taken.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/base.zip and packages/tandemprint.zip); the
// picture goes into `pictures` (a host folder). False (with the reason on standard error) when a
// step could not be taken.
bool runTandemPictures(const std::string& programs, const std::string& pictures);
