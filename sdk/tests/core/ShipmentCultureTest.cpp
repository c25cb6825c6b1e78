#include "core/ShipmentCulture.h"

#include "qvplatform/Identity.h"

#include <gtest/gtest.h>

TEST(ShipmentCulture, FollowsTheSystemLocaleOnly) {
    struct Case {
        uint16_t system;
        const char* culture;
    } cases[] = {
        {0x0411, "Japan"},         {0x0409, "USA"},           {0x1009, "USA"},
        {0x0C0C, "USA"},           {0x0809, "International"}, {0x040C, "International"},
        {0x0804, "International"}, {0x0011, "International"}, {0x0009, "International"},
        {0x0C09, "International"},
    };
    for (const Case& t : cases) {
        QvPlatform::Locale::setSystemLangId(t.system);
        QvPlatform::Locale::setUserLcid(0x0411); // the user's locale plays no part
        EXPECT_EQ(Qvist::getShipmentCulture(), t.culture) << std::hex << t.system;
        EXPECT_EQ(Qvist::isJapaneseShipment(), std::string(t.culture) == "Japan");
        EXPECT_EQ(Qvist::isNorthAmericanShipment(), std::string(t.culture) == "USA");
    }
    QvPlatform::Locale::reset();
}
