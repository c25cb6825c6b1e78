// Custom papers that user-data packages bring in their file "papers.hex": imported into the
// printer's forms with the suffix "_G", removed again with the package.
#pragma once
#include "core/File.h"
#include "core/Printer.h"
#include "forms/Form.h"

#include <vector>

namespace Qvist {

// The papers of the file's first 8192 bytes; none for a missing or malformed file.
std::vector<Form> readPaperFile(const File& file);
// Adds each paper as "<name>_G". The package's earlier form of that name goes first; with
// `merge` the user's own form of the plain name goes too, but only once the package's is added,
// so a refused addition loses nothing.
void importPackagePapers(const File& file, Printer printer, bool merge);
// Deletes the printer's "<name>_G" form of each paper, then the file.
void removePackagePapers(const File& file, Printer printer);

} // namespace Qvist
