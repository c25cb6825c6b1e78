// The dialogs of the driver's device settings package, each opened over the device settings tab of
// a printer of its own whose driver folder holds the "base" and "devicesettings" packages: the
// host runs in "DevProp" with the print system's sheet, and the tab's neighbouring dialogs are
// reached as the tab reaches them, through the dialogs the loaded package library brings
// (DeviceDialogs). A scripted user works each dialog, one function of steps per dialog, writing
// a picture of the dialog and of each message it raises. The local discovery finds two snmpd
// daemons on loopback addresses; nothing is sent anywhere but loopback.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/); the pictures go into `pictures` (a host
// folder). Prints each picture's path and size and a line of what each dialog changed; false
// (with the reason on standard error) when a dialog's steps could not be taken.
bool runDeviceDialogPictures(const std::string& programs, const std::string& pictures);
