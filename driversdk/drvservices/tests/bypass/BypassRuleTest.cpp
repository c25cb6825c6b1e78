#include "bypass/BypassRule.h"
#include "model/Model.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Values = std::map<std::string, std::string>;

bool required(const Values& values) {
    Qvist::Model model;
    for (const auto& [feature, value] : values)
        model.toPropManager()[feature] = Qvist::PropertyValue(value);
    return Qvist::isBypassRequired(model);
}

TEST(BypassRule, DecidesFromSizesPaperTypeAndProductModel) {
    struct Case {
        const char* what;
        Values values;
        bool expected;
    };
    const Case cases[] = {
        {"plain A4", {{"PrintPaperSize", "A4"}, {"PaperType", "Plain"}}, false},
        {"nothing set", {}, false},
        {"small print size", {{"PrintPaperSize", "Postcard"}}, true},
        {"other envelope", {{"PrintPaperSize", "EnvelopeC5"}}, true},
        {"tab print size", {{"PrintPaperSize", "A4Tab"}}, true},
        {"tab document size alone", {{"PrintPaperSize", "Original"}, {"OriginalPaperSize", "A4Tab"}}, false},
        {"wide size on an ordinary model", {{"ModelSelection", "Hollet"}, {"PrintPaperSize", "SRA3"}}, true},
        {"wide size not allowed", {{"ModelSelection", "Universal"}, {"PrintPaperSize", "SRA3"}}, false},
        {"wide size on a high variant",
         {{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}, {"PrintPaperSize", "A3Wide"}},
         false},
        {"kaku on a K-model", {{"ModelSelection", "Corlis"}, {"PrintPaperSize", "EnvelopeKaku2"}}, true},
        {"kaku elsewhere", {{"ModelSelection", "Hollet"}, {"PrintPaperSize", "EnvelopeKaku2"}}, false},
        {"envelope on a tray-envelope model",
         {{"ModelSelection", "Lomaris"}, {"PrintPaperSize", "EnvelopeDL"}},
         false},
        {"envelope on a CvN2 Mervale",
         {{"ModelSelection", "Mervale"}, {"CvNModel2", "True"}, {"PrintPaperSize", "EnvelopeCom10"}},
         false},
        {"postcard on a tray-envelope model",
         {{"ModelSelection", "Lomaris"}, {"PrintPaperSize", "Postcard"}},
         true},
        {"original follows the document size",
         {{"PrintPaperSize", "Original"}, {"OriginalPaperSize", "Postcard"}},
         true},
        {"document size ignored unless original",
         {{"PrintPaperSize", "A4"}, {"OriginalPaperSize", "Postcard"}},
         false},
        {"custom size without CvN", {{"CvNModel", "False"}, {"PrintPaperSize", "Custom"}}, true},
        {"custom size with CvN", {{"CvNModel", "True"}, {"PrintPaperSize", "Custom"}}, false},
        {"custom size CvN unset", {{"PrintPaperSize", "Custom"}}, false},
        {"statement on Dunmere", {{"ModelSelection", "Dunmere"}, {"PrintPaperSize", "Statement"}}, true},
        {"custom on Ferrow",
         {{"ModelSelection", "Ferrow"}, {"CvNModel", "False"}, {"PrintPaperSize", "Custom"}},
         false},
        {"statement elsewhere", {{"PrintPaperSize", "Statement"}}, false},
        {"bypass paper type", {{"PrintPaperSize", "A4"}, {"PaperType", "Transparency"}}, true},
        {"thick2 on a thick-rule model", {{"ModelSelection", "Galwyn"}, {"PaperType", "Thick2"}}, true},
        {"thick3 on an ISTREL low",
         {{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "LOW"}, {"PaperType", "Thick3"}},
         true},
        {"thick3 on an ISTREL mid",
         {{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "MID"}, {"PaperType", "Thick3"}},
         false},
        {"thick2 elsewhere", {{"ModelSelection", "Universal"}, {"PaperType", "Thick2"}}, false},
        {"thick2 on a low Mervale",
         {{"ModelSelection", "Mervale"},
          {"MervaleModel", "LOW"},
          {"PaperType", "Thick2"},
          {"PrintPaperSize", "A4"}},
         true},
        {"user type through its base type",
         {{"CvNModel", "True"}, {"PaperType", "UserType3"}, {"UserType3_BasePaperType", "Thick4"}},
         true},
        {"user type without CvN is taken as it stands",
         {{"CvNModel", "False"}, {"PaperType", "UserType3"}, {"UserType3_BasePaperType", "Thick4"}},
         false},
        {"tab sizes on KELVARN", {{"ModelSelection", "EX-KELVARN"}, {"PrintPaperSize", "LetterTab"}}, false},
        {"KELVARN tab with a bypass type",
         {{"ModelSelection", "EX-KELVARN"}, {"PrintPaperSize", "A4Tab"}, {"PaperType", "Thin"}},
         false},
        {"exact names only", {{"PrintPaperSize", "postcard"}, {"PaperType", "Thick4 "}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(required(c.values), c.expected) << c.what;
}

} // namespace
