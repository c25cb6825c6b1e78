#include "core/AutoLock.h"
#include "core/File.h"
#include "core/System.h"
#include "core/Registry.h"
#include "core/TextConv.h"
#include "core/Exceptions.h"
#include "core/Mutex.h"
#include "services/logger/FileLogger.h"
#include "services/logger/Logger.h"
#include "testing/CaptureLogger.h"
#include "services/logger/NullLogger.h"
#include "services/logger/Trace.h"

#include "qvplatform/EventLog.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Security.h"
#include "testing/Golden.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <thread>
#include <vector>

using Qvist::SmartPtr;
using Qvist::Services::Logger;
using QvTesting::CaptureLogger;

namespace {

// `text` against a pattern where '9' stands for a digit and 'X' for an upper-case hex digit.
bool shaped(const std::string& text, const std::string& pattern) {
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i], p = pattern[i];
        bool ok = p == '9'   ? (c >= '0' && c <= '9')
                  : p == 'X' ? (std::isxdigit(c) && !std::islower(c))
                             : c == p;
        if (!ok)
            return false;
    }
    return true;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The line without its time stamp, after checking the stamp's form.
std::string body(const std::string& line) {
    EXPECT_TRUE(shaped(line.substr(0, 23), "9999-99-99 99:99:99.999")) << line;
    return line.size() >= 23 ? line.substr(23) : line;
}

} // namespace

TEST(Logger, LevelMasks) {
    struct Case {
        int level, mask;
    } cases[] = {{0, 0},    {1, 0x1},    {2, 0x3},      {3, 0x7},  {4, 0xF}, {5, 0x1F},
                 {6, 0x20}, {10, 0x200}, {18, 0x20000}, {33, 0x1}, {-1, -1}, {-5, -5}};
    for (const Case& t : cases)
        EXPECT_EQ(Logger::getLevelMask(t.level), t.mask) << t.level;
    CaptureLogger log;
    log.setLogLevel(3);
    EXPECT_EQ(log.getLogLevel(), 0x7);
    log.setLogLevel(1); // the number form replaces every bit
    EXPECT_EQ(log.getLogLevel(), 0x1);
}

TEST(Logger, LevelNamesOnlyAddBits) {
    struct Case {
        const char* names;
        int beforeLevel, after; // the mask starts as getLevelMask(beforeLevel)
    } cases[] = {
        {"error|trace", 0, 0x11},
        {"Error|trace", 0, 0x10},
        {"", 35, 0x4},
        {"error|", 0, 0x1},
        {" error|info ", 0, 0},
        {"engine|performance|gdiinfo", 1, 0x30201},
        {"warning||drvhandles", 0, 0x402},
        {"errors", 0, 0},
    };
    for (const Case& t : cases) {
        CaptureLogger log;
        log.setLogLevel(t.beforeLevel);
        log.setLogLevel(std::string(t.names));
        EXPECT_EQ(log.getLogLevel(), t.after) << t.names;
    }
}

TEST(Logger, LinesCarryATimeStampAndTheTagOfTheirLevelOrOfTheFilter) {
    CaptureLogger log;
    log.setLogLevel(-1);
    EXPECT_EQ(Logger::levelTag(0x3), L" [Error|Warning] ");
    EXPECT_EQ(Logger::levelTag(0x1E0), L"");
    EXPECT_EQ(
        Logger::levelTag(0x3FE1F),
        L" [DataIn|DataOut|DrvHandles|Engine|Error|GDIDataIn|GDIInfo|Info|Performance|PtProvider|Spool|Trace|"
        L"Verbose|Warning] ");
    log.setLogLevel(0x1);
    log.print(Logger::kError | Logger::kWarning, "both\n");
    log.print(Logger::kWarning, "not written\n");
    log.setLogLevel(-1);
    log.print(0x20, "no named bit\n");
    log.setFilter(Logger::kEngine | Logger::kInfo);
    log.print(Logger::kError, "filtered\n");
    log.clearFilter();
    log.print(Logger::kError, "plain\n");
    log.printf(Logger::kEngine, "%s=%d", "n", 42);
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_EQ(body(log.lines()[0]), " [Error|Warning] both\n");
    EXPECT_EQ(body(log.lines()[1]), "no named bit\n");
    EXPECT_EQ(body(log.lines()[2]), " [Engine|Info] filtered\n");
    EXPECT_EQ(body(log.lines()[3]), " [Error] plain\n");
    EXPECT_EQ(body(log.lines()[4]), " [Engine] n=42");
    EXPECT_EQ(log.flushes(), 5);
}

