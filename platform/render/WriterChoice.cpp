/*
 * Gathers the writer names a printer's driver configuration gives, in a fixed order of preference,
 * and returns the path of the first that is a bare file name and a regular file in the writer
 * folder, or else the page-model XML writer's path there.
 */
#include "WriterChoice.h"

#include "model/DriverConfiguration.h"
#include "properties/Property.h"

#include <vector>

namespace QvRender {

namespace {

constexpr const char* kWriterKey = "orvelle.pdlwriter.dll";
constexpr const char* kWriterContexts[] = {"pdf", "ps", "pclxl"};

// A bare file name: the configuration's text decides which library, never where it is loaded from.
bool isFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

} // namespace

std::filesystem::path chooseWriterLibrary(const Qvist::Printer& printer,
                                          const std::filesystem::path& writerFolder) {
    Qvist::Property config;
    Qvist::loadDriverConfiguration(printer, config);
    std::vector<std::string> named;
    if (config.exists(kWriterKey))
        named.push_back(config[kWriterKey]);
    for (const char* context : kWriterContexts)
        if (config.exists(context) && config[context].exists(kWriterKey))
            named.push_back(config[context][kWriterKey]);
    for (const std::string& name : named) {
        // With an error_code, a file that cannot be examined counts as absent instead of ending
        // the search with an exception.
        std::error_code error;
        if (isFileName(name) && std::filesystem::is_regular_file(writerFolder / name, error))
            return writerFolder / name;
    }
    return writerFolder / kPageModelWriter;
}

} // namespace QvRender
