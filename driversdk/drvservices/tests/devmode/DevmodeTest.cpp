#include "devmode/Devmode.h"

#include "core/Exception.h"
#include "core/File.h"
#include "core/LittleEndian.h"
#include "core/TextConv.h"
#include "core/UnitArray.h"
#include "devmode/Checksums.h"
#include "devmode/DevmodeLoader.h"
#include "devmode/DrvHost.h"
#include "model/Model.h"
#include "properties/Transition.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Spooler.h"
#include "testing/CaptureLogger.h"
#include "testing/DevmodeBuffers.h"
#include "testing/SpoolerFixture.h"
#include "tests/support/PropertyListing.h"

#include <gtest/gtest.h>

#include <wingdi.h>

#include <algorithm>
#include <functional>
#include <cstring>

using Qvist::Devmode;
using Qvist::KestDevMode;
using Qvist::Model;
using Qvist::PrivateDevmode;
using Qvist::Property;
using Qvist::PropertyManager;
using Qvist::PropertyValue;
using Qvist::SmartPtr;
using QvTesting::Bytes;
using QvTesting::CoreLayout;
using QvTesting::valueOf;
namespace LE = Qvist::LittleEndian;
namespace Sp = QvPlatform::Spooler;

namespace {

using Log = Qvist::Services::Logger;

// The texts of captured lines, without time stamp and level tag.
std::vector<std::string> textsOf(QvTesting::CaptureLogger& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines())
        out.push_back(line.substr(line.find("] ") + 2));
    return out;
}

bool allZero(const uint8_t* bytes, size_t size) {
    return std::all_of(bytes, bytes + size, [](uint8_t b) { return b == 0; });
}

class DevmodeTest : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        QvPlatform::Locale::setSystemLangId(0x0407); // not a North American shipment
        log_ = QvTesting::CaptureLogger::install("error|warning|verbose");
    }
    void TearDown() override { QvPlatform::Locale::reset(); }

    SmartPtr<PrivateDevmode> fields() {
        return SmartPtr<PrivateDevmode>(new PrivateDevmode(log_, QvTesting::sampleFieldRows()));
    }
    SmartPtr<Devmode> devmode(SmartPtr<PrivateDevmode> privatePart) {
        return SmartPtr<Devmode>(new Devmode(log_, SmartPtr<Qvist::PublicDevMode>(), privatePart));
    }
    // A private block whose fields differ from their initial values.
    Bytes changedBlock() {
        SmartPtr<PrivateDevmode> f = fields();
        Property settings;
        settings["Orientation"] = "Landscape";
        settings["NumberOfCopies"] = 5;
        settings["JobName"] = "Minutes";
        settings["Staple"] = "Left";
        settings["Gamma"] = 2.25;
        f->readFieldsFromProperties(settings, true);
        return QvTesting::blockOf(*f);
    }
    std::vector<std::string> lines() { return textsOf(*log_); }

    SmartPtr<QvTesting::CaptureLogger> log_;
};

