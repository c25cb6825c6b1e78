// The entries of the layout table: one file a layout, "<name>.layout", whose lines are the job
// settings "Name=Value" that ask for the layout ("#" starts a comment line). A comment line
// "#sample-pages: N" prints only the sample's first N pages, from samples/layouts-N.xps. A
// comment line "#list-pages" lists the row's output pages one by one.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct LayoutEntry {
    std::string name;
    std::vector<std::pair<std::string, std::string>> settings;
    int samplePages = 0; // 0: the whole sample
    bool listPages = false;
};

// The entries of the folder, "plain" (no settings) first, then by name; false with the reason
// on standard error when one cannot be read or holds a line that is no setting.
bool readLayoutEntries(const std::string& folder, std::vector<LayoutEntry>& entries);
