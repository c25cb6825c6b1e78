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
    std::string input; // a page-model XML file (host path)
    bool threaded = true;
    // Job properties, in the order given; "orvelle.driver.prefix" comes from the printer.
    std::vector<std::pair<std::string, std::string>> properties;
    // The writer library (Windows path).
    std::wstring writerLibrary;
};

// Runs the job: the job node opened, the printer's subfilters loaded from its driver folder and
// ordered (the base sorter), the writer registered with a stream to the printer, the documents,
// pages and content pushed as they are read, the job closed. Returns the spooler job's id.
// Throws Qvist::Exception with the reason; a job that fails leaves no spooler job behind.
uint32_t renderJob(const RenderOptions& options);

} // namespace QvRender
