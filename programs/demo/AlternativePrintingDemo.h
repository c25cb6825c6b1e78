// `make demo-edge`, alternative printing at print time: a held job of the edge printer, an
// "xDRL" model whose device (127.0.0.1, nothing listening on its port) does not answer, the
// added printer its alternative printer. The print-time host asks the plug-ins; the tandem plug-in
// finds the device down and asks the user whether to print on the alternative printer. The
// scripted user pictures the message box and answers OK; the job's settings then name the
// alternative printer. Nothing is sent anywhere but loopback.
#pragma once
#include <string>

// Run after the add-printer step (its printers are the ones used); the picture goes into
// `pictures`. False (with the reason on standard error) when no prompt came, the answer did not
// reach the settings or the picture could not be written.
bool runAlternativePrintingDemo(const std::string& pictures);
