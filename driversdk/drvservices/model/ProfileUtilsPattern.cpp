// The security pattern's details after a profile load.
#include "model/ConfigurationQueries.h"
#include "model/ProfileListFile.h"
#include "model/ProfileUtils.h"
#include "model/UIHost.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "secpattern/SessionTexts.h"
#include "services/FileBackingStoreIO.h"

#include <algorithm>

namespace Qvist {
namespace {

const char* const kCatalogueResource = "chrome://hsp/content/hsp.xml";
const wchar_t* const kCatalogueName = L"Vlfhsp.xml";
const char* const kUnexpandedPattern = "877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3";

bool contains(const std::list<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

std::wstring ProfileUtils::patternLineText(const std::wstring& kind, const std::wstring& edit) {
    if (kind != L"Text")
        return sessionLineText(kind);
    if (edit.find(L"$IDS_") == std::wstring::npos)
        return edit;
    Services::Localise& localise = toolkit->getLocalise();
    std::wstring text = localise.localiseString(edit);
    if (text.find(L"$IDS_") != std::wstring::npos) {
        try {
            localise.load(toolkit->getURLResolver().resolve(std::string("chrome://base/locale/strings.dtd")));
            text = localise.localiseString(text);
        } catch (const Exception& error) {
            // Without the base strings the reference stays as it is.
            profileWarning("No base strings for \"%s\": %s\n", narrow(text), error.msg());
        }
    }
    return text;
}

void ProfileUtils::readPatternCatalogue(const File& catalogue, Property& patterns) {
    auto writeResource = [&] {
        try {
            Services::FileBackingStoreIO io(catalogue, false);
            io.write(toolkit->getURLResolver().resolve(std::string(kCatalogueResource)));
            io.close();
        } catch (const Exception& error) {
            // No catalogue to make: the pattern's details stay empty.
            profileWarning("Cannot make the pattern catalogue \"%s\": %s\n", narrow(catalogue), error.msg());
        }
    };
    // The catalogue lies in a user-writable folder: it is read as any outside document.
    auto load = [&] {
        SmartPtr<Dom::INode> root = readDocumentRoot(catalogue);
        if (root && root->getName() == "QvPropertyManager")
            patterns.readDomTree(root);
    };
    if (!catalogue.exists())
        writeResource();
    load();
    if (patterns.size() == 0) {
        writeResource();
        load();
    }
}

void ProfileUtils::expandSecurityPattern(const ProfileFiles& files) {
    PropertyManager& values = host.model()->toPropManager();
    const std::list<std::string> plugins = host.getEnabledPlugins();
    const bool effect = contains(plugins, "effect");
    const bool tallowmark = contains(plugins, "tallowmark");
    if (!settingIs(values["HspOn"], "On"))
        return;
    const std::string selected = settingText(values["HspSelectedPattern"]);
    if (!effect || (!tallowmark && selected == "HSPENHANCED")) {
        values["HspOn"] = "Off";
        return;
    }
    if (selected == kUnexpandedPattern)
        return;
    const std::wstring selection = settingTextW(host.model()->getValue("HspPatternSel"));
    const bool downloaded = configFlag(config, "orvelle.fennick.userdata") &&
                            configFlag(config, "orvelle.fennick.userdata.support");
    const File catalogue = (downloaded ? files.downloadFolder() : files.userFolder()) / kCatalogueName;
    Property patterns;
    readPatternCatalogue(catalogue, patterns);
    const Property& pattern = patterns[selection];
    auto text = [&](const char* name) { return settingTextW(pattern[name]); };
    values["HspDensity"] = text("Density");
    values["HspAngle"] = text("Angle");
    values["HspEffect"] = text("Effect") == L"0" ? "String" : "Background";
    values["HspFont"] = text("FontName");
    values["HspFontSize"] = text("FontSize");
    values["HspVisibleDensity"] = text("VisibleDotDensity");
    values["HspInvisibleDensity"] = text("InvisibleDotDensity");
    values["HspPattern"] = text("PatternName");
    values["HspPos"] = text("Position");
    values["HspRepeat"] = text("Repeat");
    values["HspText1"] = patternLineText(text("String1"), text("String1Edit"));
    values["HspText2"] = patternLineText(text("String2"), text("String2Edit"));
    values["HspText3"] = patternLineText(text("String3"), text("String3Edit"));
    values["HspTxtOnly"] = text("StringOnly");
}

} // namespace Qvist
