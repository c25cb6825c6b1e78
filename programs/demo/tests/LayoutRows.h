// Rows of `make demo-layout` run by the demo program in the test's fresh platform root, and
// what their PDFs show: the sheets as pdfinfo measures them, the sample's "Page N" feet where
// pdftotext -bbox finds them.
#pragma once
#include "testing/Command.h"
#include "testing/PdfProbes.h"
#include "testing/PlatformRoot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace QvTesting {

// Runs the demo for the rows; the folder of their PDFs.
inline std::string printRows(const std::vector<std::string>& layouts) {
    const std::string folder = currentRoot() + "/layouts";
    std::string command =
        "QV_PLATFORM_ROOT='" + currentRoot() + "' '" + binDir() + "/qvdemo' --layouts '" + folder + "'";
    for (const std::string& layout : layouts)
        command += " '" + layout + "'";
    const CommandResult result = run(command + " 2>&1");
    EXPECT_EQ(result.status, 0) << result.out;
    for (const std::string& layout : layouts)
        EXPECT_NE(result.out.find("\n  " + layout + " "), std::string::npos)
            << layout << " in: " << result.out;
    return folder;
}

inline void expectSheets(const std::string& pdf, size_t count, double width, double height) {
    const PdfCheck check = qpdfCheck(pdf);
    EXPECT_TRUE(check.ok) << check.report;
    const std::vector<PdfPageSize> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), count) << pdf;
    for (const PdfPageSize& size : sizes) {
        EXPECT_NEAR(size.width, width, 0.01);
        EXPECT_NEAR(size.height, height, 0.01);
    }
}

// The box of the foot "Page <number>" on the sheet (from 1), from "Page" to the number.
inline std::optional<PdfWord> foot(const std::vector<PdfWord>& words, int sheet, int number) {
    for (size_t i = 0; i + 1 < words.size(); ++i)
        if (words[i].page == sheet && words[i].text == "Page" && words[i + 1].page == sheet &&
            words[i + 1].text == std::to_string(number)) {
            PdfWord box = words[i];
            box.xMax = words[i + 1].xMax;
            box.text += " " + words[i + 1].text;
            return box;
        }
    return std::nullopt;
}

} // namespace QvTesting
