// `make demo-edge`, the installer's side: bin/qvinstallerwindow runs a scripted install on its bus
// session (the launch action, plan, apply, an installer event, a shortcut) that ends with the
// installer's tray notification: the tray program and its icon in the bootstrapper's folder,
// "UTILS.DisplayNotification" starting the program. The balloon it leaves in the notification
// area's record is drawn through the GDI stand-in.
#pragma once
#include <string>

// The picture tray-balloon.png goes into `folder`. False (with the reason on standard error) when
// a step fails.
bool runTrayBalloonDemo(const std::string& folder);