TEST(Logger, PrintfCutsTheTextAt1023Characters) {
    CaptureLogger log;
    log.setLogLevel(0x1);
    std::string longText(3000, 'x');
    log.printf(Logger::kError, "%s", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(body(log.lines()[0]), " [Error] " + std::string(1023, 'x'));
}

TEST(Logger, TraceTexts) {
    CaptureLogger log;
    log.setLogLevel(std::string("trace"));
    log.printTraceEnter(nullptr, "Qvist::A::f", -1);
    log.printTraceEnter("a.cpp", "Qvist::A::f", 7);
    log.printTraceExit(nullptr, "Qvist::A::f", -1, static_cast<const char*>(nullptr));
    log.printTraceExit(nullptr, "Qvist::A::f", -1, "S_OK");
    log.printTraceExit("a.cpp", "Qvist::A::f", 7, "E_FAIL");
    log.printTraceExit("a.cpp", "Qvist::A::f", 7, static_cast<const char*>(nullptr));
    log.printTraceExit("a.cpp", "Qvist::A::f", 7, -3L);
    log.printTraceExit(nullptr, "Qvist::A::f", -1, 12L);
    const char* expected[] = {
        " [Trace] Entering Qvist::A::f\n",
        " [Trace] Entering a.cpp(7): Qvist::A::f\n",
        " [Trace] Exiting Qvist::A::f\n",
        " [Trace] Exiting Qvist::A::f | return = S_OK\n",
        " [Trace] Exiting a.cpp(7): Qvist::A::f | return = E_FAIL\n",
        " [Trace] Exiting a.cpp(7): Qvist::A::f\n",
        " [Trace] Exiting a.cpp(7): Qvist::A::f | return = -3\n",
        " [Trace] Exiting Qvist::A::f | return = 12\n",
    };
    ASSERT_EQ(log.lines().size(), std::size(expected));
    for (size_t i = 0; i < log.lines().size(); ++i)
        EXPECT_EQ(body(log.lines()[i]), expected[i]);
    log.setLogLevel(0x1);
    log.printTraceEnter(nullptr, "Qvist::A::f", -1);
    EXPECT_EQ(log.lines().size(), std::size(expected));
}

TEST(Logger, FilterChangesWhileOtherThreadsWriteAreSafe) {
    SmartPtr<CaptureLogger> log(new CaptureLogger());
    log->setLogLevel(-1);
    std::atomic<bool> stop{false};
    std::thread toggler([&] {
        while (!stop) {
            log->setFilter(Logger::kEngine | Logger::kVerbose);
            log->clearFilter();
        }
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                log->print(Logger::kError, "x\n");
        });
    for (auto& w : writers)
        w.join();
    stop = true;
    toggler.join();
    ASSERT_EQ(log->lines().size(), 2000u);
    for (const std::string& line : log->lines()) {
        std::string b = body(line);
        ASSERT_TRUE(b == " [Error] x\n" || b == " [Engine|Verbose] x\n") << b;
    }
}

namespace {

class ProcessLoggerTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::setInstance(SmartPtr<Logger>()); }
    void TearDown() override { Logger::setInstance(SmartPtr<Logger>()); }
};

} // namespace

// A boundary: nothing escapes it.
static int boundary(int kind) {
    try {
        switch (kind) {
        case 0:
            throw Qvist::IOException("Invalid Compressed Data");
        case 1:
            throw std::runtime_error("standard");
        case 2:
            throw Qvist::RegistryError(L"Type Error");
        case 3:
            throw 42;
        }
        return 0;
    }
    QV_CATCH_AND_LOG(-1)
}

TEST_F(ProcessLoggerTest, LockTracesAndBoundariesWriteThroughTheProcessLogger) {
    SmartPtr<CaptureLogger> log(new CaptureLogger());
    Logger::setInstance(log);
    EXPECT_EQ(Logger::getInstance2(false).get(), log.get());
    Qvist::Mutex m;
    { Qvist::AutoLock lock(m, true); } // DrvHandles off: nothing
    EXPECT_TRUE(log->lines().empty());
    log->setLogLevel(std::string("drvhandles|error"));
    { Qvist::AutoLock lock(m, true); }
    ASSERT_EQ(log->lines().size(), 2u);
    std::string id = " Current ThreadID = " + std::to_string(GetCurrentThreadId()) + " \n";
    std::string locked = body(log->lines()[0]), unlocked = body(log->lines()[1]);
    EXPECT_TRUE(startsWith(locked, " [DrvHandles] Mutex lock this pointer = 0x")) << locked;
    EXPECT_TRUE(startsWith(unlocked, " [DrvHandles] Mutex unlock this pointer  = 0x")) << unlocked;
    for (const std::string& line : {locked, unlocked})
        EXPECT_EQ(line.substr(line.size() - id.size()), id);
    log->clear();

    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(boundary(kind), -1);
    EXPECT_EQ(boundary(4), 0);
    ASSERT_EQ(log->lines().size(), 4u);
    EXPECT_EQ(body(log->lines()[0]), " [Error] Exception LoggerTest.cpp boundary: Invalid Compressed Data\n");
    EXPECT_EQ(body(log->lines()[1]), " [Error] Exception LoggerTest.cpp boundary: standard\n");
    EXPECT_EQ(body(log->lines()[2]),
              " [Error] Exception LoggerTest.cpp boundary: RegistryError: Type Error\n");
    EXPECT_EQ(body(log->lines()[3]), " [Error] Unhandled Windows C++ Exception!\n");
}

