// Test control of the GDI stand-in: the system's message font, failing font creation, and the
// fonts still alive. reset() restores the starting state.
#pragma once
#include "wingdi.h"

#include <cstddef>

namespace QvPlatform::Gdi {

// The lfMessageFont that SPI_GETNONCLIENTMETRICS reports. Starting value: face "Segoe UI",
// height -12, weight 400, character set 1.
void setMessageFont(const LOGFONTW& font);
LOGFONTW messageFont();
// The next `count` font creations give null; 0: every creation until reset.
void failFontCreation(unsigned count = 1);
// Fonts created and not yet deleted, in this process.
size_t liveFonts();
// cbSize of the last SPI_GETNONCLIENTMETRICS request, 0 before any.
unsigned lastMetricsSize();
// Ends the injections and the message font setting; live fonts stay alive.
void reset();

} // namespace QvPlatform::Gdi
