/*
 * Checks which driver keyword and which paper name PageSizeMapping answers for a paper asked of a
 * job. The job's model settings stand for a set of bits, and a paper is taken when its own set
 * shares a bit with them; otherwise both answers are "Custom". Asking for "Custom" turns the
 * question round: the job's custom width and height are matched against the papers the model
 * takes. Jobs are opened anew for each case or model, but an installed keyword lookup is shared
 * state and has to be removed after use.
 */
#include "forms/PageSizeMapping.h"

#include "tests/support/HookWriter.h"
#include "tests/support/PJLLines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenJob;
using DrvTesting::Settings;

// The job's custom size as "width x height", "none" for settings that are not there.
std::string customSize(Dom::JobNode& job) {
    // A missing size stays apart from a stored 0 here: a job with only a width of 0 gives "0 x
    // none".
    auto one = [&](const char* name) {
        return job.hasProperty(name, true) ? std::to_string(static_cast<int>(job.getProperty(name))) : "none";
    };
    return one("CustomPaperSizeWidth") + " x " + one("CustomPaperSizeHeight");
}

struct Answer {
    std::string keyword;
    std::string name;
};

// Opens a new job for each call, so one case's settings can't reach the next. The custom size is
// read before and after both queries: a mapping that sent A3 as "Custom" by storing A3's size in
// the job would fail here.
Answer ask(const Settings& settings, const std::string& paper, std::string* sizeAfter = nullptr) {
    OpenJob open;
    DrvTesting::setAll(*open.job, settings);
    const std::string before = customSize(*open.job);
    const PageSizeMapping mapping;
    Answer answer{mapping.getMediaSizeString(open.controller, paper),
                  mapping.getMediaSizeName(open.controller, paper)};
    // The queries never change the job's custom size.
    EXPECT_EQ(customSize(*open.job), before) << paper;
    if (sizeAfter)
        *sizeAfter = customSize(*open.job);
    return answer;
}

TEST(PageSizeMapping, PapersModelsAndCustomSizes) {
    struct Case {
        const char* what;
        Settings settings;
        const char* paper;
        const char* keyword;
        const char* name;
    };
    const Settings dunmere = {{"ModelSelection", "Dunmere"}};
    const Settings universal = {{"ModelSelection", "Universal"}};
    const Settings vq = {{"ModelSelection", "EX-VQ"}};
    // Takes the settings by value and returns the enlarged copy, so dunmere, universal and vq
    // themselves stay without a custom size. Sizes are in thousandths of a millimetre: A4's 210 x
    // 297 mm is 210000 x 297000.
    auto custom = [](Settings model, int width, int height) {
        model.emplace_back("CustomPaperSizeWidth", width);
        model.emplace_back("CustomPaperSizeHeight", height);
        return model;
    };
    // A custom size is compared in whole tenths of a millimetre and may be five off on each side.
    // A width of 210600 is 2106 tenths against A4's 2100, six away and refused; 210500 x 297500
    // gives 2105 and 2975, five away on both sides and accepted. One side out of range is enough
    // to refuse the paper.
    const Case cases[] = {
        {"a paper the model takes", dunmere, "B5", "JIS B5", "B5"},
        // The model does not take A3: sent as a custom paper, and the user's custom size stays.
        {"a paper the model does not take", custom(dunmere, 100000, 150000), "A3", "Custom", "Custom"},
        {"the same without a custom size", dunmere, "A3", "Custom", "Custom"},
        {"EX-ISTREL shares bit 64 with Kaku2",
         {{"ModelSelection", "EX-ISTREL"}},
         "EnvelopeKaku2",
         "KAKU2",
         "EnvelopeKaku2"},
        {"the ECO model does not take Kaku2",
         {{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "ECO"}},
         "EnvelopeKaku2",
         "Custom",
         "Custom"},
        {"no model takes A0", universal, "A0", "Custom", "Custom"},
        {"a custom size of A4", custom(universal, 210000, 297000), "Custom", "A4", "A4"},
        {"six tenths away", custom(universal, 210600, 297000), "Custom", "Custom", "Custom"},
        {"a custom size of Letter", custom(universal, 215900, 279400), "Custom", "LETTER", "Letter"},
        {"13x19 on a model that takes it", custom(vq, 330200, 482600), "Custom", "13x19inch", "_13x19inch"},
        {"13x19 on one that does not", custom(dunmere, 330200, 482600), "Custom", "Custom", "Custom"},
        // Division drops the remainder: 550 below is six tenths below, 550 above five above.
        {"550 below A4's width", custom(universal, 209450, 297000), "Custom", "Custom", "Custom"},
        {"550 above A4's width", custom(universal, 210550, 297000), "Custom", "A4", "A4"},
        {"550 below A4's height", custom(universal, 210000, 296450), "Custom", "Custom", "Custom"},
        {"500 above both", custom(universal, 210500, 297500), "Custom", "A4", "A4"},
        {"no custom size", universal, "Custom", "Custom", "Custom"},
        {"a model no bit stands for", {{"ModelSelection", "Unknown"}}, "Letter", "Custom", "Custom"},
        {"model names with case", {{"ModelSelection", "universal"}}, "Letter", "Custom", "Custom"},
        {"model value 0, custom size", custom({{"ModelSelection", "Unknown"}}, 210000, 297000), "Custom",
         "Custom", "Custom"},
        {"a tab paper's mixed-case keyword", universal, "LetterTab", "Letter", "LetterTab"},
        {"a name the table lacks", custom(universal, 100000, 150000), "Tabloid", "Custom", "Custom"},
        {"the table's closing row is no paper", universal, "custom", "Custom", "Custom"},
        {"an empty name", universal, "", "Custom", "Custom"},
    };
    for (const Case& c : cases) {
        const Answer answer = ask(c.settings, c.paper);
        EXPECT_EQ(answer.keyword, c.keyword) << c.what;
        EXPECT_EQ(answer.name, c.name) << c.what;
    }
}

