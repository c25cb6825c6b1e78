// `make demo-layout`: the layout sample printed through a printer whose driver folder holds
// only the driver's subfilter library, with the PDL writer stand-in, once for each entry of the
// layout table (LayoutEntry.h); a PDF for each and a table of what came out.
#pragma once
#include <string>

#include <vector>

// The PDFs go into `folder` as <layout>.pdf; only the layouts named in `only`, when it names
// any. With `pageLists` the rows that list their pages ("#list-pages") do so. False (with the
// reason on standard error) when a job fails or a name is no layout.
bool runLayoutDemo(const std::string& folder, const std::vector<std::string>& only = {},
                   bool pageLists = true);
