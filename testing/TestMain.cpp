// The main of every test executable: each test runs with a fresh platform root and the stand-ins'
// test switches at their starting values, so a test passes the same alone and in a whole run.
#include <qvplatform/FontCacheLeaks.h>
#include "qvplatform.h"
#include "qvplatform/Clock.h"
#include "qvplatform/Environment.h"
#include "qvplatform/FileVersion.h"
#include "qvplatform/Files.h"
#include "qvplatform/Groups.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Integrity.h"
#include "qvplatform/Libraries.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Processes.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Shell.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Threads.h"
#include "qvplatform/Token.h"
#include "qvplatform/Ipx.h"
#include "qvplatform/Resolver.h"
#include "qvplatform/Security.h"
#include "qvplatform/Winsock.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

double startingTimeoutScale = 1.0;

// Undoes what an earlier test of this process set or injected in the stand-ins.
void resetStandIns() {
    namespace P = QvPlatform;
    P::Clock::reset();
    P::Environment::reset();
    P::FileVersion::reset();
    P::Files::reset();
    P::Guids::reset();
    P::Locale::reset();
    P::Version::reset();
    P::SystemInfo::reset();
    P::Memory::reset();
    P::Identity::reset();
    P::Integrity::reset();
    P::Groups::reset();
    P::Security::clear();
    P::Libraries::reset();
    P::Paths::resetDrives();
    P::Processes::clear();
    P::Processes::failWith(0);
    P::Processes::clearProcesses();
    P::Registry::reset();
    P::Shell::reset();
    P::Token::reset();
    P::Ipx::reset();
    P::Resolver::reset();
    P::Winsock::reset();
    P::Winsock::setLoopbackOnly(true);
    P::Heap::reset();
    P::setTimeoutScale(startingTimeoutScale);
    P::Spooler::clearFailures();
    P::Spooler::clearCalls();
    P::Spooler::resetExecutionData();
}

class FreshRootListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        root_ = std::make_unique<QvTesting::PlatformRoot>();
        resetStandIns();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { root_.reset(); }
    std::unique_ptr<QvTesting::PlatformRoot> root_;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    startingTimeoutScale = QvPlatform::timeoutScale();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRootListener);
    return RUN_ALL_TESTS();
}
