#include "core/BackingStore.h"
#include "services/Localise.h"

#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

using Qvist::BackingStore;
using Qvist::SmartPtr;
using Qvist::Services::Localise;

namespace {

SmartPtr<BackingStore> storeOf(const std::string& text) {
    SmartPtr<BackingStore> s(new BackingStore(0, nullptr));
    s->write(text.data(), text.size());
    return s;
}

Localise tableOf(const std::string& text) {
    Localise l;
    l.load(storeOf(text));
    return l;
}

} // namespace

TEST(Localise, DefinitionsAreLoadedAndReferencesReplaced) {
    Localise l = tableOf("<?xml version=\"1.0\"?>\n<!-- comment -->\n<!ENTITY IDS_A \"Apple\">\n"
                         "<!ENTITY IDS_B \"B &amp; C\">\n");
    EXPECT_EQ(l.localiseString(L"$IDS_A; and $IDS_B;"), L"Apple and B & C");
    EXPECT_EQ(l.localiseString(L"no references"), L"no references");
}

TEST(Localise, ReplacementRules) {
    Localise l = tableOf("<!ENTITY IDS_A \"Apple\">\n<!ENTITY  \"empty name\">\n");
    EXPECT_EQ(l.localiseString(L"$IDS_A; costs 5$"), L"$IDS_A; costs 5$"); // no ";" after the last "$"
    EXPECT_EQ(l.localiseString(L"$IDS_X; stays"), L"$IDS_X; stays");
    l[L"IDS_X"];
    EXPECT_EQ(l.localiseString(L"$IDS_X; stays"), L" stays");
    EXPECT_EQ(l.localiseString(L"[$;]"), L"[empty name]");
    Localise nested = tableOf("<!ENTITY R \"$R;\">\n");
    EXPECT_EQ(nested.localiseString(L"$R;"), L"$R;"); // replacement texts are not searched again
}

TEST(Localise, ReferencesInLoadedTexts) {
    struct Case {
        const char* escaped;
        std::wstring text;
    };
    const Case cases[] = {
        {"&#x41;", L"A"},
        {"&#65;", L"A"},
        {"&#x1F600;", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
        {"&lt;&gt;&quot;&apos;", L"<>\"'"},
        {"&amp;lt;", L"&lt;"},
        {"&#x26;amp;", L"&amp;"},
        {"&nbsp;", L"&nbsp;"},
        {"&;", L"&;"},
        {"a &", L"a &"},
        {"&#;", L"&#;"},
        {"&#x;", L"&#x;"},
        {"&#xD800;", L"&#xD800;"},
        {"&#99999999;", L"&#99999999;"},
        {"&#0;", L"&#0;"},
    };
    for (const auto& c : cases) {
        Localise l = tableOf(std::string("<!ENTITY T \"") + c.escaped + "\">\n");
        EXPECT_EQ(l[L"T"], c.text) << c.escaped;
    }
}

TEST(Localise, LaterDefinitionsWinAndOddLinesAreSkipped) {
    Localise l = tableOf(
        "<!ENTITY A \"one\">\n  <!ENTITY B \"indented\">\n<!entity C \"lower\">\n<!ENTITY A \"two\">\n"
        "<!ENTITY\"no name\">\n<!ENTITY D no quotes>\n<!ENTITY E \"unterminated>\n");
    EXPECT_EQ(l.localiseString(L"$A;$B;$C;$D;"), L"two$B;$C;$D;");
    l.load(storeOf("<!ENTITY A \"three\">\n"));
    EXPECT_EQ(l.localiseString(L"$A;"), L"three");
    l.clear();
    EXPECT_EQ(l.localiseString(L"$A;"), L"$A;");
}

TEST(Localise, TextsMayRunOverLineEnds) {
    Localise l = tableOf("<!ENTITY M \"line one\nline two\">\n<!ENTITY N \"next\">\n");
    EXPECT_EQ(l[L"M"], L"line one\nline two");
    EXPECT_EQ(l[L"N"], L"next");
}

TEST(Localise, WindowsWithoutALineFeedStillFinish) {
    // A last line without a line feed, and a line longer than the read window.
    Localise last = tableOf("<!ENTITY A \"a\">\n<!ENTITY B \"b\">");
    EXPECT_EQ(last[L"A"], L"a");
    std::string longLine = "<!ENTITY L \"" + std::string(5000, 'x') + "\">\n<!ENTITY Z \"z\">\n";
    Localise l = tableOf(longLine);
    EXPECT_EQ(l[L"Z"], L"z");
    Localise none = tableOf(std::string(10000, 'q'));
    EXPECT_EQ(none.localiseString(L"$q;"), L"$q;");
    Localise empty = tableOf("");
    EXPECT_EQ(empty.localiseString(L"x"), L"x");
}

TEST(Localise, SystemLocaleFromTheUserLanguage) {
    struct Case {
        uint16_t langId;
        const wchar_t* locale;
    };
    const Case cases[] = {{0x0809, L"en-gb"}, {0x0409, L"en-us"}, {0x0416, L"pt-br"}, {0x0816, L"pt-pt"},
                          {0x0412, L"en-us"}, {0x0804, L"zh-cn"}, {0x0404, L"zh-tw"}, {0x0411, L"ja"},
                          {0x0407, L"de-de"}, {0x041F, L"tr-tr"}};
    for (const auto& c : cases) {
        QvPlatform::Locale::setUserLcid(c.langId);
        QvPlatform::Locale::setUserLangId(c.langId);
        EXPECT_EQ(Localise::getSystemLocale(), c.locale) << std::hex << c.langId;
    }
    QvPlatform::Locale::setUserLcid(0x0C00);
    QvPlatform::Locale::setUserLangId(0x0407);
    EXPECT_EQ(Localise::getSystemLocale(), L"en-us");
}
