// The demo's device step run as `make demo` runs it: the device settings tab filled from snmpd,
// its output against a golden file (ports, process ids and paths masked), the picture read back
// with libpng, the census empty and no snmpd left running.
#include "testing/Command.h"
#include "testing/Golden.h"
#include "testing/PlatformRoot.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cctype>
#include <string>

namespace {

// The text with the digits that follow each `prefix` replaced by `mask`; the first such number.
std::string maskNumbers(const std::string& text, const std::string& prefix, const std::string& mask,
                        long* first = nullptr) {
    std::string out;
    size_t at = 0;
    for (size_t found; (found = text.find(prefix, at)) != std::string::npos;) {
        size_t digits = found + prefix.size();
        size_t end = digits;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (first && end > digits && *first < 0)
            *first = std::stol(text.substr(digits, end - digits));
        out += text.substr(at, digits - at) + (end > digits ? mask : "");
        at = end;
    }
    return out + text.substr(at);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

TEST(DeviceSettingsDemo, ShowsTheTabFilledFromSnmpdAndStopsIt) {
    const std::string folder = QvTesting::currentRoot() + "/pictures";
    const QvTesting::CommandResult result =
        QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                       "/qvdemo' --device '" + folder + "' 2>&1");
    ASSERT_EQ(result.status, 0) << result.out;

    long pid = -1;
    std::string masked = maskNumbers(result.out, "snmpd (process ", "<pid>", &pid);
    ASSERT_GT(pid, 0) << result.out;
    // The agent's process is gone (a signal 0 to it fails).
    EXPECT_NE(kill(static_cast<pid_t>(pid), 0), 0);
    masked = maskNumbers(masked, "127.0.0.1 port ", "<port>");
    masked = maskNumbers(masked, "stopped after ", "<n>");
    masked = maskNumbers(masked, "snmpd, ", "<n>");
    masked = replaced(masked, std::filesystem::weakly_canonical(folder).string(), "<pictures>");
    masked = replaced(masked, folder, "<pictures>");
    masked = maskNumbers(maskNumbers(masked, ".png  ", "<w>"), "<w> x ", "<h>");
    EXPECT_GOLDEN("programs/demo/tests/golden/device-settings.txt", masked);

    std::ifstream in(folder + "/device-settings.png", std::ios::binary);
    const QvTesting::Picture picture =
        QvTesting::decodePngWithLibpng(std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_GT(picture.width, 300u);
    EXPECT_GT(picture.height, 300u);
}

} // namespace
