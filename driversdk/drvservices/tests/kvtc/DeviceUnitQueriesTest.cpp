// The device queries that decide by product and model family, against the real agent: model,
// hard disk, finisher, drawers and coin controller; a device that stops answering in the middle
// of a query; and what every query leaves behind (session references, log lines).
#include "SnmpSessionFixture.h"
#include "kvtc/snmp/DeviceQueries.h"
#include "kvtc/snmp/DrawerMedia.h"
#include "kvtc/snmp/UserAuthenticationProcess.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Qvist::MFPStatus;
using Qvist::SmartPtr;
using Qvist::Services::Logger;

namespace QvTesting {
namespace {

// Each product stands for one way through the queries. What matters is the family a query sorts it
// into, so a product put in its place must fall into the same one.
const char kMervale[] = "KESTROVA Mervale 8060";    // controller platform; hard disk optional
const char kIstrel[] = "KESTROVA EX-ISTREL 3560";   // universal type, names its output bins
const char kKelvarn[] = "KESTROVA EX-KELVARN 7010"; // universal type, names no bins
const char kUniVQ[] = "KESTROVA EX-VQ 2025";        // universal type, VQ family
const char kExTolv[] = "KESTROVA EX-TOLV 3555";     // controller platform, names no bins

const char kFinisher[] = "OID_vornGeneralDpFinisherPresent";
const char kSaddleStitch[] = "OID_VornFinisherSaddleStitch";
const char kInnerTray[] = "OID_PrtOutputName_InnerTray";
const char kJobSeparator[] = "OID_PrtOutputName_JobSeparatorUpper";
const char kOffsetStacker[] = "OID_PrtOutputName_OffsetStacker";
const char kHarddisk[] = "OID_KVTCGeneralDpSecurityHDDInstallation";
// The order is part of the tests: serveDrawers writes the code at position i to entry i, and the
// drawer test removes entries 1 and 0 as the second and the first drawer.
const char* const kDrawerObjects[] = {"OID_VornInputLocation_Drawer1", "OID_VornInputLocation_Drawer2",
                                      "OID_VornInputLocation_Drawer3", "OID_VornInputLocation_Drawer4",
                                      "OID_VornInputLocation_LCF"};

// The tests here care as much about which objects a query reads as about its answer, since the
// product name often settles a question without the device.
class DeviceUnits : public SnmpSessionTest {
protected:
    // Whether the object was read since the `from`th request.
    bool wasAsked(size_t from, const std::string& object) const {
        const std::vector<std::string> log = agent->requestLog(from);
        return std::find(log.begin(), log.end(), "get " + object) != log.end();
    }
    // Sets as many objects as there are codes and leaves the rest as they were. The list must not
    // be longer than the five entries of kDrawerObjects.
    void serveDrawers(const std::vector<int>& codes) {
        for (size_t i = 0; i < codes.size(); ++i)
            agent->setInteger(kDrawerObjects[i], codes[i]);
    }
};

TEST_F(DeviceUnits, TheModelOfTheProductName) {
    // The name must match exactly, letter case and trailing blank included, or both results become
    // "Universal". The identifier is not always the name without its maker: "Zenlore Z6095" keeps
    // it and belongs to the family "Hollet", and "KVTC-EXI4065" becomes "EX-ISTREL 4065".
    const struct {
        const char* product;
        const wchar_t* identifier;
        const wchar_t* family;
    } cases[] = {
        {"KESTROVA EX-VQ 2025", L"EX-VQ 2025", L"EX-VQ"},
        {"KESTROVA Mervale 9080CS", L"Mervale 9080CS", L"Mervale"},
        {"PELMORA Dunmere 1145Z", L"Dunmere 1145Z", L"Dunmere"},
        {"Zenlore Z6095", L"Zenlore Z6095", L"Hollet"},
        {"KVTC-EXI4065", L"EX-ISTREL 4065", L"EX-ISTREL"},
        {"KESTROVA EX-VQ 2025 ", L"Universal", L"Universal"}, // a trailing blank
        {"kestrova EX-VQ 2025", L"Universal", L"Universal"},
        {"", L"Universal", L"Universal"},
    };
    for (const auto& c : cases) {
        agent->setString(kModelObject, c.product);
        std::wstring identifier = L"entry";
        std::wstring family = L"entry";
        // A new session for each case, so that a product name read under an earlier one cannot
        // carry over.
        Qvist::getMFPModel(session(kV2c), identifier, family);
        EXPECT_EQ(identifier, c.identifier) << '"' << c.product << '"';
        EXPECT_EQ(family, c.family) << '"' << c.product << '"';
    }
    // An unresponsive session has to give the "Universal" pair as well, so a caller gets usable
    // names even when the device cannot be asked.
    SmartPtr<MFPStatus> silent = session(kV2c);
    silent->setResponsive(false);
    std::wstring identifier;
    std::wstring family;
    Qvist::getMFPModel(silent, identifier, family);
    EXPECT_EQ(identifier + L"/" + family, L"Universal/Universal");
}

// The product name decides whether the device is asked at all. When it is, codes 1, 2 and 4 read
// as "True" and 5 as "False". A failed read returns false but leaves "True", so the text alone
// does not prove that there is a disk.
TEST_F(DeviceUnits, TheHardDiskByProductList) {
    const struct {
        const char* product;
        int code; // the disk object's code; 0 none
        bool read;
        bool answered;
        const char* value;
    } cases[] = {
        // A product whose disk is an option, and an unknown product, ask the device.
        {kMervale, 1, true, true, "True"},
        {kMervale, 4, true, true, "True"},
        {kMervale, 5, true, true, "False"},
        {"", 2, true, true, "True"},
        {"", 0, true, false, "True"}, // the read fails
        // A product that never has one, and any other product, are known without asking.
        {"KESTROVA Mervale 8570S", 1, false, true, "False"},
        {kIstrel, 0, false, true, "True"},
    };
    for (const auto& c : cases) {
        // The object outlives a case, so a case without one has to remove it.
        if (c.code)
            agent->setInteger(kHarddisk, c.code);
        else
            agent->remove(kHarddisk);
        SmartPtr<MFPStatus> s = on(c.product);
        // Taken after the session is made, so that only requests of the query itself count as
        // reads.
        const size_t before = agent->requestLog().size();
        std::string value = "entry";
        EXPECT_EQ(Qvist::getMFPHarddiskPresent(s, value), c.answered) << c.product << " " << c.code;
        EXPECT_EQ(value, c.value) << c.product << " " << c.code;
        // The "Mervale 8570S" row serves code 1, which would give "True", yet the answer is
        // "False". Together with this check, that shows the product list wins and the object is
        // never read.
        EXPECT_EQ(wasAsked(before, kHarddisk), c.read) << c.product << " " << c.code;
    }
}

TEST_F(DeviceUnits, FinishersByOutputBinNames) {
    // The same code for all cases, so "HangingFinisher_1Tray" is the mark of a query that went on
    // to the finisher code.
    agent->setInteger(kFinisher, 3);
    // Bin names are compared exactly: "STACKER (UPPER)" is known and settles the type, while "Job
    // Separator Upper" is not and sends the query on to the code. The last column says whether
    // that happened.
    const struct {
        const char* product;
        const char* inner;
        const char* separator;
        const char* stacker;
        const char* value;
        bool codeRead;
    } cases[] = {
        {kIstrel, "OFFSET CATCH TRAY", "", "", "OffSetStacker", false},
        {kIstrel, "", "STACKER (UPPER)", "", "JobSeparator", false},
        {kIstrel, "", "Job Separator Upper", "", "HangingFinisher_1Tray", true}, // other letter case
        {kIstrel, "", "", "OFFSET STACKER", "OffSetStacker", false},
        {kMervale, "offset catch tray", "JOB SEPARATOR", "", "HangingFinisher_1Tray", true},
        // A family that names no bins goes by the finisher code.
        {kKelvarn, "OFFSET CATCH TRAY", "", "", "HangingFinisher_1Tray", true},
    };
    for (const auto& c : cases) {
        // All three names are set in each case, empty ones too, so that a name from the case
        // before cannot decide this one.
        agent->setString(kInnerTray, c.inner);
        agent->setString(kJobSeparator, c.separator);
        agent->setString(kOffsetStacker, c.stacker);
        SmartPtr<MFPStatus> s = on(c.product);
        const size_t before = agent->requestLog().size();
        std::string value;
        EXPECT_TRUE(Qvist::getMFPFinisherType(s, value)) << c.product << " " << c.value;
        EXPECT_EQ(value, c.value) << c.product << " " << c.inner << c.separator << c.stacker;
        EXPECT_EQ(wasAsked(before, kFinisher), c.codeRead) << c.product << " " << c.value;
        // This compares addresses, not text. It works because the table holds the constant's own
        // pointer, so a row with a literal of the same text would not be recognised.
        EXPECT_EQ(wasAsked(before, kInnerTray), c.product != kKelvarn);
    }
}

TEST_F(DeviceUnits, FinishersByTheirCodes) {
    // Codes 4 and 7 are not enough by themselves: the saddle-stitch object then decides, with 3
    // for a saddle-stitch finisher and 4 for a plain one. The family picks the name, so 4 with 3
    // is "SaddleStitchFinisher_2Tray" on kKelvarn and "SaddleStitchFinisher_2TraynFixedTray" on
    // kMervale.
    const struct {
        const char* product;
        int finisher;
        int saddleStitch; // 0: no such object
        // False does not follow from the text, since "None" appears with both results: code 5 is a
        // device that says it has no finisher, while 0 and 2 are codes the query cannot place.
        bool answered;
        const char* value;
    } cases[] = {
        {kKelvarn, 3, 0, true, "HangingFinisher_1Tray"},
        {kKelvarn, 5, 0, true, "None"},
        {kKelvarn, 6, 0, true, "SaddleStitchFinisher_1Tray"},
        {kKelvarn, 8, 0, true, "InnerFinisher"},
        {kKelvarn, 9, 0, true, "InnerFinisher_1Tray"},
        {kKelvarn, 0, 0, false, "None"},
        {kKelvarn, 2, 0, false, "None"},
        // Saddle-stitch finishers, by family.
        {kKelvarn, 4, 3, true, "SaddleStitchFinisher_2Tray"},
        {kKelvarn, 7, 4, true, "Finisher_2Tray"},
        {kMervale, 4, 3, true, "SaddleStitchFinisher_2TraynFixedTray"},
        {kMervale, 7, 4, true, "Finisher_2Trayn1FixedTray"},
        {kExTolv, 4, 3, true, "SaddleStitchFinisher_2TraynFixedTray"},
        {kMervale, 4, 5, false, "None"},
        {kMervale, 4, 0, false, "None"},
    };
    for (const auto& c : cases) {
        agent->setInteger(kFinisher, c.finisher);
        // Codes 4 and 7 need this object, so taking it away makes the query fail even though the
        // finisher code was read.
        if (c.saddleStitch)
            agent->setInteger(kSaddleStitch, c.saddleStitch);
        else
            agent->remove(kSaddleStitch);
        std::string value;
        EXPECT_EQ(Qvist::getMFPFinisherType(on(c.product), value), c.answered)
            << c.product << " " << c.finisher << "/" << c.saddleStitch;
        EXPECT_EQ(value, c.value) << c.product << " " << c.finisher << "/" << c.saddleStitch;
    }
}

TEST_F(DeviceUnits, DrawersOnTheVQFamilyAndTheOthers) {
    // On the VQ family the first two drawers are taken as given and do not affect the result: with
    // only the feeder present it gives "Drawer1_2_LCF" where the others give "None". With every
    // unit present VQ gives "None", while on the others the feeder wins over drawers 3 and 4.
    const struct {
        std::vector<int> codes; // drawers 1 to 4, the feeder
        const char* vq;
        const char* others;
    } cases[] = {
        {{3, 4, 8, 0, 0}, "Drawer1_2_Drawer3", "Drawer1_2_Drawer3"},
        {{3, 0, 0, 0, 13}, "Drawer1_2_LCF", "Drawer1_LCF"},
        {{0, 0, 0, 0, 13}, "Drawer1_2_LCF", "None"},
        {{3, 4, 8, 9, 0}, "Drawer1_2_Drawer3_4", "Drawer1_2_Drawer3_4"},
        {{3, 0, 8, 9, 0}, "Drawer1_2_Drawer3_4", "Drawer1_Drawer3_4"},
        {{3, 4, 0, 9, 0}, "None", "None"},
        {{3, 4, 8, 9, 13}, "None", "Drawer1_2_LCF"},
        {{0, 4, 8, 0, 0}, "Drawer1_2_Drawer3", "Drawer1_Drawer3"},
        {{3, 4, 0, 0, 0}, "None", "Drawer1_Drawer2"},
        {{3, 0, 0, 0, 0}, "None", "Drawer1"},
        {{0, 0, 0, 0, 0}, "None", "None"},
    };
    // Both sessions are kept for all cases, since the drawer codes are read anew on each call.
    SmartPtr<MFPStatus> vq = on(kUniVQ);
    SmartPtr<MFPStatus> other = on(kMervale);
    for (const auto& c : cases) {
        serveDrawers(c.codes);
        std::string value;
        EXPECT_TRUE(Qvist::getMFPInputDrawers(vq, value));
        EXPECT_EQ(value, c.vq) << ::testing::PrintToString(c.codes);
        EXPECT_TRUE(Qvist::getMFPInputDrawers(other, value));
        EXPECT_EQ(value, c.others) << ::testing::PrintToString(c.codes);
    }
    // Only the first drawer's read decides the result; the others read as not fitted.
    serveDrawers({3, 4, 8, 0, 0});
    // The second drawer's object is gone, so of the codes 3, 4 and 8 only the first and third
    // count and the answer is "Drawer1_Drawer3", still with a true result.
    agent->remove(kDrawerObjects[1]);
    std::string value;
    EXPECT_TRUE(Qvist::getMFPInputDrawers(other, value));
    EXPECT_EQ(value, "Drawer1_Drawer3");
    agent->remove(kDrawerObjects[0]);
    EXPECT_FALSE(Qvist::getMFPInputDrawers(other, value));
    EXPECT_EQ(value, "None");
}

TEST_F(DeviceUnits, CoinControllersOnUniversalTypeDevicesAndOnThePlatform) {
    const char normal[] = "OID_CoinControllerCheck_Normal";
    const char odd[] = "OID_CoinControllerCheck_Odd";
    const char normalCVX[] = "OID_CoinControllerCheck_NormalCVX";
    const char oddCVX[] = "OID_CoinControllerCheck_OddCVX";
    // On the universal type the objects are texts. The second is read only after "1", "2" or "3"
    // in the first; "0", "4" and "5" give "False" at once.
    const struct {
        const char* normal;
        const char* odd;
        bool oddRead;
        const char* value;
    } texts[] = {
        {"2", "5", true, "True"},   {"1", "7", true, "True"},   {"3", "3", true, "False"},
        {"4", "5", false, "False"}, {"0", "5", false, "False"}, {"5", "5", false, "False"},
    };
    SmartPtr<MFPStatus> universal = on(kUniVQ);
    for (const auto& c : texts) {
        agent->setString(normal, c.normal);
        agent->setString(odd, c.odd);
        const size_t before = agent->requestLog().size();
        std::string value;
        EXPECT_TRUE(Qvist::getMFPCoinController(universal, value));
        EXPECT_EQ(value, c.value) << c.normal << "/" << c.odd;
        EXPECT_EQ(wasAsked(before, odd), c.oddRead) << c.normal << "/" << c.odd;
        // The objects with the CVX ending belong to the platform devices, so a universal type must
        // not ask for them.
        EXPECT_FALSE(wasAsked(before, normalCVX));
    }
    // On the platform the objects hold numbers, and the first does not rule in the same way: 5
    // with 3 gives "False" but 5 with 7 gives "True". Code 8 gives the third answer,
    // "True_ShowAuto", which the universal rows do not show.
    const struct {
        int normal;
        int odd;
        const char* value;
    } codes[] = {
        {8, 0, "True_ShowAuto"}, {5, 3, "False"}, {5, 7, "True"},
        {4, 4, "True"},          {6, 8, "False"}, {2, 5, "False"},
    };
    SmartPtr<MFPStatus> platform = on(kMervale);
    for (const auto& c : codes) {
        agent->setInteger(normalCVX, c.normal);
        agent->setInteger(oddCVX, c.odd);
        std::string value;
        EXPECT_TRUE(Qvist::getMFPCoinController(platform, value));
        EXPECT_EQ(value, c.value) << c.normal << "/" << c.odd;
    }
    // An unresponsive session still returns true, with "False" written over the caller's text. So
    // the return value of this query cannot be used to tell whether the device was reached.
    platform->setResponsive(false);
    std::string value = "entry";
    EXPECT_TRUE(Qvist::getMFPCoinController(platform, value)) << "always answered";
    EXPECT_EQ(value, "False");
}

TEST_F(DeviceUnits, AQueryKeepsItsAnswerWhenTheDeviceStopsBetweenItsReads) {
    serveDrawers({3, 4, 8, 0, 0});
    SmartPtr<MFPStatus> s = on(kMervale);
    // Without retries the silent agent costs a single timeout.
    s->setRetry(0);
    agent->stopAfter(agent->requests() + 1); // drawer 1 is answered, drawer 2 times out
    std::string value;
    EXPECT_TRUE(Qvist::getMFPInputDrawers(s, value));
    // Had all five objects been read, the codes 3, 4 and 8 would have given "Drawer1_2_Drawer3".
    // The shorter answer still returns true, so the caller sees the loss of the device only in the
    // session's mark, checked next.
    EXPECT_EQ(value, "Drawer1") << "the drawers after the first read as not fitted";
    EXPECT_FALSE(s->isResponsive(false));
}

// Every query, run once on `s`.
void runEveryQuery(const SmartPtr<MFPStatus>& s) {
    // The results are thrown away. The text is not reset between calls, so a query that reads it
    // as a selector gets whatever the one before left there.
    std::string value;
    std::string other;
    std::wstring wide;
    std::wstring family;
    // The loop holds only queries that share one signature, since the list needs a single pointer
    // type. Queries with more or other arguments are called one by one below, and a new query has
    // to be added in one of the two places to be covered.
    for (auto query :
         {Qvist::getMFPHolePunchUnit, Qvist::getMFPExternalLCF, Qvist::getMFPInserterUnit,
          Qvist::getMFPHSPStatus, Qvist::getMFPUserAuthentication, Qvist::getMFPRegionCode,
          Qvist::getMFPPwdEncryption, Qvist::getMFPAutoDuplexing, Qvist::getPrintJobPasswordAuthentication,
          Qvist::getMFPDefaultDuplexMode, Qvist::getMFPHarddiskPresent, Qvist::getMFPFinisherType,
          Qvist::getMFPInputDrawers, Qvist::getMFPCoinController})
        query(s, value);
    Qvist::getPrintManagementAuthentication(s, value);
    Qvist::getMFPUserPaperTypeName(s, "UserType1", value);
    Qvist::getMFPUserPaperBaseType(s, "UserType1", value);
    Qvist::getMFPPrintRestriction(s, value, other);
    Qvist::getMFPUserAuthenticationType(s, value, "Universal", "True");
    Qvist::getMFPStowageStatus(s, value);
    Qvist::getMFPModel(s, wide, family);
    Qvist::setSecurityPatternFeatures(s);
    Qvist::updateDrawerPaperSize(s, "OID_VornInputMediaPaperSize_Drawer1");
    Qvist::PropertyManager settings;
    Qvist::retrieveDrawerMedia(s, settings);
    Qvist::getUserAuthenticationProcess(s, settings);
}

TEST_F(DeviceUnits, QueriesGiveBackTheSessionAndLogNothingTheyRead) {
    // The digits 4711 are planted in three texts and one code. If they turn up in the log, a query
    // has written out something it read from the device.
    agent->setString("OID_kvtcUserPaperTypeNameUserType1", "Quartz-4711");
    agent->setString(kInnerTray, "Bin-4711");
    agent->setString("OID_CoinControllerCheck_Normal", "4711");
    agent->setInteger("OID_VornFinisherHolePunchType", 4711);
    SmartPtr<CaptureLogger> log = CaptureLogger::install("error");
    // Turns on every level, since a value logged only at a detailed level would otherwise go
    // unseen.
    log->setLogLevel(-1);
    // One product of the universal type and one on the controller platform, so that the queries
    // which branch on that take both ways.
    for (const char* product : {kIstrel, kMervale}) {
        SmartPtr<MFPStatus> s = on(product);
        for (bool answering : {true, false}) {
            s->setResponsive(answering);
            // Taken once the session exists and compared after all queries have run. A query that
            // kept a reference, on a failing path as much as on a good one, would leave the count
            // higher.
            const uint64_t references = s->getRefCount();
            runEveryQuery(s);
            EXPECT_EQ(s->getRefCount(), references) << product << (answering ? "" : ", unresponsive");
        }
    }
    // Checked after the loop, so it covers the lines of both products, answering and unresponsive.
    EXPECT_EQ(log->text().find("4711"), std::string::npos) << log->text();
    Logger::setInstance(nullptr);
}

} // namespace
} // namespace QvTesting
