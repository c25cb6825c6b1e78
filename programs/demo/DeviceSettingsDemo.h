// The device settings tab filled from a real SNMP agent: snmpd started on a free loopback port
// serving a made-up device, a printer whose Standard TCP/IP port leads to it with the driver's base
// and device settings packages, its device properties opened by the print system through the
// driver UI entry; the tab's first display retrieves the device's options behind its progress
// dialog, a picture of the tab is written, and each value the tab shows is printed beside the
// object the agent served. snmpd is stopped by its process id at the end.
#pragma once
#include <string>

// `programs` is the program's folder (with packages/ and oemshell.dll); the picture goes to
// `picture`; with `allValues` false only the first few values are printed (the whole walk stays a
// page a person reads). False (with the reason on standard error) when a step could not be taken.
bool runDeviceSettingsDemo(const std::string& programs, const std::string& picture, bool allValues);
