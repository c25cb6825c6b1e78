// A picture of a window for people to look at: drawn by the GDI stand-in, saved as PNG, its path
// and size printed and noted for the demo's list of files.
#pragma once
#include <windows.h>

#include <string>

// Prints "  <label>: <path>  <width> x <height>"; false (with the reason on standard error) when
// the file cannot be written.
bool saveWindowPicture(HWND window, const std::string& path, const std::string& label,
                       const std::string& what);
