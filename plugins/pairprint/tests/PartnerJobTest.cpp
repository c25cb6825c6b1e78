// A job printed by the rendering stand-in (bin/qvrender) with the settings file the Others tab's
// accept wrote: the driver's tandem stage reads it and the partner printers of the spooler
// stand-in get the job with their counts.
#include "support/TandemFixture.h"

#include "properties/SettingText.h"

using namespace Qvist;

namespace QvTesting {
namespace {

class PartnerJob : public TandemFixture {
protected:
    void SetUp() override {
        TandemFixture::SetUp();
        runHost("DocProp");
    }
};

TEST_F(PartnerJob, TheSplitCountsReachBothPartnerPrinters) {
    setModel({{"AlwaysUseSetting", "False"}, {"CTP_Device0Name", "Partner A"}, {"CTP_Device1Name", "Partner B"},
              {"CTPDevice0Value", "4"}, {"CTPDevice1Value", "3"}, {"CTPModeOptions", "Split"},
              {"AutoOutputDevice", "True"}, {"CTPTotalValue", "7"}, {"NumberOfCopies", "7"}});
    plugin->onOthersTabAccept(nullptr);
    ASSERT_EQ(perJobFiles().size(), 1u);
    ASSERT_EQ(modelValue("TandemPrintOn"), "True");
    const CommandResult printed = renderJob({{"TandemPrintOn", modelValue("TandemPrintOn")},
                                             {"TandemConfigFile", modelValue("TandemConfigFile")},
                                             {"NumberOfCopies", "7"}});
    ASSERT_EQ(printed.status, 0) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner A"), std::vector<std::string>{"4"}) << printed.out;
    EXPECT_EQ(copiesOn(L"Partner B"), std::vector<std::string>{"3"}) << printed.out;
    // The configured printer's own writer was taken out: nothing it got was written for the job.
    for (const std::string& copies : copiesOn(L"Office"))
        EXPECT_EQ(copies, "");
}

} // namespace
} // namespace QvTesting
