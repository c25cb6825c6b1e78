// The driver's job sub-dialogs over a page of a printer's document sheet: a printer whose driver
// folder holds the driver's "base" package; its host runs in "DocProp", and over the sheet's
// page GUI a scripted user works each dialog, one function of steps per dialog, writing a
// picture of the dialog and of each message it raises. The printer's device offers three
// document-filing boxes. Then the device settings package's dialogs (DeviceDialogPictures.h)
// into the same folder.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/base.zip); the pictures go into `pictures` (a
// host folder). Prints each picture's path and size; false (with the reason on standard error)
// when a dialog's steps could not be taken.
bool runDialogPictures(const std::string& programs, const std::string& pictures);
