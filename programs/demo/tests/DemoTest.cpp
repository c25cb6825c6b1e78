// The demo program run end to end, as `make demo` runs it, in the test's fresh platform root.
#include "testing/Command.h"
#include "testing/PlatformRoot.h"

#include <qvplatform/Spooler.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

QvTesting::CommandResult demo(const std::string& args = "") {
    return QvTesting::run("QV_PLATFORM_ROOT='" + QvTesting::currentRoot() + "' '" + QvTesting::binDir() +
                          "/qvdemo' " + args + " 2>&1");
}

// The part of the output that belongs to one change.
std::string section(const std::string& out, const std::string& change) {
    const size_t start = out.find("\nChange " + change + ":\n");
    if (start == std::string::npos)
        return "";
    const size_t end = out.find("\n\n", start + 1);
    return out.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

} // namespace

TEST(Demo, BuiltInSampleShowsTheChangesAndTheirReasons) {
    const QvTesting::CommandResult run = demo();
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_NE(std::string::npos,
              run.out.find("Printer \"Demo Printer\" (driver \"Qvist Demo Driver\", port LPT1:) created"));
    EXPECT_TRUE(QvPlatform::Spooler::printer(L"Demo Printer").has_value());
    EXPECT_NE(std::string::npos, run.out.find("Loaded plug-in package finishing.zip (version 1.10)"));
    // Collation starts disabled: the finishing rule file's initial flags were copied.
    EXPECT_NE(std::string::npos,
              run.out.find("Settings before:\n    State {\n      Features:\n        Collate -> Off\n"));
    EXPECT_NE(std::string::npos, run.out.find("        Collate.On -> Disabled\n    }\n"));

    const std::string copies = section(run.out, "Copies=3");
    EXPECT_NE(std::string::npos,
              copies.find("        Copies -> 3\n      Options:\n        Collate.On -> Enabled\n"))
        << copies;

    const std::string nup = section(run.out, "NUp=2");
    EXPECT_NE(std::string::npos, nup.find("        Duplex -> LongEdge\n        NUp -> 2\n")) << nup;
    EXPECT_NE(std::string::npos, nup.find("a setter rule set Duplex to LongEdge")) << nup;

    const std::string staple = section(run.out, "Staple=DualLeft");
    EXPECT_NE(std::string::npos, staple.find("        Duplex.ShortEdge -> Disabled\n")) << staple;

    const std::string media = section(run.out, "MediaType=Transparency");
    EXPECT_NE(std::string::npos, media.find("        Duplex -> None\n        MediaType -> Transparency\n"
                                            "        Staple -> None\n"))
        << media;
    EXPECT_NE(std::string::npos,
              media.find("        Duplex.LongEdge -> Disabled\n        Staple.DualLeft -> Disabled\n"
                         "        Staple.TopLeft -> Disabled\n"))
        << media;
    EXPECT_NE(std::string::npos,
              media.find("a rule disabled the selected option; the fixers of Duplex choose again"));
    EXPECT_NE(std::string::npos, media.find("a fixer chose Staple.None"));
    EXPECT_EQ(std::string::npos, run.out.find("gave up"));
    EXPECT_NE(std::string::npos, run.out.find("Settings after:"));
}

TEST(Demo, ChangesFromTheCommandLine) {
    const QvTesting::CommandResult run = demo("PaperSize=Letter MediaType=Envelope Staple=TopLeft");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("Change Copies=3"));
    EXPECT_TRUE(section(run.out, "PaperSize=Letter").ends_with("why: taken as asked")) << run.out;
    // Staples are disabled on envelopes: the fixers of the staple feature answer the request.
    const std::string staple = section(run.out, "Staple=TopLeft");
    EXPECT_NE(std::string::npos,
              staple.find("the option asked for is disabled; the fixers of Staple choose again"))
        << staple;
    EXPECT_EQ(std::string::npos, staple.find("Staple -> TopLeft")) << staple;

    const QvTesting::CommandResult bad = demo("Oops");
    EXPECT_EQ(2, bad.status);
    EXPECT_NE(std::string::npos, bad.out.find("a change is written Feature=Value, not \"Oops\""));
}

TEST(Demo, TheSettingsDialogRunsHeadlessAndItsOkAppliesTheUsersChanges) {
    const QvTesting::CommandResult run = demo();
    ASSERT_EQ(0, run.status) << run.out;
    const size_t dialog = run.out.find("\nSettings dialog (");
    ASSERT_NE(std::string::npos, dialog) << run.out;
    const std::string trace = run.out.substr(dialog, run.out.find("\nThe user chooses", dialog) - dialog);
    // Every control is realised on a headless peer and shows the settings it was filled from.
    for (const char* line : {"    Entering Qvist::XUL::HeadlessDialog::show\n",
                             "    Entering Qvist::XUL::HeadlessComboBox::HeadlessComboBox\n",
                             "    Entering Qvist::XUL::HeadlessTextBox::HeadlessTextBox\n",
                             "    Entering Qvist::XUL::HeadlessCheckBox::HeadlessCheckBox\n",
                             "    label = Paper size\n", "    insert item = Transparency@2\n",
                             "    selectedIndex = 2\n", "    label = One-sided\n    Exiting"})
        EXPECT_NE(std::string::npos, trace.find(line)) << line << trace;
    EXPECT_EQ(std::string::npos, trace.find("Copies=")) << "nothing is applied before OK";

    // OK turns the two changed controls into changes, which the engine applies as it applies the
    // command line's.
    const std::string copies = section(run.out, "Copies=2");
    EXPECT_NE(std::string::npos, copies.find("        Copies -> 2\n")) << run.out;
    EXPECT_NE(std::string::npos, section(run.out, "PaperSize=Letter").find("        PaperSize -> Letter\n"));
    const std::string after = run.out.substr(run.out.find("\nSettings after the dialog:\n"));
    EXPECT_NE(std::string::npos, after.find("        Copies -> 2\n")) << after;
    EXPECT_NE(std::string::npos, after.find("        PaperSize -> Letter\n")) << after;
    EXPECT_NE(std::string::npos, after.find("        MediaType -> Transparency\n")) << after;
}

TEST(Demo, CommandLineChangesOpenNoDialog) {
    const QvTesting::CommandResult run = demo("Copies=5");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(std::string::npos, run.out.find("Settings dialog"));
}
