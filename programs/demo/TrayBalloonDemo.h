// `make demo-edge`, the installer's side: the installer utilities show a message in the
// notification area as the installer does. The bootstrapper's temporary folder (served by the
// installer window stand-in) holds the tray program, its icon and the icon's GUID; the message
// goes through "UTILS.DisplayNotification", which starts the program; the balloon it shows is
// drawn through the GDI stand-in.
#pragma once
#include <string>

// The picture tray-balloon.png goes into `folder`. False (with the reason on standard error) when
// a step fails.
bool runTrayBalloonDemo(const std::string& folder);
