// The installer's readme and licence in the user's language: an extra plug-in's external file,
// else the installer plug-in's, else the file carried for the locale, and the "en-us" file when
// the chosen text is empty. Everything is asked of the bus session.
#pragma once
#include "tessel/Json.h"
#include "tessel/TesselSession.h"

namespace Tessel {

struct LocaleTextKind {
    const char* key;    // the plug-in metadata's key: "Readme" or "License"
    const char* folder; // below "pres://extra/installer/": "readme" or "license"
    const char* file;   // "readme.txt" or "license.txt"
};
inline constexpr LocaleTextKind kReadme{"Readme", "readme", "readme.txt"};
inline constexpr LocaleTextKind kLicense{"License", "license", "license.txt"};

// The plug-in's external file for the locale (the application folder followed by the metadata's
// path, its first "locale" replaced by the locale name) when its "HasExternal" flag is true and the
// file exists; else the empty text.
TesselCore::json externalLocaleFile(TesselSession& session, const TesselCore::json& metadata,
                                    const TesselCore::json& key);
// The text of the kind as UTF-8.
TesselCore::json loadLocaleText(TesselSession& session, const LocaleTextKind& kind);

} // namespace Tessel
