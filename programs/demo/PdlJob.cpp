/*
 * Adds a second demo printer, prints the sample to it with qvrender as a separate program, and
 * takes the job number from that program's output. With the number it fetches the job's bytes from
 * the spooler, splits them into header, PDF and footer, writes two files and prints a short
 * account. The printer must exist before qvrender starts, and each failed stage ends the run with
 * a message and false.
 */
#include "PdlJob.h"

#include "DemoOutput.h"
#include "DemoPrinter.h"
#include "PdlData.h"
#include "ProgramRun.h"

#include <qvplatform/Spooler.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The argument list for qvrender in runPdlJob() spells this name again; the two must stay the
// same, or the job goes to another printer or to none.
const wchar_t* const kPrinter = L"Demo PDF Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\QvPdf";
// The driver configuration: its PDF writer context names the writer "Qd6updf.dll".
const char* const kConfiguration = "<Configuration><Context name=\"pdf\"/></Configuration>\n";
// The sample's job settings, as the print system's job properties.
const char* const kSettings[] = {"JobName=Quarterly report",      "NumberOfCopies=2",
                                 "FinisherModel=Staple Finisher", "Staple=UL",
                                 "ColorRenderMode=FullColor",     "JobEndPjl=True"};

void createPrinter(const std::string& programs) {
    // The same prefix as the first driver, "qvdemo", so the same subfilters load.
    addDemoPrinter({kPrinter,
                    L"Qvist Demo PDF Driver",
                    L"LPT2:",
                    kDriverFolder,
                    L"qvdemo",
                    {"qvdemosf_reverse.dll", "qvdemosf_mark.dll"},
                    kConfiguration},
                   programs);
}

// The job's text with each ESC shown as "<ESC>".
std::string shown(const std::string& pjl) {
    std::string text;
    for (char c : pjl)
        text += c == '\x1b' ? std::string("<ESC>") : std::string(1, c);
    return text;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    // The flush pushes out what is still buffered, so a failed write shows in the result, as does
    // a file that could not be opened.
    return static_cast<bool>(out.flush());
}

} // namespace

bool runPdlJob(const std::string& folder) {
    const std::string programs = programFolder();
    createPrinter(programs);
    std::printf(
        "\nPrint job in the printer's language: \"Demo PDF Printer\" has the same subfilters, and its\n"
        "driver configuration (Qd6u.xml) names the PDL writer Qd6updf.dll for PDF; qvrender prints\n"
        "samples/report.xps with the job settings");
    std::vector<std::string> args = {programs + "/qvrender", "Demo PDF Printer",
                                     programs + "/samples/report.xps"};
    for (const char* setting : kSettings) {
        // The pointer comparison picks out the first setting, which ends the sentence above with a
        // colon and a new line; the others follow on the same line.
        std::printf("%s %s", setting == kSettings[0] ? ":\n   " : "", setting);
        args.emplace_back(setting);
    }
    std::printf("\n");
    const ProgramOutput render = runProgram(args);
    unsigned job = 0;
    // The output has to begin with "job" and a number: "job 12" gives 12. An exit status of 0
    // without that line is a failure too.
    if (render.status != 0 || std::sscanf(render.text.c_str(), "job %u", &job) != 1) {
        std::fprintf(stderr, "qvdemo: the job in the printer's language failed (qvrender: status %d)\n",
                     render.status);
        return false;
    }
    const std::vector<uint8_t> bytes = QvPlatform::Spooler::jobData(job);
    // Built from the iterator range, so zero bytes inside the PDF don't cut the data short.
    const std::string data(bytes.begin(), bytes.end());
    PdlData parts;
    if (!splitPdlData(data, parts)) {
        std::fprintf(stderr, "qvdemo: spooler job %u holds no whole PDF\n", job);
        return false;
    }
    const std::string &header = parts.header, &footer = parts.footer;

    const std::string textPath = folder + "/job-" + std::to_string(job) + "-pjl.txt";
    const std::string pdfPath = folder + "/job-" + std::to_string(job) + ".pdf";
    // The header and footer share one text file with their ESC characters made visible, while the
    // PDF is written byte for byte.
    if (!writeFile(textPath, shown(header + footer)) || !writeFile(pdfPath, parts.pdf)) {
        std::fprintf(stderr, "qvdemo: cannot write the job's files into %s\n", folder.c_str());
        return false;
    }

    const std::string lines = shown(header);
    if (DemoOutput::verbose()) {
        std::printf("  the PJL header of spooler job %u:\n", job);
        for (size_t at = 0, end; at < lines.size(); at = end + 1) {
            end = lines.find('\n', at);
            // A last line without a newline ends at the end of the text; `at` then moves past the
            // size and the loop stops.
            if (end == std::string::npos)
                end = lines.size();
            std::printf("    %s\n", lines.substr(at, end - at).c_str());
        }
    } else {
        const size_t count = std::count(lines.begin(), lines.end(), '\n');
        // Starting two characters before the end skips the final newline and finds the one before
        // the last line. In "a\nbc\n" that is position 1, and the last line is the 2 characters
        // from position 2, "bc". This relies on the header ending in a newline. With a single line
        // nothing is found, and npos + 1 wraps to 0, the start of the text.
        const size_t lastStart = lines.rfind('\n', lines.size() - 2);
        std::printf("  the PJL header of spooler job %u: %zu lines, from \"%s\" to \"%s\"\n", job, count,
                    lines.substr(0, lines.find('\n')).c_str(),
                    lines.substr(lastStart + 1, lines.size() - lastStart - 2).c_str());
    }
    const std::string pages = "JOBENDPAGES=";
    // The digits behind the tag are the count: in "JOBENDPAGES=12\n" the first other character is
    // 14 places after `count`, and less the tag's 12 characters that leaves 2 digits. A footer
    // that ends with the digits gives a huge length, which substr cuts to the end of the text.
    // Without the tag a "?" is printed.
    const size_t count = footer.find(pages);
    std::printf(
        "  then %zu bytes of PDF, %s page(s) by the footer's count; spooler job %u: %zu bytes\n",
        parts.pdf.size(),
        count == std::string::npos
            ? "?"
            : footer
                  .substr(count + pages.size(),
                          footer.find_first_not_of("0123456789", count + pages.size()) - count - pages.size())
                  .c_str(),
        job, data.size());
    std::printf("  header and footer as text: %s\n  the PDF:                   %s\n", textPath.c_str(),
                pdfPath.c_str());
    DemoOutput::wrote(textPath, "the PJL header and footer of the job in the printer's language");
    DemoOutput::wrote(pdfPath, "its PDF");
    return true;
}
