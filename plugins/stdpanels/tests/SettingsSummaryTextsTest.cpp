// The settings summary dialog and its value texts: lengths in the unit the user's settings and
// the shipment region say, the masked department code, integers and upper case.
#include "tests/fixture/SubDialogFixture.h"

#include "commonleftbox/DlgPrintJobSettings.h"
#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

#include <ios>
#include <string>

using namespace Qvist;

namespace {

const uint16_t kUnitedStates = 0x0409;
const uint16_t kGermany = 0x0407;

class SettingsSummaryTexts : public QvTesting::SubDialogFixture {
protected:
    void SetUp() override {
        SubDialogFixture::SetUp();
        dialog = new DlgPrintJobSettings(*host, owner);
    }
    void TearDown() override {
        dialog = nullptr;
        QvPlatform::Locale::reset();
        SubDialogFixture::TearDown();
    }

    SmartPtr<DlgPrintJobSettings> dialog;
};

TEST_F(SettingsSummaryTexts, LengthsReadInTheUnitOfTheirSettingAndRegion) {
    struct Case {
        uint16_t region;
        const char* name;
        const char* value;
        // The unit setting and its value (none: nullptr).
        const char* unitSetting;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        // Margins: limited to 100 mm, two inch decimals.
        {kGermany, "CustomMarginLeft", "150000", "CustomMarginUnit", "MM", "100.0 mm"},
        {kGermany, "CustomMarginTop", "150000", "CustomMarginUnit", "INCH", "5.91 inch"},
        {kGermany, "GutterOffset", "25400", "CustomMarginUnit", "INCH", "1.00 inch"},
        {kGermany, "ImageShiftVertical", "4200", "CustomMarginUnit", "MilliMeter", "4.2 mm"},
        {kGermany, "CustomMarginRight", "4200", "CustomMarginUnit", "RegionUnit", "4.2 mm"},
        {kUnitedStates, "CustomMarginRight", "25400", "CustomMarginUnit", "RegionUnit", "1.00 inch"},
        {kUnitedStates, "CustomMarginBottom", "150000", "CustomMarginUnit", "MM", "100.0 mm"},
        // Tab paper: three inch decimals; its regional token is "RegionUnits", the other form
        // is no unit of millimetres and so reads inch.
        {kGermany, "TabPaperShift", "25400", "TabPaperUnits", "INCH", "1.000 inch"},
        {kGermany, "TabPaperExtension", "4200", "TabPaperUnits", "RegionUnits", "4.2 mm"},
        {kUnitedStates, "TabPaperExtension", "25400", "TabPaperUnits", "RegionUnits", "1.000 inch"},
        {kGermany, "TabPaperShift", "25400", "TabPaperUnits", "RegionUnit", "1.000 inch"},
        {kGermany, "InsertTabPaperShift", "4200", "InsertTabPaperUnits", "RegionUnit", "4.2 mm"},
        {kGermany, "InsertTabPaperShift", "25400", "InsertTabPaperUnits", "RegionUnits", "1.000 inch"},
        // Other lengths follow the region.
        {kGermany, "PaperWidth", "4200", nullptr, nullptr, "4.2 mm"},
        {kUnitedStates, "PaperWidth", "25400", nullptr, nullptr, "1.000 inch"},
        {kGermany, "PaperWidth", "150000", nullptr, nullptr, "150.0 mm"},
        // No number reads as zero; the number a text starts with counts.
        {kGermany, "CustomMarginLeft", "", "CustomMarginUnit", "MM", "0.0 mm"},
        {kGermany, "TabPaperShift", "x", "TabPaperUnits", "INCH", "0.000 inch"},
        {kUnitedStates, "PaperWidth", "", nullptr, nullptr, "0.000 inch"},
        {kGermany, "PaperWidth", " 4200um", nullptr, nullptr, "4.2 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value + " " + (c.unit ? c.unit : "-") + " region " +
                     std::to_string(c.region));
        QvPlatform::Locale::setSystemLangId(c.region);
        modelValues()[c.name] = c.value;
        if (c.unitSetting)
            modelValues()[c.unitSetting] = c.unit;
        EXPECT_EQ(dialog->formatLength(c.name), c.text);
    }
}

TEST_F(SettingsSummaryTexts, TheDepartmentCodeIsMaskedOneStarPerCharacter) {
    // Without the setting (the Others tab's rules declare it, masked at first).
    modelValues().remove("chk_deptmask");
    EXPECT_EQ(dialog->maskDepartmentCode("1234"), "1234");
    modelValues()["chk_deptmask"] = "True";
    EXPECT_EQ(dialog->maskDepartmentCode("1234"), "****");
    EXPECT_EQ(dialog->maskDepartmentCode("12\xC3\xA9"), "***");
    EXPECT_EQ(dialog->maskDepartmentCode(""), "");
    modelValues()["chk_deptmask"] = "False";
    EXPECT_EQ(dialog->maskDepartmentCode("1234"), "1234");
}

TEST_F(SettingsSummaryTexts, IntegersAndUpperCase) {
    EXPECT_EQ(DlgPrintJobSettings::parseInteger("12ab"), 12);
    EXPECT_EQ(DlgPrintJobSettings::parseInteger("  -7"), -7);
    EXPECT_THROW(DlgPrintJobSettings::parseInteger("ab"), std::ios_base::failure);
    EXPECT_THROW(DlgPrintJobSettings::parseInteger(""), std::ios_base::failure);
    std::string text = "abc-z \xC3\xA9 Mm";
    EXPECT_EQ(&DlgPrintJobSettings::toUpper(text), &text);
    EXPECT_EQ(text, "ABC-Z \xC3\xA9 MM") << "non-ASCII letters stay";
}

} // namespace