// Whole DEVMODEs of both core layouts travel into settings and back: the public part wins
// where both carry a setting, the core driver's part and the bytes around the block stay.
TEST_F(DevmodeTest, WholeDevmodesOfBothLayoutsRoundTripTheirSettings) {
    struct Case {
        CoreLayout layout;
        uint16_t coreSize;
    } cases[] = {{CoreLayout::Unidrv, 48}, {CoreLayout::PostScript, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coreSize);
        Bytes whole =
            QvTesting::wholeDevmode(QvTesting::publicDevmode(), c.layout, c.coreSize, changedBlock());
        const size_t at =
            Qvist::kestBlockOffset(QvTesting::devmodeIn(whole), c.layout == CoreLayout::PostScript);
        ASSERT_EQ(at, QvTesting::blockOffsetIn(c.coreSize));
        const Bytes core(whole.begin() + 220, whole.begin() + static_cast<long>(at));

        SmartPtr<Devmode> reader = devmode(fields());
        PropertyManager settings;
        reader->readFrom(QvTesting::devmodeIn(whole), QvTesting::blockIn(whole, at), nullptr, settings);
        EXPECT_EQ(valueOf(settings, "Orientation"), "String:Portrait") << "the public part wins";
        EXPECT_EQ(valueOf(settings, "NumberOfCopies"), "Int:1");
        EXPECT_EQ(valueOf(settings, "JobName"), "String:Minutes");
        EXPECT_EQ(valueOf(settings, "Staple"), "String:Left");

        settings["Orientation"] = "Landscape";
        settings["NumberOfCopies"] = 3;
        settings["JobName"] = "Report";
        settings["Staple"] = "None";
        reader->writeTo(settings, nullptr, QvTesting::devmodeIn(whole), QvTesting::blockIn(whole, at));
        EXPECT_EQ(QvTesting::devmodeIn(whole)->dmOrientation, DMORIENT_LANDSCAPE);
        EXPECT_EQ(QvTesting::devmodeIn(whole)->dmCopies, 3);
        EXPECT_EQ(Bytes(whole.begin() + 220, whole.begin() + static_cast<long>(at)), core);

        SmartPtr<Devmode> again = devmode(fields());
        PropertyManager back;
        again->readFrom(QvTesting::devmodeIn(whole), QvTesting::blockIn(whole, at), nullptr, back);
        for (const char* name : {"Orientation", "NumberOfCopies", "JobName", "Staple", "Gamma"})
            EXPECT_EQ(valueOf(back, name), valueOf(settings, name)) << name;
        EXPECT_EQ(valueOf(back, "Orientation"), "String:Landscape");
        EXPECT_EQ(valueOf(back, "Gamma"), "Type4:") << "a real setting comes back as a real";
        EXPECT_DOUBLE_EQ(static_cast<double>(back["Gamma"]), 2.25);
    }
    EXPECT_TRUE(lines().empty());
}

TEST_F(DevmodeTest, AZeroedOrDamagedDestinationBlockIsLeftAloneWithAWarning) {
    const Bytes blocks[] = {Bytes(Qvist::KestBlock::kSize, 0), QvTesting::withBadHeader(changedBlock())};
    for (const Bytes& block : blocks) {
        Bytes whole = QvTesting::wholeDevmode(QvTesting::publicDevmode(), CoreLayout::Unidrv, 24, block);
        SmartPtr<Devmode> dm = devmode(fields());
        PropertyManager settings;
        settings["NumberOfCopies"] = 7;
        log_->clear();
        dm->writeTo(settings, nullptr, QvTesting::devmodeIn(whole), QvTesting::blockIn(whole, 244));
        EXPECT_EQ(Bytes(whole.begin() + 244, whole.end()), block);
        EXPECT_EQ(QvTesting::devmodeIn(whole)->dmCopies, 7) << "the public part is still written";
        EXPECT_EQ(lines(),
                  (std::vector<std::string>{
                      "The destination is not the driver's private block: private settings not written\n"}));

        // Reading such a block gives no private settings either.
        PropertyManager read;
        dm->readFrom(nullptr, QvTesting::blockIn(whole, 244), nullptr, read);
        EXPECT_EQ(read.size(), 0u);
    }
}

TEST_F(DevmodeTest, InvalidPublicPartsAreSkipped) {
    DEVMODEW noNul = QvTesting::publicDevmode();
    std::fill(std::begin(noNul.dmDeviceName), std::end(noNul.dmDeviceName), u'x');
    SmartPtr<Devmode> dm = devmode(fields());
    PropertyManager settings;
    settings["NumberOfCopies"] = 9;
    dm->writeToPublic(settings, nullptr, &noNul);
    EXPECT_EQ(noNul.dmCopies, 1);
    dm->readFromPublic(&noNul, nullptr, settings);
    EXPECT_EQ(valueOf(settings, "NumberOfCopies"), "Int:9");
    dm->writeToPublic(settings, nullptr, nullptr);
}

