// The rows of the preview step: each registers itself from its own file under previews/ and,
// run in name order, writes its pictures into the step's folder.
#pragma once
#include <functional>
#include <string>

namespace PreviewRows {

// A row: writes its pictures into `folder`; false (with the reason on standard error) when it
// could not.
using Row = std::function<bool(const std::string& folder)>;

// Registers a row under a name that orders it among the others; returns true so that a file can
// register from the initialiser of a namespace-scope constant.
bool add(const std::string& name, Row row);

// Runs every row in name order; false when one failed (the others still run).
bool runAll(const std::string& folder);

} // namespace PreviewRows
