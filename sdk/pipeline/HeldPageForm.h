// The compact form in which a page element cache holds a page's content: each node's name and
// attributes as flat binary records, read back into the same tree the job archive's write and
// read would give (typed values kept as they are, paths and the rarer kinds by their tagged
// texts, a glyph run's colour fill expanded into its brush), without writing or parsing XML.
// A page whose nodes hold resources, resource dictionaries or glyph mappings is left to the
// archive form, which keeps those as parts of their own. Names are written once a form and
// numbered after; a page's nodes are read back together into one arena of their own.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Qvist::HeldPageForm {

// Appends the compact form of the page's children to `out`; false, with `out` as it was, when
// a node holds a value only the archive form keeps.
bool write(const Dom::INode& page, std::string& out);

// Whether the bytes begin as the compact form does.
bool isCompact(const char* bytes, size_t size);

// The children written by `write`, in order; a form cut short or damaged raises a
// Qvist::Exception.
std::vector<SmartPtr<Dom::INode>> read(const char* bytes, size_t size);

} // namespace Qvist::HeldPageForm
