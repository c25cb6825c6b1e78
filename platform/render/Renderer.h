// The rendering stand-in's job run: a job read from a file is pushed through the page pipeline
// of a printer of the spooler, in the calling order of the print system's rendering component.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace QvRender {

struct RenderOptions {
    std::wstring printer;
    std::string input; // a page-model XML file or an XPS-like package (host path)
    bool threaded = true;
    // Job properties, in the order given; "orvelle.driver.prefix" comes from the printer.
    std::vector<std::pair<std::string, std::string>> properties;
    // The writer library (Windows path), used when the printer's driver folder holds no
    // "qvpagemodel.dll" of its own.
    std::wstring writerLibrary;
};

struct RenderResult {
    uint32_t job = 0; // the spooler job
    // For each page that holds markup the reader did not take in: "<page part>: <markup>".
    std::vector<std::string> unread;
    // A threaded job whose controller stopped using its writer thread (a pre-split filter gave
    // several pages at once) and wrote the rest on the pipeline thread.
    bool writerThreadStopped = false;
};

// Runs the job: the job node opened (for a package, a new one), the printer's subfilters loaded from its
// driver folder and ordered (the driver sorter), the writer registered with a stream to the printer, the
// documents, pages and content pushed as they are read, the job closed. A package's pages are in device
// pixels at the job's "Resolution" (600 dpi when none is given), and the job gets that resolution as
// its "XResolution" and "YResolution" where the properties give none.
// Throws Qvist::Exception with the reason; a job that fails leaves no spooler job behind.
RenderResult renderJob(const RenderOptions& options);

} // namespace QvRender
