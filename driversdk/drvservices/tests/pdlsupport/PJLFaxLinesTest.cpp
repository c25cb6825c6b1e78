#include "pdlsupport/PJLWriter.h"

#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLEntriesTest.h"
#include "tests/support/PJLLines.h"
#include "tests/support/RecordingStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::OpenPJLWriter;
using DrvTesting::RecordingStream;
using DrvTesting::Settings;

class PJLFaxLinesTest : public DrvTesting::PJLEntriesTest {
protected:
    std::string fax(const Settings& settings) {
        SmartPtr<RecordingStream> out(new RecordingStream);
        writer->writeFax(out, DrvTesting::jobWith(settings));
        return out->bytes;
    }
};

// The transmission lines after the recipients.
std::string transmission(const char* kind, int numbers, int addresses, const char* resolution = "FINE",
                         const char* accessCode = "1234") {
    return std::string("@PJL SET FAXMODE=") + kind + "\n@PJL SET FAXCOUNT=" + std::to_string(numbers) +
           "\n@PJL SET IFAXCOUNT=" + std::to_string(addresses) +
           "\n@PJL SET FAXSC=ON\n@PJL SET FAXRESOLUTION=" + resolution +
           "\n@PJL SET FAXFILE=OFF\n@PJL SET FAXACCESSCODE=" + accessCode + "\n";
}

struct FaxCase {
    const char* what;
    Settings settings;
    std::string written;
};

TEST_F(PJLFaxLinesTest, RecipientsThenTheTransmission) {
    const Settings on = {{"solutions.fax.enabled", true},
                         {"solutions.fax.resolution", "FINE"},
                         {"solutions.fax.deptcode", "1234"}};
    auto with = [&on](const Settings& more) { return DrvTesting::joined(on, more); };
    const std::vector<FaxCase> cases = {
        {"a number and an address", with({{"solutions.fax.recipients", "0123456\nann@example.org"}}),
         "@PJL SET FAXNUMBER=0123456>;;;OFF\n@PJL SET IFAXADDRESS=<ann@example.org>;;;OFF\n" +
             transmission("FAX&IFAX", 1, 1)},
        {"addresses only", with({{"solutions.fax.recipients", "ann@example.org\nbob@example.org"}}),
         "@PJL SET IFAXADDRESS=<ann@example.org>;;;OFF\n@PJL SET IFAXADDRESS=<bob@example.org>;;;OFF\n" +
             transmission("IFAX", 0, 2)},
        {"a final line feed adds nothing", with({{"solutions.fax.recipients", "0123456\n"}}),
         "@PJL SET FAXNUMBER=0123456>;;;OFF\n" + transmission("FAX", 1, 0)},
        {"an empty line between two numbers is one too", with({{"solutions.fax.recipients", "111\n\n222"}}),
         "@PJL SET FAXNUMBER=111>;;;OFF\n@PJL SET FAXNUMBER=>;;;OFF\n@PJL SET FAXNUMBER=222>;;;OFF\n" +
             transmission("FAX", 3, 0)},
        {"a carriage return is dropped from its line",
         with({{"solutions.fax.recipients", "111\r\nann@example.org\r\n"}}),
         "@PJL SET FAXNUMBER=111>;;;OFF\n@PJL SET IFAXADDRESS=<ann@example.org>;;;OFF\n" +
             transmission("FAX&IFAX", 1, 1)},
        {"a recipient holding the universal exit", with({{"solutions.fax.recipients", "111\x1B%-12345XPCL"}}),
         "@PJL SET FAXNUMBER=111%-12345XPCL>;;;OFF\n" + transmission("FAX", 1, 0)},
        {"an empty resolution is STD, an empty access code is written",
         with({{"solutions.fax.recipients", "111"},
               {"solutions.fax.resolution", ""},
               {"solutions.fax.deptcode", ""}}),
         "@PJL SET FAXNUMBER=111>;;;OFF\n" + transmission("FAX", 1, 0, "STD", "")},
        {"settings the job lacks read as 0",
         {{"solutions.fax.enabled", "True"}, {"solutions.fax.recipients", "111"}},
         "@PJL SET FAXNUMBER=111>;;;OFF\n" + transmission("FAX", 1, 0, "0", "0")},
        {"empty recipients: nothing", with({{"solutions.fax.recipients", ""}}), ""},
        {"no recipients setting: its text 0 is a number", on,
         "@PJL SET FAXNUMBER=0>;;;OFF\n" + transmission("FAX", 1, 0)},
        {"faxing off", {{"solutions.fax.recipients", "111"}}, ""},
    };
    for (const FaxCase& c : cases)
        EXPECT_EQ(fax(c.settings), c.written) << c.what;
}

} // namespace
