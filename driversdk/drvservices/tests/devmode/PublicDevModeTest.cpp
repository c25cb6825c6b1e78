#include "devmode/PublicDevMode.h"

#include "core/TextConv.h"
#include "core/UnitArray.h"
#include "qvplatform/Identity.h"
#include "qvplatform/PrintCore.h"
#include "qvplatform/Spooler.h"
#include "testing/SpoolerFixture.h"
#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "tests/support/PropertyListing.h"

#include <windows.h>

#include <functional>
#include <map>

using Qvist::Property;
using Qvist::PublicDevMode;
using Qvist::SmartPtr;
using QvPlatform::PrintCore;
using QvTesting::listing;
using QvTesting::valueOf;
namespace Sp = QvPlatform::Spooler;

namespace {

// A DEVMODE in a buffer of exactly its dmSize bytes (so ASan sees any access past it).
class Record {
public:
    explicit Record(uint16_t size = sizeof(DEVMODEW)) : bytes_(size, 0) {
        dm()->dmSize = size;
        Qvist::toUnitArray(L"Kv Driver", dm()->dmDeviceName, CCHDEVICENAME);
    }
    DEVMODEW* dm() { return reinterpret_cast<DEVMODEW*>(bytes_.data()); }
    DEVMODEW* operator->() { return dm(); }
    void paper(short id, short width, short length, const wchar_t* form = nullptr) {
        dm()->dmPaperSize = id;
        dm()->dmPaperWidth = width;
        dm()->dmPaperLength = length;
        if (form)
            Qvist::toUnitArray(form, dm()->dmFormName, CCHFORMNAME);
    }

private:
    std::vector<uint8_t> bytes_;
};

// The fields writeProperties may write, as one line.
std::string fieldsOf(DEVMODEW* dm) {
    char line[512];
    std::snprintf(line, sizeof(line),
                  "fields=%08X paper=%d %dx%d form=%s orientation=%d copies=%d source=%d color=%d duplex=%d "
                  "collate=%d quality=%d y=%d media=%u icm=%u/%u",
                  static_cast<unsigned>(dm->dmFields), dm->dmPaperSize, dm->dmPaperWidth, dm->dmPaperLength,
                  Qvist::narrow(Qvist::fromUnitArray(dm->dmFormName, CCHFORMNAME)).c_str(), dm->dmOrientation,
                  dm->dmCopies, dm->dmDefaultSource, dm->dmColor, dm->dmDuplex, dm->dmCollate,
                  dm->dmPrintQuality, dm->dmYResolution, static_cast<unsigned>(dm->dmMediaType),
                  static_cast<unsigned>(dm->dmICMMethod), static_cast<unsigned>(dm->dmICMIntent));
    return line;
}

std::vector<std::string> setOptionsOf(const PrintCore& core) {
    std::vector<std::string> out;
    for (const PrintCore::SetOptionsCall& call : core.setOptionsCalls()) {
        EXPECT_EQ(call.devmode, nullptr);
        EXPECT_EQ(call.size, 0u);
        EXPECT_TRUE(call.resolveConflicts);
        for (const auto& [feature, option] : call.pairs)
            out.push_back(feature + "=" + option);
    }
    return out;
}

enum class Core { None, PostScript, Other };

class PublicDevModeTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        log_ = QvTesting::CaptureLogger::install("error|info");
        Sp::FormSetup square;
        square.name = L"Square100";
        square.cx = square.cy = 100000;
        Sp::addForm(square);
        Sp::FormSetup poster;
        poster.name = L"Poster";
        poster.cx = 300000;
        poster.cy = 400000;
        Sp::addForm(poster);
    }

    // A core of that kind (null for none) that the test holds one reference of.
    static PrintCore* makeCore(Core kind) {
        return kind == Core::None ? nullptr : new PrintCore(kind == Core::PostScript);
    }

    SmartPtr<PublicDevMode> mapping_{new PublicDevMode(SmartPtr<Qvist::Services::Logger>(), 0)};
    SmartPtr<QvTesting::CaptureLogger> log_;
};