TEST_F(DevmodeTest, ConvertAndMergeRewriteTheOutputFromTheInputOrFromTheFields) {
    const Bytes valid = changedBlock();
    const Bytes badHeader = QvTesting::withBadHeader(valid);
    const Bytes damaged = QvTesting::withDamagedRecords(valid);
    auto headerOf = [](const Bytes& b, const char* level) {
        std::vector<std::string> out;
        const char* names[] = {"Header dwSize", "Header dwSignature", "Header dwVersion", "sizeInUse",
                               "checksum"};
        for (int i = 0; i < 5; ++i)
            out.push_back(std::string(level) + "Kest Devmode " + names[i] + " = " +
                          std::to_string(LE::loadU32(b.data() + 4 * i)) + "\n");
        return out;
    };
    auto tagged = [&]() {
        std::vector<std::string> out;
        for (const std::string& line : log_->lines()) {
            const bool warning = line.find("[Warning]") != std::string::npos;
            out.push_back((warning ? "W " : "V ") + line.substr(line.find("] ") + 2));
        }
        return out;
    };

    struct Case {
        const char* name;
        bool merge;
        const Bytes& in;
        bool inputValid;
    } cases[] = {
        {"convert valid", false, valid, true},
        {"merge valid", true, valid, true},
        {"convert bad header", false, badHeader, false},
        {"merge bad header", true, badHeader, false},
        {"convert damaged records", false, damaged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<PrivateDevmode> f = fields();
        SmartPtr<Devmode> dm = devmode(f);
        Bytes in = c.in;
        Bytes out = QvTesting::emptyBlock();
        LE::storeU32(out.data() + 8, 77); // an older version in the output: its header is recognisable
        LE::storeU32(out.data() + 16, Qvist::genChecksum(reinterpret_cast<const char*>(out.data()), 16));
        const Bytes outBefore = out;
        log_->clear();
        EXPECT_TRUE(c.merge ? dm->merge(QvTesting::asBlock(in), QvTesting::asBlock(out))
                            : dm->convert(QvTesting::asBlock(in), QvTesting::asBlock(out)));

        std::vector<std::string> expected;
        if (c.inputValid) {
            expected = headerOf(c.in, "V ");
            expected.insert(expected.begin(), "V Kest Devmode Valid !!!\n");
        } else {
            expected = headerOf(c.merge ? outBefore : c.in, "W ");
            expected.insert(expected.begin(), "W Kest Devmode Invalid !!!\n");
        }
        std::vector<std::string> logged = tagged();
        logged.erase(
            std::remove_if(logged.begin(), logged.end(),
                           [](const std::string& l) { return l.find("Kest Devmode") == std::string::npos; }),
            logged.end()); // the reader's own lines about the damaged records
        EXPECT_EQ(logged, expected);

        // The output is always the current layout; its fields are the input's when it was
        // valid, else the fields' initial state.
        SmartPtr<PrivateDevmode> check = fields();
        ASSERT_TRUE(check->isValid(QvTesting::asBlock(out)));
        EXPECT_EQ(LE::loadU32(out.data() + 8), Qvist::KestBlock::kVersion);
        check->readKestDevMode(QvTesting::asBlock(out));
        Property present;
        check->writeProperties(present);
        if (std::string(c.name) == "convert damaged records") {
            EXPECT_EQ(LE::loadU32(out.data() + 12), 0u);
            EXPECT_EQ(present.size(), 0u);
        } else if (c.inputValid) {
            EXPECT_EQ(valueOf(present, "JobName"), "String:Minutes");
        } else {
            EXPECT_EQ(valueOf(present, "JobName"), "String:Untitled");
        }
    }
}

TEST_F(DevmodeTest, ConvertWithNullBlocksOrNoFieldsLogsButWritesNothingItCannotWrite) {
    SmartPtr<Devmode> dm = devmode(fields());
    Bytes out = QvTesting::emptyBlock();
    log_->clear();
    EXPECT_TRUE(dm->convert(nullptr, QvTesting::asBlock(out)));
    EXPECT_EQ(lines(), (std::vector<std::string>{"Kest Devmode Invalid !!!\n"})) << "no header lines";
    EXPECT_TRUE(dm->merge(QvTesting::asBlock(out), nullptr));

    // Before the host has set the private part: the input counts as invalid and the output
    // keeps what it holds.
    SmartPtr<Devmode> bare = devmode(SmartPtr<PrivateDevmode>());
    Bytes in = changedBlock();
    Bytes untouched(Qvist::KestBlock::kSize, 0x5A);
    EXPECT_TRUE(bare->convert(QvTesting::asBlock(in), QvTesting::asBlock(untouched)));
    EXPECT_EQ(untouched, Bytes(Qvist::KestBlock::kSize, 0x5A));
    // The four-pointer form ignores the public parts.
    EXPECT_TRUE(dm->convert(nullptr, QvTesting::asBlock(in), nullptr, QvTesting::asBlock(untouched)));
    EXPECT_TRUE(fields()->isValid(QvTesting::asBlock(untouched)));
}

TEST_F(DevmodeTest, TheDefaultPrivateBlockIsFixedAtTheFirstCall) {
    SmartPtr<PrivateDevmode> f = fields();
    SmartPtr<Devmode> dm = devmode(f);
    EXPECT_TRUE(dm->defaultPrivate(nullptr));
    Property later;
    later["JobName"] = "Changed";
    f->readFieldsFromProperties(later, true);
    Bytes out(Qvist::KestBlock::kSize, 0xEE);
    EXPECT_TRUE(dm->defaultPrivate(QvTesting::asBlock(out)));
    SmartPtr<PrivateDevmode> check = fields();
    check->readKestDevMode(QvTesting::asBlock(out));
    EXPECT_EQ(static_cast<std::string>(check->getProperty("JobName")), "Untitled");

    SmartPtr<Devmode> bare = devmode(SmartPtr<PrivateDevmode>());
    bare->defaultPrivate(nullptr);
    bare->setPrivateDevmode(f);
    bare->defaultPrivate(QvTesting::asBlock(out));
    EXPECT_TRUE(allZero(out.data(), out.size())) << "zero for good";
}

// The public defaults: colour by model, the duplex decision, and the paper size of a North
// American shipment.
TEST_F(DevmodeTest, MonochromeModelsGetMonochromeWhateverTheSettingsSaid) {
    struct Case {
        const char* model;
        short colour;
    } cases[] = {{"Brevan", DMCOLOR_MONOCHROME},
                 {"EX-KELVARN", DMCOLOR_MONOCHROME},
                 {"brevan", DMCOLOR_COLOR},
                 {"Other", DMCOLOR_COLOR}};
    for (const Case& c : cases) {
        SmartPtr<Model> model(new Model);
        SmartPtr<Qvist::State::Transition> t(new Qvist::State::Transition("Color", PropertyValue("Color")));
        model->apply(t);
        PropertyManager device;
        device["ModelSelection"] = c.model;
        DEVMODEW dm = QvTesting::publicDevmode();
        dm.dmFields = 0;
        EXPECT_TRUE(devmode(fields())->defaultPublic(device, model, &dm));
        EXPECT_EQ(dm.dmColor, c.colour) << c.model;
        EXPECT_TRUE(dm.dmFields & DM_COLOR);
    }
}

TEST_F(DevmodeTest, TheDuplexDefaultFollowsUnitSettingRegionAndModel) {
    struct Case {
        const char* name;
        const char* unit;
        const char* duplexing;
        const char* mode;
        const char* region;
        bool modified;
        short before;
        const char* explicitSides; // the model's "_Explicit2SidePrinting", or none
        short after;
    } cases[] = {
        {"no unit", nullptr, "1", "Duplex", "europe", false, 3, nullptr, DMDUP_SIMPLEX},
        {"unit as bool is no unit", "", "1", nullptr, nullptr, false, 2, nullptr, DMDUP_SIMPLEX},
        {"setting 1", "True", "1", "Simplex", "usa", false, DMDUP_SIMPLEX, nullptr, DMDUP_VERTICAL},
        {"setting 0", "True", "0", "Duplex", "europe", false, 2, nullptr, DMDUP_SIMPLEX},
        {"setting 2 europe keeps 3", "True", "2", nullptr, "europe", false, 3, nullptr, DMDUP_HORIZONTAL},
        {"setting 2 europe from simplex", "True", "2", nullptr, "europe", false, 1, nullptr, DMDUP_VERTICAL},
        {"setting 2 other region", "True", "2", nullptr, "usa", false, 2, nullptr, DMDUP_SIMPLEX},
        {"setting 2 modified", "True", "2", "Duplex", "europe", true, 2, nullptr, DMDUP_SIMPLEX},
        {"mode duplex", "True", "", "Duplex", "usa", false, 1, nullptr, DMDUP_VERTICAL},
        {"mode simplex", "True", "", "Simplex", "europe", false, 2, nullptr, DMDUP_SIMPLEX},
        {"short edge without unit", nullptr, nullptr, nullptr, nullptr, false, 1, "ShortEdge",
         DMDUP_HORIZONTAL},
        {"long edge", nullptr, nullptr, nullptr, nullptr, false, 1, "LongEdge", DMDUP_VERTICAL},
        {"none", "True", "1", nullptr, nullptr, false, 1, "None", DMDUP_SIMPLEX},
        {"unused", "True", "1", nullptr, nullptr, false, 1, "Unused", DMDUP_VERTICAL},
    };
    for (const Case& c : cases) {
        PropertyManager device;
        if (c.unit)
            device["AutoDuplexingUnit"] =
                std::string(c.unit).empty() ? PropertyValue(true) : PropertyValue(c.unit);
        if (c.duplexing)
            device["DefaultDuplexing"] = c.duplexing;
        if (c.mode)
            device["DefaultDuplexMode"] = c.mode;
        if (c.region)
            device["MFPRegion"] = c.region;
        SmartPtr<Model> model;
        if (c.explicitSides) {
            model = new Model;
            model->apply(SmartPtr<Qvist::State::Transition>(
                new Qvist::State::Transition("_Explicit2SidePrinting", PropertyValue(c.explicitSides))));
        }
        DEVMODEW dm = QvTesting::publicDevmode();
        dm.dmFields = 0;
        dm.dmDuplex = c.before;
        devmode(fields())->defaultPublicDuplexV2(device, model, c.modified, &dm);
        EXPECT_EQ(dm.dmDuplex, c.after) << c.name;
        EXPECT_TRUE(dm.dmFields & DM_DUPLEX) << c.name;
    }
}

TEST_F(DevmodeTest, ANorthAmericanShipmentTurnsA4IntoLetterUnlessTheDefaultsFileSaysA4) {
    const Qvist::File folder(std::wstring(L"C:\\drivers"));
    folder.mkdirs();
    auto writeDefaults = [&](const std::wstring& path, const char* paper) {
        PropertyManager defaults;
        defaults["PaperSize"] = paper;
        defaults.save(Qvist::File(path));
    };
    PropertyManager configuration;
    configuration["orvelle.printer.name"] = "Office";
    configuration["orvelle.driver.path"] = "C:\\drivers";
    configuration["orvelle.driver.prefix"] = "KVPFX";

    struct Case {
        const char* name;
        uint16_t langId;
        std::function<void()> setUp;
        bool withConfiguration;
        bool modified;
        short before;
        short after;
    } cases[] = {
        {"international", 0x0407, [] {}, true, false, DMPAPER_A4, DMPAPER_A4},
        {"no defaults file", 0x0409, [] {}, true, false, DMPAPER_A4, DMPAPER_LETTER},
        {"driver folder says A4", 0x0409, [&] { writeDefaults(L"C:\\drivers\\KVPFXdefpr.xml", "A4"); }, true,
         false, DMPAPER_A4, DMPAPER_A4},
        {"without the keys", 0x0409, [] {}, false, false, DMPAPER_A4, DMPAPER_LETTER},
        {"driver folder says Letter", 0x0409,
         [&] { writeDefaults(L"C:\\drivers\\KVPFXdefpr.xml", "Letter"); }, true, false, DMPAPER_A4,
         DMPAPER_LETTER},
        {"profile path says A4", 0x0409,
         [&] {
             writeDefaults(L"C:\\drivers\\profile.xml", "A4");
             const std::wstring path = L"C:\\drivers\\profile.xml";
             Sp::Value v{REG_SZ, {}};
             for (wchar_t ch : path + L'\0') {
                 v.data.push_back(static_cast<uint8_t>(ch & 0xFF));
                 v.data.push_back(static_cast<uint8_t>(ch >> 8));
             }
             Sp::setData(L"Office", L"PrinterDriverData", L"Profile_Path", v);
         },
         true, false, DMPAPER_A4, DMPAPER_A4},
        {"unreadable profile path", 0x0409,
         [&] {
             Sp::setData(L"Office", L"PrinterDriverData", L"Profile_Path",
                         Sp::Value{REG_DWORD, {1, 0, 0, 0}});
         },
         true, false, DMPAPER_A4, DMPAPER_LETTER},
        {"modified", 0x0409, [] {}, true, true, DMPAPER_A4, DMPAPER_A4},
        {"letter stays", 0x0409, [] {}, true, false, DMPAPER_LETTER, DMPAPER_LETTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qvist::File(std::wstring(L"C:\\drivers\\KVPFXdefpr.xml")).remove();
        Sp::setData(L"Office", L"PrinterDriverData", L"Profile_Path", Sp::Value{REG_SZ, {0, 0}});
        c.setUp();
        QvPlatform::Locale::setSystemLangId(c.langId);
        SmartPtr<Devmode> dm = devmode(fields());
        DEVMODEW pub = QvTesting::publicDevmode();
        pub.dmFields = 0;
        pub.dmPaperSize = c.before;
        log_->clear();
        if (c.withConfiguration)
            dm->defaultPublicPaperSizeV2(configuration, c.modified, &pub);
        else
            dm->defaultPublicPaperSize(c.modified, &pub);
        EXPECT_EQ(pub.dmPaperSize, c.after);
        EXPECT_EQ((pub.dmFields & DM_PAPERSIZE) != 0, !c.modified) << "modified touches nothing at all";
        const bool unreadable = std::string(c.name) == "unreadable profile path";
        EXPECT_EQ(log_->count("Exception Devmode.cpp Qvist::Devmode::defaultPublicPaperSizeV2: "),
                  unreadable ? 1u : 0u);
    }
}

TEST_F(DevmodeTest, DefaultsWithoutAModelComeFromThePrivateFields) {
    SmartPtr<PrivateDevmode> f = fields();
    Property settings;
    settings["Orientation"] = "Landscape";
    settings["NumberOfCopies"] = 4;
    f->readFieldsFromProperties(settings, true);
    PropertyManager device, configuration;
    DEVMODEW pub = QvTesting::publicDevmode();
    EXPECT_TRUE(devmode(f)->defaultPublicV3(device, SmartPtr<Model>(), &pub, configuration, false));
    EXPECT_EQ(pub.dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pub.dmCopies, 4);
    EXPECT_FALSE(devmode(f)->defaultPublicV3(device, SmartPtr<Model>(), nullptr, configuration, false));

    // With neither a model nor fields only the device's defaults apply.
    DEVMODEW bare = QvTesting::publicDevmode();
    bare.dmCopies = 6;
    device["ModelSelection"] = "Hollet";
    EXPECT_TRUE(devmode(SmartPtr<PrivateDevmode>())->defaultPublic(device, SmartPtr<Model>(), &bare));
    EXPECT_EQ(bare.dmCopies, 6);
    EXPECT_EQ(bare.dmColor, DMCOLOR_MONOCHROME);
}

// The printer's default DEVMODE: taken from the spooler, its block found behind the core
// driver's part and rewritten only when it is there, stored back as the per-user default.
class PrinterDefaults : public DevmodeTest {
protected:
    Bytes storedUserDevmode() { return Sp::userDevmode(L"Office", Sp::currentUser()).value_or(Bytes()); }
    PropertyManager settings() {
        PropertyManager s;
        s["NumberOfCopies"] = 8;
        s["JobName"] = "Saved";
        return s;
    }
    static std::string jobNameIn(Bytes& whole, size_t at) {
        SmartPtr<PrivateDevmode> check(new PrivateDevmode(SmartPtr<Log>(), QvTesting::sampleFieldRows()));
        if (at + Qvist::KestBlock::kSize > whole.size())
            return "no room";
        check->readKestDevMode(QvTesting::blockIn(whole, at));
        return static_cast<std::string>(check->getProperty("JobName"));
    }
};

TEST_F(PrinterDefaults, ThePerUserDefaultComesFirstElseTheGlobalOne) {
    Property unidrv;
    unidrv["orvelle.driver.tech"] = "UNIDRV";
    DEVMODEW mine = QvTesting::publicDevmode(L"Mine");
    DEVMODEW theirs = QvTesting::publicDevmode(L"Global");
    Sp::setGlobalDevmode(L"Office", QvTesting::wholeDevmode(theirs, CoreLayout::Unidrv, 12, changedBlock()));
    Sp::setUserDevmode(L"Office", Sp::currentUser(),
                       QvTesting::wholeDevmode(mine, CoreLayout::Unidrv, 12, changedBlock()));
    PropertyManager s = settings();
    EXPECT_TRUE(devmode(fields())->saveToPrinterDefaults(Qvist::Printer(L"Office"), s, unidrv));
    Bytes stored = storedUserDevmode();
    EXPECT_EQ(Qvist::narrow(Qvist::fromUnitArray(QvTesting::devmodeIn(stored)->dmDeviceName, 32)), "Mine");
    EXPECT_EQ(QvTesting::devmodeIn(stored)->dmCopies, 8);
    EXPECT_EQ(jobNameIn(stored, 232), "Saved");

    const std::wstring me = Sp::currentUser();
    Sp::setCurrentUser(L"Somebody Else"); // who has no per-user default
    EXPECT_TRUE(devmode(fields())->saveToPrinterDefaults(Qvist::Printer(L"Office"), s, unidrv));
    stored = storedUserDevmode();
    EXPECT_EQ(Qvist::narrow(Qvist::fromUnitArray(QvTesting::devmodeIn(stored)->dmDeviceName, 32)), "Global");
    EXPECT_EQ(jobNameIn(stored, 232), "Saved");
    Bytes global = *Sp::globalDevmode(L"Office");
    EXPECT_NE(jobNameIn(global, 232), "Saved") << "the global default stays";
    Sp::setCurrentUser(me);
}

TEST_F(PrinterDefaults, APrinterWithoutDefaultsThrows) {
    PropertyManager s = settings();
    Property configuration;
    try {
        devmode(fields())->saveToPrinterDefaults(Qvist::Printer(L"Office"), s, configuration);
        ADD_FAILURE() << "no exception";
    } catch (const Qvist::Exception& e) {
        EXPECT_EQ(e.msg(), "Cannot acquire printer defaults");
    }
}

TEST_F(PrinterDefaults, TheBlockIsFoundBehindTheCoreDriversPartOfEitherLayout) {
    struct Case {
        const char* name;
        const char* technology;
        CoreLayout layout;
        uint16_t coreSize;
        bool withBlock;
        // Where the block is looked for; "no room" when nothing is written there.
        size_t at;
        const char* jobName;
    } cases[] = {
        {"postscript", "PSCRIPT", CoreLayout::PostScript, 200, true, 420, "Saved"},
        {"unidrv", "UNIDRV", CoreLayout::Unidrv, 40, true, 260, "Saved"},
        {"postscript extra 116", "PSCRIPT", CoreLayout::PostScript, 116, false, 220, nullptr},
        {"postscript extra 117", "PSCRIPT", CoreLayout::PostScript, 117, false, 337, nullptr},
        {"unidrv extra 10", "UNIDRV", CoreLayout::Unidrv, 10, false, 220, nullptr},
        {"unidrv extra 11", "UNIDRV", CoreLayout::Unidrv, 11, false, 231, nullptr},
        // The block right after the public part, read as a Unidrv DEVMODE: the word at byte 8
        // of the "core part" is the block's version, 4835, far past the buffer.
        {"size word past the buffer", "UNIDRV", CoreLayout::Unidrv, 0, true, 220 + 4835, nullptr},
        // The word of a PostScript core read as Unidrv points into the core part.
        {"no signature there", "UNIDRV", CoreLayout::PostScript, 200, true, 220, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes whole = QvTesting::wholeDevmode(QvTesting::publicDevmode(), c.layout, c.coreSize,
                                              c.withBlock ? changedBlock() : Bytes());
        if (std::string(c.name) == "no signature there")
            LE::storeU16(whole.data() + 220 + 8, 0);
        Sp::setUserDevmode(L"Office", Sp::currentUser(), whole);
        Property configuration;
        configuration["orvelle.driver.tech"] = c.technology;
        PropertyManager s = settings();
        log_->clear();
        Sp::clearCalls();
        EXPECT_TRUE(devmode(fields())->saveToPrinterDefaults(Qvist::Printer(L"Office"), s, configuration));
        EXPECT_EQ(countCalls("SetPrinterW"), 1u);

        Bytes stored = storedUserDevmode();
        ASSERT_EQ(stored.size(), whole.size()) << "the DEVMODE keeps its size";
        EXPECT_EQ(QvTesting::devmodeIn(stored)->dmCopies, 8) << "the public part is always written";
        if (c.jobName) {
            EXPECT_EQ(jobNameIn(stored, c.at), c.jobName);
            EXPECT_TRUE(lines().empty());
        } else {
            EXPECT_TRUE(std::equal(stored.begin() + 220, stored.end(), whole.begin() + 220))
                << "no private byte changes";
            ASSERT_EQ(lines().size(), 1u);
            EXPECT_NE(lines()[0].find("byte " + std::to_string(c.at)), std::string::npos) << lines()[0];
        }
    }
}

TEST_F(PrinterDefaults, ARefusedStoreAnswersFalse) {
    Sp::setUserDevmode(
        L"Office", Sp::currentUser(),
        QvTesting::wholeDevmode(QvTesting::publicDevmode(), CoreLayout::Unidrv, 12, changedBlock()));
    Sp::failCall("SetPrinterW", ERROR_ACCESS_DENIED);
    PropertyManager s = settings();
    Property configuration;
    EXPECT_FALSE(devmode(fields())->saveToPrinterDefaults(Qvist::Printer(L"Office"), s, configuration));
}

TEST_F(DevmodeTest, PublicPartsAreValidWithWellFormedNamesAndCompareOnTheirLayoutFields) {
    struct Case {
        const char* name;
        std::u16string deviceName; // written from unit 0; the rest of the field stays zero
        std::u16string formName;
        bool valid;
    } cases[] = {
        {"plain", u"Kv Driver", u"A4", true},
        {"pair", u"a\xD83D\xDE00", u"", true},
        {"lone high", u"a\xD83D", u"", false},
        {"lone low", u"a\xDE00z", u"", false},
        {"high before nul", u"\xD83D", u"A4", false},
        {"device name full", std::u16string(32, u'x'), u"", false},
        {"form name full", u"Kv", std::u16string(32, u'y'), false},
        {"pair at the end", std::u16string(29, u'x') + u"\xD83D\xDE00", u"", true},
        {"pair cut by the end", std::u16string(31, u'x') + u"\xD83D", u"", false},
    };
    SmartPtr<Devmode> dm = devmode(fields());
    for (const Case& c : cases) {
        DEVMODEW pub = QvTesting::publicDevmode();
        std::memset(pub.dmDeviceName, 0, sizeof pub.dmDeviceName);
        std::copy(c.deviceName.begin(), c.deviceName.end(), pub.dmDeviceName);
        std::copy(c.formName.begin(), c.formName.end(), pub.dmFormName);
        EXPECT_EQ(dm->isPublicDevmodeValid(&pub), c.valid) << c.name;
    }
    EXPECT_FALSE(dm->isPublicDevmodeValid(nullptr));

    // A short, older record: its form name is not part of it and is not read (the buffer ends
    // where the record does).
    Bytes shortRecord(102, 0);
    reinterpret_cast<DEVMODEW*>(shortRecord.data())->dmSize = 102;
    EXPECT_TRUE(dm->isPublicDevmodeValid(reinterpret_cast<DEVMODEW*>(shortRecord.data())));

    DEVMODEW a = QvTesting::publicDevmode(), b = QvTesting::publicDevmode();
    b.dmPrintQuality = 1200;
    b.dmYResolution = 600;
    EXPECT_TRUE(dm->comparePublic(&a, &b));
    b.dmCollate = 0;
    EXPECT_FALSE(dm->comparePublic(&a, &b));
    EXPECT_TRUE(dm->comparePublic(nullptr, nullptr));
    EXPECT_FALSE(dm->comparePublic(&a, nullptr));
}

TEST_F(DevmodeTest, TheExportedStubsDoNothing) {
    Qvist::DrvHost host(log_);
    PropertyManager configuration;
    EXPECT_FALSE(host.init(configuration));
    EXPECT_FALSE(host.getEngine());
    EXPECT_FALSE(host.isHeadless());

    unsigned first = 11, second = 22;
    DEVMODEW pub = QvTesting::publicDevmode();
    EXPECT_FALSE(Qvist::getDevmodeChecksums(configuration, first, second, &pub, nullptr));
    EXPECT_EQ(first, 11u);
    EXPECT_EQ(second, 22u);

    SmartPtr<Qvist::DevmodeLoader> loader(new Qvist::DevmodeLoader(configuration, log_));
    EXPECT_FALSE(loader->isValid(&pub));
    EXPECT_TRUE(loader->getPrinterName().empty());
    SmartPtr<Devmode> dm = devmode(fields());
    EXPECT_FALSE(dm->loadFromCache(L"C:\\cache"));
    EXPECT_FALSE(dm->saveToCache(L"C:\\cache"));
}

} // namespace
