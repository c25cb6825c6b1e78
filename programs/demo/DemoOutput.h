// What the demo shows a person: each step prints a short summary, the long traces go to files
// under the demo's output folder (printed inline when the demo runs with --verbose), and the run
// ends with the list of the pictures and files it wrote.
#pragma once
#include <string>
#include <vector>

namespace DemoOutput {

// Where the trace files go (the platform root) and whether traces are printed inline.
void setUp(const std::string& folder, bool verbose);
bool verbose();

// Shows `lines` (each without its line end) as the trace `name` of the step, under the
// heading `what`: inline, indented, when verbose; else written to <folder>/traces/<name>.txt
// with one line that says how many lines it holds and where.
void trace(const std::string& name, const std::string& what, const std::vector<std::string>& lines);
// The same for a text of lines.
void traceText(const std::string& name, const std::string& what, const std::string& text);

// Notes a file the demo wrote, for the list at the end.
void wrote(const std::string& path, const std::string& what);
// Prints the files noted so far, each with its size; false (and a line on standard error) when
// one of them is missing.
bool printFiles();

} // namespace DemoOutput
