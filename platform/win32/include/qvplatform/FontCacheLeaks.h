// The font libraries that the GDI stand-in draws and measures with keep process-wide caches
// until exit by design; the leak checker of the sanitizer build is told so. Included by one
// source of each program that draws text.
#pragma once

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\nleak:libfreetype.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
