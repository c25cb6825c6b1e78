// The demo's job in the printer's language: the sample printed by the rendering stand-in to a
// second printer, whose driver configuration names the PDL writer stand-in, and read back from
// the spooler as its PJL header and footer (a text file) and its PDF (a file beside it).
#pragma once
#include <string>

// The second printer, its driver folder and the job; the files go into `folder`. False (with
// the reason on standard error) when it fails.
bool runPdlJob(const std::string& folder);
