// The demo's dialogs step run as `make demo-dialogs` runs it: a picture of every job sub-dialog
// and of every message it raises, each read back with libpng at the size of its window.
#include "testing/Command.h"
#include "testing/PlatformRoot.h"
#include "testing/Pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

// The base package's dialogs and messages, then the device settings package's.
const char* const kPictures[] = {"privateprint",
                                 "invalidpassword",
                                 "scheduleprint",
                                 "scheduledtimeelapsed",
                                 "ovlprint",
                                 "overlaynameerror",
                                 "ovlprint-reserved",
                                 "stowageprint",
                                 "stowageerrorchar",
                                 "stowageerrorspace1st",
                                 "multijobtype-schedule",
                                 "multijobtype-private",
                                 "customisation-plugins",
                                 "customisation-language",
                                 "customisation-pdlsettings",
                                 "customisation-eco",
                                 "drawersettings",
                                 "userpapertypes",
                                 "ldapserversettings",
                                 "accountsettings",
                                 "discoverysettings",
                                 "invalidiprange",
                                 "manualselection",
                                 "loading",
                                 "localdiscovery"};

TEST(DialogPicturesDemo, WritesAPictureOfEachDialogAndMessageAtItsWindowsSize) {
    const std::string folder = QvTesting::currentRoot() + "/pictures";
    const QvTesting::CommandResult result =
        QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                       "/qvdemo' --dialogs '" + folder + "' 2>&1");
    ASSERT_EQ(result.status, 0) << result.out;
    // "  <name>: <path>  <width> x <height>"
    std::map<std::string, std::pair<std::string, std::pair<uint32_t, uint32_t>>> pictures;
    std::istringstream lines(result.out);
    for (std::string text; std::getline(lines, text);) {
        const size_t colon = text.find(": ");
        const size_t gap = text.find(".png  ");
        unsigned width = 0, height = 0;
        if (text.rfind("  ", 0) != 0 || colon == std::string::npos || gap == std::string::npos ||
            std::sscanf(text.c_str() + gap + 6, "%u x %u", &width, &height) != 2)
            continue;
        pictures[text.substr(2, colon - 2)] = {text.substr(colon + 2, gap + 4 - colon - 2), {width, height}};
    }
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        auto it = pictures.find(name);
        ASSERT_NE(it, pictures.end()) << result.out;
        EXPECT_EQ(it->second.first, std::filesystem::weakly_canonical(folder + "/" + name + ".png").string());
        std::ifstream in(it->second.first, std::ios::binary);
        const QvTesting::Picture picture =
            QvTesting::decodePngWithLibpng(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_EQ(std::make_pair(picture.width, picture.height), it->second.second);
        EXPECT_GT(picture.width, 100u);
        EXPECT_GT(picture.height, 50u);
    }
    // The account dialog chose LDAP and the LDAP server dialog listed both servers.
    EXPECT_NE(result.out.find("  account settings: \"LDAP\" chosen, 2 LDAP servers listed; Cancel put the "
                              "settings back\n"),
              std::string::npos)
        << result.out;
    // The local discovery found both loopback printers and moved the printer to the first.
    EXPECT_NE(
        result.out.find("  local discovery: 2 printers listed; OK reached the first; the printer's port is "
                        "now IP_127.0.0.20\n"),
        std::string::npos)
        << result.out;
}

} // namespace
