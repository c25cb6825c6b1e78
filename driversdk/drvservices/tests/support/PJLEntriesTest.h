// The fixture of the tests of the PJL writer's sections: a writer with the test templates'
// entries loaded.
#pragma once
#include "tests/support/OpenPJLWriter.h"

#include <gtest/gtest.h>

namespace DrvTesting {

class PJLEntriesTest : public ::testing::Test {
protected:
    void SetUp() override { loadTemplates(*writer, {testTemplate("pjl_entries.xml")}); }

    Qvist::SmartPtr<OpenPJLWriter> writer{new OpenPJLWriter};
};

} // namespace DrvTesting
