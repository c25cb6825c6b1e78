// The driver's own tabs on a printer's document sheet: a printer whose driver folder holds the
// driver's "base" package; its host runs in "DocProp" through the print system's callback, and a
// scripted user goes through the pages, each page's steps a function of its own, writing one
// picture per page.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/base.zip); the pictures go into `pictures` (a
// host folder).
// Prints each picture's path and size; false (with the reason on standard error) when a page's
// steps could not be taken.
bool runTabPictures(const std::string& programs, const std::string& pictures);
