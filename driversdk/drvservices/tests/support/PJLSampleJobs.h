// The three jobs the whole PJL header is pinned with, and measured with: a PCL XL colour job
// stapled and punched, a PostScript private job kept in a box, a PDF fax job.
#pragma once
#include "core/Scramble.h"
#include "tests/support/PJLLines.h"

namespace DrvTesting {

inline PJLJobSetup pclXlColourFinishedJob() {
    PJLJobSetup job;
    job.drvType = 1;
    // JobEndPjl is on, and the page count and first page size that go with it are given as
    // settings, not derived from the pages below.
    job.job = {{"JobName", "Budget 2027"},
               {"JobCharCode", 1252},
               {"ModelSelection", "Brevan"},
               {"NumberOfCopies", 3},
               {"Color", "FullColor"},
               {"ColorRenderMode", "FullColor"},
               {"FinisherModel", "Finisher"},
               {"Staple", "UL"},
               {"HolePunch", "_2Holes"},
               {"_2SidePrinting", "LongEdge"},
               {"DepartmentCode", "1001"},
               {"ePTKWJobComment", "Budget"},
               {"orvelle.driver.version", "3.2.1"},
               {"RedSealMode", "False"},
               {"AppName", "Spreadsheet"},
               {"JobEndPjl", "True"},
               {"orvelle.alternative.enable", "None"},
               {"JobEndPjlPageCount", 2},
               {"JobEndPjlFirstPageSize", "A4"}};
    // Replaces the default single page with two, the number JobEndPjlPageCount states, so the two
    // should change together. The second page has no settings of its own.
    job.pages = {{{"PaperType", "Plain"}}, {}};
    return job;
}

// PrintJob is "Multiple" with PrivatePrint as its type and MultiPrintJobStowage on, which makes
// one job both private and stored in a box.
inline PJLJobSetup postScriptPrivateBoxJob() {
    PJLJobSetup job;
    job.drvType = 2;
    // The three passwords go in through Encrypt, while names, codes and box details are plain
    // text. A password added here needs the same treatment.
    job.job = {{"JobName", "Payroll"},
               {"orvelle.driver.tech", "PSCRIPT"},
               {"CvNModel", "False"},
               {"Orientation", "Landscape"},
               {"NumberOfCopies", 1},
               {"Color", "Black-White"},
               {"ColorRenderMode", "Black-White"},
               {"Staple", "None"},
               {"HolePunch", "None"},
               {"_2SidePrinting", "None"},
               {"Resolution", "_1200dpi"},
               {"EncryptionEnabled", true},
               {"UseUserAuthentication", true},
               {"UserName", "lee"},
               {"NickName", "Lee Ames"},
               {"UserAuthenticationPwd", Qvist::Encrypt("1357")},
               {"UserAuthenticationType", "LDAP"},
               {"LDAP", "ldap.corp"},
               {"PrintJob", "Multiple"},
               {"MultiPrintJobType", "PrivatePrint"},
               {"PrivatePrintPassword", Qvist::Encrypt("2468")},
               {"MultiPrintJobStowage", true},
               {"stowageBoxNumber", "12"},
               {"stowageBoxName", "Finance"},
               {"stowageBoxFolder", "Reports"},
               {"stowageBoxPassword", Qvist::Encrypt("bx9")},
               {"DepartmentCode", "77"},
               {"HspOn", "On"},
               {"SubmissionLocationID", "0123-4567-89AB-CDEF"},
               {"AppName", "Payroll Tool"}};
    // pages keeps its default, a single page without settings, so everything this job asks for
    // comes from the job itself.
    return job;
}

// Unlike the PCL XL job, this one turns JobEndPjl on without giving a page count or a first page
// size, and sets orvelle.alternative.enable to "1" instead of "None".
inline PJLJobSetup pdfFaxJob() {
    PJLJobSetup job;
    job.drvType = 4;
    // The recipients are one string, each ended by a line feed, the last one included: first a
    // phone number, then a mail address.
    job.job = {{"JobName", "Invoice 12"},
               {"NumberOfCopies", 1},
               {"solutions.fax.enabled", true},
               {"solutions.fax.recipients", "0301234567\nbilling@example.com\n"},
               {"solutions.fax.resolution", "FINE"},
               {"solutions.fax.deptcode", "55"},
               {"orvelle.alternative.enable", "1"},
               {"JobEndPjl", "True"},
               {"AppName", "Billing"}};
    return job;
}

} // namespace DrvTesting