TEST(Trace, QualifiedNamesFromFunctionTexts) {
    struct Case {
        const char* pretty;
        const char* name;
    } cases[] = {
        {"int Qvist::A::f(int)", "Qvist::A::f"},
        {"virtual HRESULT Qvist::Ui::Peer::run(const char*) const", "Qvist::Ui::Peer::run"},
        {"std::map<int, int> Qvist::g(std::vector<int>)", "Qvist::g"},
        {"Qvist::A::A()", "Qvist::A::A"},
        {"bool Qvist::A::operator()(int)", "Qvist::A::operator()"},
        {"void f()", "f"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(Qvist::Services::Trace::qualifiedName(t.pretty), t.name) << t.pretty;
}

namespace {

std::string readLog(const SmartPtr<Logger>& logger) {
    auto* file = dynamic_cast<Qvist::Services::FileLogger*>(logger.get());
    if (!file)
        return "";
    return QvTesting::readFile(QvPlatform::Paths::toHost(Qvist::widen(file->path())));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

const std::wstring kLevelKey = L"Software\\Kestrova\\LogLevel";

} // namespace

TEST_F(ProcessLoggerTest, TheFirstLoggerCreatesTheLevelKeyAndAnOwnerOnlyLogFileUnderTheProfile) {
    EXPECT_TRUE(Logger::getInstance2(false).isNull());
    EXPECT_EQ(QvPlatform::EventLog::openSources(L"qv3Logger"), 1); // registered when the library loaded
    SmartPtr<Logger> logger = Logger::getInstance();
    ASSERT_TRUE(logger);
    EXPECT_EQ(Logger::getInstance().get(), logger.get());

    // The key and its five level values, off as the mask is.
    ASSERT_TRUE(Qvist::Registry::exists(HKEY_CURRENT_USER, kLevelKey));
    Qvist::Registry key(HKEY_CURRENT_USER, kLevelKey);
    for (const wchar_t* name : {L"Error", L"Warning", L"Info", L"Verbose", L"Trace"})
        EXPECT_EQ(key.getDwordValue(name), 0u) << name;
    EXPECT_FALSE(key.valueExists(L"Engine"));

    auto* file = dynamic_cast<Qvist::Services::FileLogger*>(logger.get());
    ASSERT_NE(file, nullptr);
    std::wstring profile = QvGetEnvWiden(L"USERPROFILE");
    std::string folder = Qvist::narrow(profile) + "\\Zenlore\\";
    ASSERT_TRUE(startsWith(file->path(), folder)) << file->path();
    EXPECT_TRUE(shaped(file->path().substr(folder.size()),
                       "Qv.3.0_driver_{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.log"))
        << file->path();
    EXPECT_FALSE(Qvist::File(file->path()).exists()); // nothing written yet

    logger->setLogLevel(std::string("error|info|engine"));
    logger->print(Logger::kError, "first\n");
    logger->printf(Logger::kInfo, "second %d\n", 2);
    logger->print(Logger::kWarning, "dropped\n");
    logger->setFilter(Logger::kEngine | Logger::kInfo);
    logger->print(Logger::kError, "engine line\n");
    logger->clearFilter();
    std::vector<std::string> lines = splitLines(readLog(logger));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(body(lines[0]), " [Error] first\n");
    EXPECT_EQ(body(lines[1]), " [Info] second 2\n");
    EXPECT_EQ(body(lines[2]), " [Engine|Info] engine line\n");

    // The file is left to its owner: no grant to other users, permission bits 0600 (from its
    // creation on: the stand-in's own tests show a descriptor given at creation takes effect).
    bool restricted = false;
    for (const auto& change : QvPlatform::Security::changes()) {
        if (change.name != Qvist::widen(file->path()))
            continue;
        EXPECT_TRUE(change.information & PROTECTED_DACL_SECURITY_INFORMATION);
        ASSERT_EQ(change.dacl.size(), 1u);
        EXPECT_EQ(change.dacl[0].trustee, L"CURRENT_USER");
        EXPECT_EQ(change.dacl[0].permissions, 0xC0010000u);
        restricted = true;
    }
    EXPECT_TRUE(restricted);
    struct stat st {};
    ASSERT_EQ(stat(QvPlatform::Paths::toHost(Qvist::widen(file->path())).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ProcessLoggerTest, RegistryBitsAreMergedAndAStringValueEndsTheMergeWithAnErrorLine) {
    {
        Qvist::Registry key(HKEY_CURRENT_USER, kLevelKey);
        key.setValue(L"Error", 1u);
        key.setValue(L"Verbose", 3u);
        key.setValue(L"DataIn", 2u); // lowest bit clear: stays off
        key.setValue(L"Engine", 1u);
        key.setValue(L"Info", std::wstring(L"1")); // a string: the merge ends here
        key.setValue(L"Warning", 1u);              // after Info in name order: never read
    }
    SmartPtr<Logger> logger = Logger::getInstance();
    EXPECT_EQ(logger->getLogLevel(), 0x10001); // Verbose and Warning come after Info
    std::vector<std::string> lines = splitLines(readLog(logger));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(body(lines[0]),
              " [Error] Exception LogLevelRegistry.cpp Qvist::Services::Logger::setLogLevelViaReg: "
              "RegistryError: Type Error\n");
}

TEST_F(ProcessLoggerTest, AVerboseValueOfThreeTurnsItsBitOn) {
    Qvist::Registry(HKEY_CURRENT_USER, kLevelKey).setValue(L"Verbose", 3u);
    EXPECT_EQ(Logger::getInstance()->getLogLevel(), 0x8);
}

TEST_F(ProcessLoggerTest, WithoutAnyFolderTheNullLoggerIsUsedAndTheEventReported) {
    for (const wchar_t* name : {L"USERPROFILE", L"TMP", L"TEMP"})
        SetEnvironmentVariableW(name, L"");
    Qvist::Registry(HKEY_CURRENT_USER, kLevelKey).setValue(L"Error", 1u);
    SmartPtr<Logger> logger = Logger::getInstance();
    EXPECT_NE(dynamic_cast<Qvist::Services::NullLogger*>(logger.get()), nullptr);
    EXPECT_EQ(logger->getLogLevel(), 0x1); // the configured mask is still carried
    logger->print(Logger::kError, "discarded\n");
    auto events = QvPlatform::EventLog::events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().source, L"qv3Logger");
    EXPECT_EQ(events.back().type, EVENTLOG_INFORMATION_TYPE);
    EXPECT_EQ(events.back().strings,
              std::vector<std::wstring>{L"TMP or TEMP environment variable is not set!"});
}

TEST_F(ProcessLoggerTest, TheTempFolderIsUsedWithoutTheVendorFolderWhenThereIsNoProfile) {
    SetEnvironmentVariableW(L"USERPROFILE", L"");
    SetEnvironmentVariableW(L"TMP", L"");
    SetEnvironmentVariableW(L"TEMP", L"C:\\Scratch");
    auto* file = dynamic_cast<Qvist::Services::FileLogger*>(Logger::getInstance().get());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->path().rfind("C:\\Scratch\\Qv.3.0_driver_{", 0), 0u) << file->path();
}

TEST_F(ProcessLoggerTest, AFileThatCannotBeOpenedIsReportedAndItsLinesDropped) {
    // A file where the log's folder should be.
    HANDLE h =
        CreateFileW(L"C:\\blocked", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    Qvist::Services::FileLogger logger(std::string("C:\\blocked\\sub\\x.log"));
    logger.setLogLevel(1);
    EXPECT_FALSE(logger.open("C:\\blocked\\sub\\x.log"));
    auto events = QvPlatform::EventLog::events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().type, EVENTLOG_ERROR_TYPE);
    EXPECT_EQ(events.back().strings, std::vector<std::wstring>{L"File could not be opened!"});

    QvPlatform::EventLog::clear();
    logger.print(Logger::kError, "dropped\n");
    logger.print(Logger::kError, "dropped too\n");
    EXPECT_EQ(QvPlatform::EventLog::events().size(), 1u); // one try, no retry
    Qvist::Services::FileLogger idle(std::string("C:\\blocked\\y.log"));
    EXPECT_TRUE(idle.open("C:\\blocked\\y.log")); // mask 0: nothing is opened
}

TEST_F(ProcessLoggerTest, ThreadsCreatingTheLoggerAtOnceGetTheSameOne) {
    std::vector<Logger*> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { seen[i] = Logger::getInstance().get(); });
    for (auto& t : threads)
        t.join();
    for (Logger* l : seen)
        EXPECT_EQ(l, seen[0]);
}
