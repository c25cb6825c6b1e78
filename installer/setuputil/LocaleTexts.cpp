/*
 * Settles on one address for a readme or licence text and asks the resolver for its content. Both
 * plug-in lookups run through externalLocaleFile, which answers an address or the empty text, so
 * loadLocaleText can rank its candidates by testing for emptiness alone. The locale is asked of
 * the session on each call, and nothing is kept between calls.
 */
#include "LocaleTexts.h"

#include <string>

namespace Tessel {

using TesselCore::json;

json externalLocaleFile(TesselSession& session, const json& metadata, const json& key) {
    const std::string appDir = session.jCall("PLUGINCACHE.AppDirPath").asString();
    const std::string locale = session.jCall("SYSTEM.getLocale", false).asString();
    const std::string& name = key.asString();
    if (!metadata.containsKey(name))
        return "";
    std::string path = metadata[name].asString();
    // With the locale "de-de", "docs/locale/readme.txt" becomes "docs/de-de/readme.txt"; a path
    // without the word is used unchanged.
    const size_t word = path.find("locale");
    if (word != std::string::npos)
        path.replace(word, 6, locale);
    // For the key "Readme" the flag is "HasExternalReadme"; a path in the metadata is not enough
    // without it.
    const std::string flag = "HasExternal" + name;
    if (metadata.containsKey(flag) && metadata[flag].asBool()) {
        const std::string candidate = appDir + path;
        if (session.jCall("RESOLVER.exists", candidate).asBool())
            return candidate;
    }
    return "";
}

json loadLocaleText(TesselSession& session, const LocaleTextKind& kind) {
    const std::string locale = session.jCall("SYSTEM.getLocale", false).asString();
    std::string extra;
    if (session.jCall("APPCONFIG.exists", "ExtraPlugin").asBool()) {
        const json plugin = session.jCall("APPCONFIG.get", "ExtraPlugin");
        extra = externalLocaleFile(session, session.jCall("PLUGINCACHE.getPluginMetadata", plugin), kind.key)
                    .asString();
    }
    const std::string installer =
        externalLocaleFile(session, session.jCall("PLUGINCACHE.getPluginMetadata", "installer"), kind.key)
            .asString();
    const std::string base = std::string("pres://extra/installer/") + kind.folder + "/";
    const std::string address = !extra.empty()       ? extra
                                : !installer.empty() ? installer
                                                     : base + locale + "/" + kind.file;
    json text = session.jCall("RESOLVER.getResource", address, "toUTF8");
    // An empty external file also ends here: the retry goes straight to the carried "en-us" text,
    // not to the next candidate.
    if (text == json(""))
        text = session.jCall("RESOLVER.getResource", base + "en-us/" + kind.file, "toUTF8");
    return text;
}

} // namespace Tessel
