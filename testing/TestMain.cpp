// The main of every test executable: each test runs with a fresh platform root.
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshRootListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        root_ = std::make_unique<QvTesting::PlatformRoot>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { root_.reset(); }
    std::unique_ptr<QvTesting::PlatformRoot> root_;
};

} // namespace

// The font libraries that the GDI stand-in draws and measures with keep process-wide caches
// until exit by design; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRootListener);
    return RUN_ALL_TESTS();
}
