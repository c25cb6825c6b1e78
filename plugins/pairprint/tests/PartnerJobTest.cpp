// A job printed by the rendering stand-in (bin/qvrender) with the settings file the Others tab's
// accept wrote: the driver's tandem stage reads it and the partner printers of the spooler
// stand-in get the job with their counts.
#include "support/TandemFixture.h"

#include "testing/Command.h"

#include "properties/SettingText.h"
#include "qvplatform/Paths.h"

using namespace Qvist;

namespace QvTesting {
namespace {

const char kJob[] = "<Job><Document><FixedPage Name=\"[STRING]one\"/></Document></Job>\n";

class PartnerJob : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        // The driver's subfilters under the driver's prefix, as the installer leaves them.
        std::filesystem::copy_file(binDir() + "/Qd6usf_stock.dll", hostPath(L"C:\\drivers\\KVPFXsf_stock.dll"),
                                   std::filesystem::copy_options::overwrite_existing);
        writeHostFile(L"C:\\jobs\\job.xml", kJob);
        runHost("DocProp");
    }
    // The job through qvrender on "Office" with the model's tandem features and more.
    CommandResult print(const std::string& more = "") {
        const std::string line = binDir() + "/qvrender Office " + hostPath(L"C:\\jobs\\job.xml") +
                                 " TandemPrintOn=" + modelValue("TandemPrintOn") +
                                 " TandemConfigFile=" + modelValue("TandemConfigFile") +
                                 " orvelle.user.path=" + narrow(userFolder()) +
                                 " orvelle.printer.name=Office" +
                                 " orvelle.pdlwriter.path=" + narrow(QvPlatform::Paths::toWindows(binDir())) +
                                 " orvelle.pdlwriter.dll=pdlrecwriter.dll NumberOfCopies=7 " + more;
        return run(quoteAll(line) + " 2>&1");
    }
    // Each argument quoted for the shell (the paths hold backslashes).
    static std::string quoteAll(const std::string& line) {
        std::string out, word;
        auto flush = [&] {
            if (word.empty())
                return;
            out += (out.empty() ? "" : " ") + std::string("'") + word + "'";
            word.clear();
        };
        for (char c : line)
            if (c == ' ')
                flush();
            else
                word += c;
        flush();
        return out;
    }
    // The copies each job of the printer was written with.
    static std::vector<std::string> copiesOn(const std::wstring& printer) {
        std::vector<std::string> out;
        for (const QvPlatform::Spooler::Job& job : QvPlatform::Spooler::jobs(printer)) {
            const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(job.id);
            const std::string bytes(data.begin(), data.end());
            const size_t at = bytes.find("NumberOfCopies ");
            out.push_back(at == std::string::npos ? "" : bytes.substr(at + 15, bytes.find('\n', at) - at - 15));
        }
        return out;
    }
};

TEST_F(PartnerJob, TheSplitCountsReachBothPartnerPrinters) {
    setModel({{"AlwaysUseSetting", "False"}, {"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "Partner B"},
              {"CTPDevice0Value", "4"}, {"CTPDevice1Value", "3"}, {"CTPModeOptions", "Split"},
              {"AutoOutputDevice", "True"}, {"CTPTotalValue", "7"}, {"NumberOfCopies", "7"}});
    plugin->onOthersTabAccept(nullptr);
    ASSERT_EQ(perJobFiles().size(), 1u);
    ASSERT_EQ(modelValue("TandemPrintOn"), "True");
    const CommandResult printed = print();
    ASSERT_EQ(printed.status, 0) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner A"), std::vector<std::string>{"4"}) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner B"), std::vector<std::string>{"3"}) << printed.out;
    // The configured printer's own writer was taken out: nothing it got was written for the job.
    for (const std::string& copies : copiesOn(L"Office"))
        EXPECT_EQ(copies, "");
}

} // namespace
} // namespace QvTesting
