// Which writer library the rendering stand-in binds for a printer.
#pragma once
#include "core/Printer.h"

#include <filesystem>
#include <string>

namespace QvRender {

// The page-model XML writer, bound when the printer's driver names no writer installed here.
inline constexpr const char* kPageModelWriter = "qvpagemodel.dll";

// The host path of the writer library for `printer`: the first PDL writer its driver configuration
// names ("orvelle.pdlwriter.dll", then that of each writer context) that lies in `writerFolder`;
// otherwise the page-model XML writer there. A name holding a folder part is not looked for.
// Exceptions of the configuration's loading pass to the caller.
std::filesystem::path chooseWriterLibrary(const Qvist::Printer& printer,
                                          const std::filesystem::path& writerFolder);

} // namespace QvRender