// Each DEVMODE read into settings, checked as the whole resulting settings (golden files) and
// by the settings that show its rule.
TEST_F(PublicDevModeTest, LoadingEachDevmodeGivesItsWholeSettings) {
    struct Case {
        const char* name;
        std::function<void(Record&)> record;
        std::function<void(Property&)> settings;
        Core core;
        std::map<std::string, std::string> keys;
        uint16_t langId = 0x0407; // German: not a North American shipment
    };
    auto none = [](Property&) {};
    auto printer = [](Property& s) { s["orvelle.printer.name"] = "Office"; };
    const Case cases[] = {
        {"copies_only",
         [](Record& r) {
             r->dmFields = DM_COPIES;
             r->dmCopies = 5;
         },
         [](Property& s) { s["NumberOfCopies"] = 2; },
         Core::None,
         {{"NumberOfCopies", "Int:5"}, {"PrivateNumberOfCopies", "Int:2"}}},
        {"a4_by_number",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(9, 2100, 2970);
         },
         [](Property& s) { s["PaperSizeWidth"] = 1; },
         Core::None,
         {{"OriginalPaperSize", "String:A4"}, {"PaperSize", "String:A4"}, {"PaperSizeWidth", "Int:1"}}},
        {"folio_as_legal13",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(14, 2159, 3302);
         },
         none,
         Core::None,
         {{"OriginalPaperSize", "String:Legal13"}}},
        {"folio",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(14, 2100, 3300);
         },
         none,
         Core::None,
         {{"OriginalPaperSize", "String:Folio"}}},
        {"user_a4_exact",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE | DM_FORMNAME;
             r.paper(256, 2100, 2970, L"A4");
         },
         none,
         Core::PostScript,
         {{"OriginalPaperSize", "String:A4"}, {"PaperSizeWidth", "Int:210000"}}},
        {"user_a4_one_side_off",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE | DM_FORMNAME;
             r.paper(256, 2100, 3000, L"A4");
         },
         none,
         Core::PostScript,
         {{"OriginalPaperSize", "String:Custom"}, {"CustomOriginalPaperSize", "String:A4"}}},
        {"user_a4_both_off_ask_postscript_core",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE | DM_FORMNAME;
             r.paper(256, 2000, 3000, L"A4");
         },
         none,
         Core::PostScript,
         {{"OriginalPaperSize", "String:Custom"}, {"CustomOriginalPaperSizeWidth", "Int:200000"}}},
        {"user_size_without_form_name",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
             r.paper(256, 1000, 1000);
         },
         printer,
         Core::None,
         {{"OriginalPaperSize", "String:Custom"},
          {"CustomOriginalPaperSize", "String:Square100"},
          {"CustomOriginalPaperSizeWidth", "Int:100000"},
          {"CustomOriginalPaperSizeHeight", "Int:100000"}}},
        {"unknown_300_international",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(300, 1500, 1500);
         },
         none,
         Core::None,
         {{"OriginalPaperSize", "String:A4"}}},
        {"unknown_300_north_america",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(300, 1500, 1500);
         },
         none,
         Core::None,
         {{"OriginalPaperSize", "String:Letter"}},
         0x0409},
        {"number_117_searches_custom_forms",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(117, 1000, 1000);
         },
         printer,
         Core::None,
         {{"OriginalPaperSize", "String:Custom"}, {"CustomOriginalPaperSize", "String:Square100"}}},
        {"number_118_falls_back",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(118, 1000, 1000);
         },
         printer,
         Core::None,
         {{"OriginalPaperSize", "String:A4"}, {"CustomOriginalPaperSize", "String:"}}},
        {"print_paper_size",
         [](Record& r) {
             r->dmFields = DM_PAPERSIZE;
             r.paper(9, 2100, 2970);
         },
         [](Property& s) {
             s["PrintPaperSize"] = "A3";
             s["CustomPrintPaperSizeWidth"] = 7;
         },
         Core::None,
         {{"PaperSize", "String:A3"}, {"OriginalPaperSize", "String:A4"}, {"CustomPaperSizeWidth", "Int:7"}}},
        {"source_override_off",
         [](Record& r) {
             r->dmFields = DM_DEFAULTSOURCE;
             r->dmDefaultSource = 2;
         },
         [](Property& s) { s["OverrideDPS"] = "False"; },
         Core::None,
         {{"PaperSource", "String:Drawer3"}}},
        {"source_override_on",
         [](Record& r) {
             r->dmFields = DM_DEFAULTSOURCE;
             r->dmDefaultSource = 2;
         },
         [](Property& s) { s["OverrideDPS"] = "True"; },
         Core::None,
         {{"PaperSource", "missing"}}},
        {"colour_monochrome",
         [](Record& r) {
             r->dmFields = DM_COLOR;
             r->dmColor = 1;
         },
         none,
         Core::None,
         {{"Color", "String:Black-White"}, {"ColorRenderMode", "String:Black-White"}}},
        {"colour_with_coin_controller",
         [](Record& r) {
             r->dmFields = DM_COLOR;
             r->dmColor = 2;
         },
         [](Property& s) {
             s["Color"] = "Black-White";
             s["CoinController"] = "True";
         },
         Core::None,
         {{"Color", "String:Color"}, {"ColorRenderMode", "String:FullColor"}}},
        {"colour_auto",
         [](Record& r) {
             r->dmFields = DM_COLOR;
             r->dmColor = 2;
         },
         none,
         Core::None,
         {{"Color", "String:Auto"}, {"ColorRenderMode", "String:Auto"}}},
        {"colour_kept",
         [](Record& r) {
             r->dmFields = DM_COLOR;
             r->dmColor = 2;
         },
         [](Property& s) { s["Color"] = "Color"; },
         Core::None,
         {{"Color", "String:Color"}, {"ColorRenderMode", "missing"}}},
        {"orientation_duplex_media",
         [](Record& r) {
             r->dmFields = DM_ORIENTATION | DM_DUPLEX | DM_MEDIATYPE;
             r->dmOrientation = 2;
             r->dmDuplex = 3;
             r->dmMediaType = 277;
         },
         [](Property& s) {
             s["Rotate180"] = "Rotate180";
             s["DocumentBinding_Booklet"] = "Left";
         },
         Core::None,
         {{"Orientation", "String:ReverseLandscape"},
          {"_2SidePrinting", "String:Booklet"},
          {"PaperType", "String:Thick1Back"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvPlatform::Locale::setSystemLangId(c.langId);
        Record record;
        c.record(record);
        Property settings;
        c.settings(settings);
        PrintCore* core = makeCore(c.core);
        if (core)
            core->setOption("PageSize", "Tabloid");
        mapping_->loadProperties(record.dm(), core, settings);
        for (const auto& [key, expected] : c.keys)
            EXPECT_EQ(valueOf(settings, key), expected) << key;
        EXPECT_GOLDEN(std::string("driversdk/drvservices/tests/devmode/golden/load_") + c.name + ".txt",
                      listing(settings));
        if (core) {
            EXPECT_EQ(core->references(), 1u);
            core->Release();
        }
    }
}

TEST_F(PublicDevModeTest, AUserSizeWithoutAKnownNameAsksTheCoreForItsPaperOption) {
    for (bool postScript : {true, false}) {
        SCOPED_TRACE(postScript);
        Record record;
        record->dmFields = DM_PAPERSIZE | DM_FORMNAME;
        record->dmDriverExtra = 300;
        record.paper(256, 2000, 3000, L"A4");
        PrintCore* core = new PrintCore(postScript);
        core->setOption(postScript ? "PageSize" : "PaperSize", "Tabloid");
        Property settings;
        mapping_->loadProperties(record.dm(), core, settings);
        ASSERT_EQ(core->getOptionCalls().size(), 1u);
        EXPECT_EQ(core->getOptionCalls()[0].feature, postScript ? "PageSize" : "PaperSize");
        EXPECT_EQ(core->getOptionCalls()[0].size, sizeof(DEVMODEW) + 300);
        // The core's "Tabloid" is the form name matched by size: 2000 by 3000 is none of its window.
        EXPECT_EQ(valueOf(settings, "OriginalPaperSize"), "String:Custom");
        EXPECT_EQ(core->references(), 1u);
        core->Release();
    }
}

TEST_F(PublicDevModeTest, WritingSettingsFillsTheRecordAndTellsTheCoreItsOptions) {
    auto common = [](Property& s) {
        s["OriginalPaperSize"] = "Ledger";
        s["_2SidePrinting"] = "Booklet";
        s["PaperSource"] = "Drawer2";
        s["Collate"] = "collate";
        s["Resolution"] = "_1200dpi";
        s["PaperType"] = "Plain";
        s["Color"] = "Auto";
        s["NumberOfCopies"] = 3;
        s["Orientation"] = "Landscape";
    };
    struct Case {
        const char* name;
        Core core;
        std::function<void(Property&)> settings;
        std::vector<std::string> options;
        std::string fields;
    };
    const Case cases[] = {
        {"PostScript core",
         Core::PostScript,
         common,
         {"Collate=ON", "Duplex=DuplexTumble", "PageSize=Tabloid"},
         "fields=0281AF02 paper=17 2100x2970 form=A4 orientation=2 copies=3 source=3 color=2 duplex=0 "
         "collate=1 "
         "quality=1200 y=1200 media=256 icm=1/0"},
        {"another core",
         Core::Other,
         common,
         {"Collate=ON", "Duplex=HORIZONTAL", "InputBin=DRAWER2", "MediaType=Plain", "PaperSize=Tabloid",
          "Resolution=DPI1200"},
         "fields=0081AD02 paper=17 2100x2970 form=A4 orientation=2 copies=3 source=0 color=2 duplex=0 "
         "collate=1 "
         "quality=1200 y=1200 media=0 icm=1/0"},
        {"no core",
         Core::None,
         common,
         {},
         "fields=0281BF02 paper=17 2100x2970 form=A4 orientation=2 copies=3 source=3 color=2 duplex=1 "
         "collate=1 "
         "quality=1200 y=1200 media=256 icm=1/0"},
        {"folio",
         Core::Other,
         [](Property& s) { s["OriginalPaperSize"] = "Folio"; },
         {"PaperSize=A4_PLUS"},
         "fields=00810002 paper=60 2100x2970 form=A4 orientation=0 copies=0 source=0 color=0 duplex=0 "
         "collate=0 "
         "quality=0 y=0 media=0 icm=1/0"},
        {"a named paper without number",
         Core::PostScript,
         [](Property& s) { s["OriginalPaperSize"] = "_320x460mm"; },
         {"PageSize=320x460mm"},
         "fields=0081000E paper=9 3200x4600 form=320x460mm orientation=0 copies=0 source=0 color=0 duplex=0 "
         "collate=0 quality=0 y=0 media=0 icm=1/0"},
        {"a custom form the list lacks",
         Core::Other,
         [](Property& s) {
             s["OriginalPaperSize"] = "Custom";
             s["CustomOriginalPaperSize"] = "Nowhere";
             s["orvelle.printer.name"] = "Office";
         },
         {"PaperSize=CUSTOMSIZE"},
         "fields=00810002 paper=9 2100x2970 form=A4 orientation=0 copies=0 source=0 color=0 duplex=0 "
         "collate=0 "
         "quality=0 y=0 media=0 icm=1/0"},
        {"a custom form of the list",
         Core::None,
         [](Property& s) {
             s["OriginalPaperSize"] = "Custom";
             s["CustomOriginalPaperSize"] = "Poster";
             s["orvelle.printer.name"] = "Office";
         },
         {},
         "fields=0081000E paper=2 3000x4000 form=Poster orientation=0 copies=0 source=0 color=0 duplex=0 "
         "collate=0 quality=0 y=0 media=0 icm=1/0"},
        {"long edge without core",
         Core::None,
         [](Property& s) {
             s["_2SidePrinting"] = "LongEdge";
             s["PaperType"] = "Plain_Auto";
             s["ColorIntent"] = "AbsoluteColorimetric";
         },
         {},
         "fields=03811002 paper=9 2100x2970 form=A4 orientation=0 copies=0 source=0 color=0 duplex=2 "
         "collate=0 "
         "quality=0 y=0 media=256 icm=4/4"},
        {"booklet binding without core",
         Core::None,
         [](Property& s) {
             s["_2SidePrinting"] = "None";
             s["DocumentBinding_Booklet"] = "Left";
             s["PaperType"] = "Nothing";
         },
         {},
         "fields=02811002 paper=9 2100x2970 form=A4 orientation=0 copies=0 source=0 color=0 duplex=3 "
         "collate=0 "
         "quality=0 y=0 media=0 icm=1/0"},
        {"media with a core",
         Core::Other,
         [](Property& s) {
             s["PaperType"] = "EnvelopeBack";
             s["Orientation"] = "ReverseLandscape";
         },
         {"MediaType=EnvelopePlainBack"},
         "fields=00810002 paper=9 2100x2970 form=A4 orientation=0 copies=0 source=0 color=0 duplex=0 "
         "collate=0 "
         "quality=0 y=0 media=0 icm=1/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record record;
        record->dmFields = DM_PAPERSIZE | DM_FORMNAME;
        record.paper(9, 2100, 2970, L"A4");
        Property settings;
        c.settings(settings);
        PrintCore* core = makeCore(c.core);
        mapping_->writeProperties(record.dm(), core, settings);
        EXPECT_EQ(fieldsOf(record.dm()), c.fields);
        if (core) {
            EXPECT_EQ(setOptionsOf(*core), c.options);
            EXPECT_EQ(mapping_->getIsPostScript(), c.core == Core::PostScript);
            EXPECT_EQ(core->references(), 1u) << "the PostScript query's reference was released";
            core->Release();
        }
    }
}

TEST_F(PublicDevModeTest, ThePaperOfRecord47AtCustomSizeStaysAndTheCoreGetsTheCustomOption) {
    Record record;
    record.paper(47, 2200, 2200);
    Property settings;
    settings["OriginalPaperSize"] = "A4";
    PrintCore* core = new PrintCore(true);
    mapping_->writeProperties(record.dm(), core, settings);
    EXPECT_EQ(record->dmPaperSize, 47);
    EXPECT_EQ(setOptionsOf(*core), std::vector<std::string>{"PageSize=CustomPageSize"});
    core->Release();
}

TEST_F(PublicDevModeTest, ASourceSeenOnReadingLeavesNoStrayIdentifierForAnEmptySource) {
    Record in;
    in->dmFields = DM_DEFAULTSOURCE;
    in->dmDefaultSource = 260;
    Property settings;
    settings["OverrideDPS"] = "False";
    mapping_->loadProperties(in.dm(), nullptr, settings);
    EXPECT_EQ(valueOf(settings, "PaperSource"), "String:");

    Record out;
    out->dmDefaultSource = 7;
    mapping_->writeProperties(out.dm(), nullptr, settings);
    EXPECT_EQ(out->dmDefaultSource, 0);
}

TEST_F(PublicDevModeTest, AnOlderShorterRecordIsNeitherReadNorWrittenPastItsSize) {
    Record record(188); // without the colour-matching and media fields
    record->dmFields = DM_MEDIATYPE | DM_COPIES;
    record->dmCopies = 4;
    Property settings;
    mapping_->loadProperties(record.dm(), nullptr, settings);
    EXPECT_EQ(valueOf(settings, "PaperType"), "missing");
    EXPECT_EQ(valueOf(settings, "NumberOfCopies"), "Int:4");

    settings["PaperType"] = "Plain";
    settings["ColorIntent"] = "AbsoluteColorimetric";
    record->dmFields = 0;
    mapping_->writeProperties(record.dm(), nullptr, settings);
    EXPECT_EQ(record->dmFields, static_cast<DWORD>(DM_COPIES));
    EXPECT_EQ(record->dmCopies, 4);
}

TEST_F(PublicDevModeTest, TheOptionsAreLoggedAsTheyAreSent) {
    Property settings;
    settings["Collate"] = "uncollate";
    Record record;
    PrintCore* core = new PrintCore(false);
    mapping_->writeProperties(record.dm(), core, settings);
    EXPECT_EQ(log_->count("WriteOptions in PublicDevmode\n"), 1u);
    EXPECT_EQ(log_->count("options.pszFeature=Collate\n"), 1u);
    EXPECT_EQ(log_->count("options.pszOption=OFF\n"), 1u);
    core->Release();
}

TEST_F(PublicDevModeTest, ValidateWritesA4AndThePaperNameOfARecordComesFromItsNumberOrForm) {
    Record in, out;
    out.paper(8, 2970, 4200, L"A3");
    mapping_->validate(Qvist::Printer(L"Office"), in.dm(), out.dm());
    EXPECT_EQ(out->dmPaperSize, 9);
    EXPECT_EQ(Qvist::fromUnitArray(out->dmFormName, CCHFORMNAME), L"A4");
    EXPECT_EQ(out->dmFields, static_cast<DWORD>(DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PAPERSIZE));
    mapping_->validate(Qvist::Printer(L"Office"), nullptr, in.dm());
    EXPECT_EQ(in->dmPaperSize, 0);

    const std::tuple<short, const wchar_t*, std::string> papers[] = {
        {9, L"", "A4"}, {3, L"", "Ledger"}, {2, L"", ""}, {300, L"A4_PLUS", "Folio"}, {300, L"A4", ""}};
    for (const auto& [id, form, name] : papers) {
        Record r;
        r.paper(id, 0, 0, form);
        EXPECT_EQ(mapping_->getQvPaperSize(r.dm()), name) << id;
    }
}

} // namespace