TEST(PageSizeMapping, ANameTheTableLacksAddsNoPaper) {
    OpenJob open;
    open.job->setProperty("ModelSelection", "Universal", false);
    // Both lookups have to go to this one mapping: a new object for the second might not hold a
    // row the first had added.
    const PageSizeMapping mapping;
    EXPECT_EQ(mapping.getMediaSizeString(open.controller, "Tabloid"), "Custom");
    // Had the lookup added a 0 x 0 row, a 0 x 0 custom size would find it.
    open.job->setProperty("CustomPaperSizeWidth", 0, false);
    open.job->setProperty("CustomPaperSizeHeight", 0, false);
    EXPECT_EQ(mapping.getMediaSizeName(open.controller, "Custom"), "Custom");
    EXPECT_EQ(mapping.getMediaSizeString(SmartPtr<Controller>(), "A4"), "Custom")
        << "no controller, no model";
}

// The models' values: each job's settings and the bit set they stand for.
struct Model {
    const char* what;
    Settings settings;
    // More than one bit can be set, as 4 | 32 | 64 = 100 for EX-ISTREL without a sub-model.
    // Settings that name no known model give 0 and take no paper.
    int value;
};

// The rows with several settings fix which one wins. ModelNumber ZAD replaces the Dunmere
// selection (32768, not 8), ECO comes before ZAD (32), and a Mervale selection comes before ECO
// (128). Mervale without a sub-model counts as LOW, 256.
std::vector<Model> models() {
    return {
        {"Universal", {{"ModelSelection", "Universal"}}, 1},
        {"EX-TOLV", {{"ModelSelection", "EX-TOLV"}}, 2},
        {"EX-ISTREL", {{"ModelSelection", "EX-ISTREL"}}, 4 | 32 | 64},
        {"Dunmere", {{"ModelSelection", "Dunmere"}}, 8},
        {"Ferrow", {{"ModelSelection", "Ferrow"}}, 16},
        {"ECO", {{"EX-ISTRELModel", "ECO"}}, 32},
        {"Galwyn", {{"ModelSelection", "Galwyn"}}, 64},
        {"Mervale HIGH", {{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH"}}, 128},
        {"Mervale without sub-model", {{"ModelSelection", "Mervale"}}, 256},
        {"Mervale LOW", {{"ModelSelection", "Mervale"}, {"MervaleModel", "LOW"}}, 256},
        {"Mervale HIGH2", {{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}}, 512},
        {"Mervale LOW2", {{"ModelSelection", "Mervale"}, {"MervaleModel", "LOW2"}}, 1024},
        {"EX-VQ", {{"ModelSelection", "EX-VQ"}}, 2048},
        {"Corlis", {{"ModelSelection", "Corlis"}}, 4096},
        {"EX-KELVARN", {{"ModelSelection", "EX-KELVARN"}}, 8192},
        {"Brevan", {{"ModelSelection", "Brevan"}}, 16384},
        {"ZAD", {{"ModelNumber", "ZAD"}}, 32768},
        {"Lomaris", {{"ModelSelection", "Lomaris"}}, 65536},
        {"Hollet", {{"ModelSelection", "Hollet"}}, 131072},
        {"ZAD on Dunmere", {{"ModelSelection", "Dunmere"}, {"ModelNumber", "ZAD"}}, 32768},
        {"ECO before ZAD",
         {{"ModelSelection", "Galwyn"}, {"EX-ISTRELModel", "ECO"}, {"ModelNumber", "ZAD"}},
         32},
        {"Mervale over ECO",
         {{"ModelSelection", "Mervale"}, {"EX-ISTRELModel", "ECO"}, {"MervaleModel", "HIGH"}},
         128},
        {"no model", {}, 0},
        {"an unknown model", {{"ModelSelection", "Zenith"}}, 0},
    };
}

// Every paper on every model: the model's bit set decides between the keyword and "Custom".
TEST(PageSizeMapping, EveryPaperOnEveryModel) {
    struct Paper {
        const char* name;
        const char* keyword;
        // The bits of the models that take this paper: 0x3FFFF has all eighteen, 0 has none.
        // 0x3FFDF lacks only 32, so ECO gets "Custom" for A6, and 24 is 8 | 16, Dunmere and
        // Ferrow.
        int models;
    };
    const Paper papers[] = {
        {"Letter", "LETTER", 0x3FFFF},
        {"Legal", "LEGAL", 0x3FFFF},
        {"Statement", "STATEMENT", 0x3FFFF},
        {"Legal13", "LEGAL13", 0x3FFFF},
        {"Square85", "8.5 SQ", 0x3FFFF},
        {"A4", "A4", 0x3FFFF},
        {"A5", "A5", 0x3FFFF},
        {"B5", "JIS B5", 0x3FFFF},
        {"Folio", "FOLIO", 0x3FFFF},
        {"ROC16K", "ROC16K", 0x3FFFF},
        {"A6", "A6", 0x3FFDF},
        {"Postcard", "JPOST", 0x3FFDF},
        {"Computer", "COMPUTER", 0x2FFE7},
        {"A3", "A3", 0x2FFE7},
        {"B4", "JIS B4", 0x2FFE7},
        {"ROC8K", "ROC8K", 0x2FFE7},
        {"Ledger", "LEDGER", 0x2FFE7},
        {"LetterTab", "Letter", 0x2FFC7},
        {"A4Tab", "A4", 0x2FFC7},
        {"A3Wide", "A3WIDE", 0x5A83},
        {"SRA3", "320x450mm", 0x5A83},
        {"_320x460mm", "320x460mm", 0x5A83},
        {"_13x19inch", "13x19inch", 0x5800},
        {"EnvelopeCom10", "COM10", 0x357FC},
        {"EnvelopeYOU4", "YOU4", 0x357FC},
        {"EnvelopeMonarch", "MONARCH", 0x357FC},
        {"EnvelopeCHO3", "CHOU3", 0x357FC},
        {"EnvelopeDL", "DL", 0x357FC},
        {"Legal135", "LEGAL13.5", 24},
        {"Executive", "EXEC", 0x8018},
        {"IndexCard", "3X5", 24},
        {"EnvelopeCom9", "COM9", 24},
        {"EnvelopeC5", "C5", 24},
        {"EnvelopeCHO4", "CHOU4", 24},
        {"PostcardDR", "JPOSTD", 24},
        {"EnvelopeKaku2", "KAKU2", 0x25640},
        {"C6", "C6", 0},
        {"B5 ENV", "B5 ENV", 0},
        {"A2", "A2", 0},
        {"A1", "A1", 0},
        {"A0", "A0", 0},
    };
    for (const Model& model : models()) {
        // The job is shared by all papers of a model but not between models, since the custom size
        // stored at the end must be absent again for the next one.
        OpenJob open;
        DrvTesting::setAll(*open.job, model.settings);
        const PageSizeMapping mapping;
        for (const Paper& paper : papers) {
            // One shared bit is enough. EX-ISTREL has 100, and 0x25640 & 100 leaves 64, so it
            // takes EnvelopeKaku2 although bit 32 is missing there; ECO has 32 alone, gets 0 and
            // is refused.
            const bool taken = (paper.models & model.value) != 0;
            EXPECT_EQ(mapping.getMediaSizeString(open.controller, paper.name),
                      taken ? paper.keyword : "Custom")
                << paper.name << " on " << model.what;
            EXPECT_EQ(mapping.getMediaSizeName(open.controller, paper.name), taken ? paper.name : "Custom")
                << paper.name << " on " << model.what;
        }
        // Has to come before the size is stored below. Refused papers go out as "Custom", and this
        // checks that no query wrote their width or height into the job to do so.
        EXPECT_FALSE(open.job->hasProperty("CustomPaperSizeWidth", true)) << model.what;
        EXPECT_FALSE(open.job->hasProperty("CustomPaperSizeHeight", true)) << model.what;
        // Every model takes A4, so an A4 custom size goes out as A4 on all but value 0.
        open.job->setProperty("CustomPaperSizeWidth", 210000, false);
        open.job->setProperty("CustomPaperSizeHeight", 297000, false);
        EXPECT_EQ(mapping.getMediaSizeString(open.controller, "Custom"), model.value ? "A4" : "Custom")
            << model.what;
    }
}

// A custom size matching several papers goes out as the first, in byte order of the names, that
// the model takes.
TEST(PageSizeMapping, ACustomSizeTakesTheFirstPaperByNameTheModelTakes) {
    struct Case {
        const char* what;
        const char* model;
        int width, height;
        const char* keyword;
        const char* name;
    };
    // Galwyn's bit 64 is in 0x2FFC7, so it takes the Tab papers too and only the order of names
    // can decide: "A4" is a prefix of "A4Tab" and sorts first. Both have the keyword "A4", so the
    // name alone tells them apart. In the envelope rows the size is the same and the model
    // decides: Universal's bit 1 is not in 0x357FC, Galwyn's 64 is.
    const Case cases[] = {
        {"A4 before A4Tab", "Galwyn", 210000, 297000, "A4", "A4"},
        {"Letter before LetterTab", "Galwyn", 215900, 279400, "LETTER", "Letter"},
        {"SRA3 on a model that takes it", "EX-VQ", 320000, 450000, "320x450mm", "SRA3"},
        {"SRA3 on one that does not", "Dunmere", 320000, 450000, "Custom", "Custom"},
        {"EnvelopeYOU4 on a model without it", "Universal", 105000, 235000, "Custom", "Custom"},
        {"EnvelopeYOU4 on one with it", "Galwyn", 105000, 235000, "YOU4", "EnvelopeYOU4"},
    };
    for (const Case& c : cases) {
        const Answer answer = ask({{"ModelSelection", c.model},
                                   {"CustomPaperSizeWidth", c.width},
                                   {"CustomPaperSizeHeight", c.height}},
                                  "Custom");
        EXPECT_EQ(answer.keyword, c.keyword) << c.what;
        EXPECT_EQ(answer.name, c.name) << c.what;
    }
}

// Takes the lookup out when the test ends, also when it leaves early through an exception.
// setLookup is called on the class and not on an object, so a lookup left installed would answer
// in other tests as well.
struct LookupGuard {
    ~LookupGuard() { PageSizeMapping::setLookup(nullptr); }
};

TEST(PageSizeMapping, AnInstalledLookupAnswersTheKeywordsUntilRemoved) {
    LookupGuard guard;
    PageSizeMapping::setLookup(
        [](SmartPtr<Controller>, const std::string& paper) { return "FIXED_" + paper; });
    // Dunmere does not take A3, so the table would give "Custom": the lookup's answer stands
    // whatever the model takes.
    EXPECT_EQ(ask({{"ModelSelection", "Dunmere"}}, "A3").keyword, "FIXED_A3");
    EXPECT_EQ(ask({{"ModelSelection", "Dunmere"}}, "A3").name, "Custom") << "names still come from the table";
    PageSizeMapping::setLookup(nullptr);
    EXPECT_EQ(ask({{"ModelSelection", "Dunmere"}}, "B5").keyword, "JIS B5");
}

} // namespace
