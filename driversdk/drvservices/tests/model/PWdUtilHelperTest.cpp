// The credential helper: the default merges nothing, a maker that is set replaces it and an empty
// one restores the default.
#include "properties/PropertyManager.h"
#include "pwdutils/PWdUtilHelper.h"
#include "testing/RecordingPWdUtilHelper.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace Qvist;

TEST(PWdUtilHelper, TheDefaultMergesNothingAndKeepsItsFlag) {
    PropertyManager devSettings;
    PropertyManager model;
    std::unique_ptr<PWdUtilHelper> helper = PWdUtilHelper::make(Printer(L"Office"), File(L"C:\\Users\\u"));
    helper->setPastrel(true);
    helper->toProperty(devSettings, model);
    EXPECT_TRUE(helper->getPastrel());
    EXPECT_TRUE(model.begin() == model.end());
}

TEST(PWdUtilHelper, AMakerReplacesTheDefaultUntilItIsCleared) {
    PropertyManager devSettings;
    PropertyManager model;
    {
        QvTesting::RecordingPWdUtilScope recording;
        std::unique_ptr<PWdUtilHelper> helper =
            PWdUtilHelper::make(Printer(L"Office"), File(L"C:\\Users\\u"));
        helper->setPastrel(true);
        helper->toProperty(devSettings, model);
        EXPECT_EQ(recording.record.userFolder, L"C:\\Users\\u");
        EXPECT_EQ(recording.record.pastrelCalls, 1);
        EXPECT_EQ(recording.record.merges, 1);
    }
    EXPECT_EQ(typeid(*PWdUtilHelper::make(Printer(L"Office"), File(L"x"))), typeid(PWdUtilHelper));
}
