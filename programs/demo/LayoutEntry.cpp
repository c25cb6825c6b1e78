/*
 * Collects the .layout files of a folder, sorts them, and parses them one by one into entries. Any
 * bad line or unreadable file ends the reading, with the entries before it already in the caller's
 * list.
 */
#include "LayoutEntry.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

bool readEntry(const std::filesystem::path& file, LayoutEntry& entry) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "qvdemo: cannot read %s\n", file.c_str());
        return false;
    }
    // The file "booklet.layout" becomes the layout "booklet".
    entry.name = file.stem().string();
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Only the exact line counts; it then falls through to the comment test below, which skips
        // it.
        if (line == "#list-pages")
            entry.listPages = true;
        const std::string samplePagesTag = "#sample-pages:";
        if (line.starts_with(samplePagesTag)) {
            // Text without a number reads as 0 and is refused below, as is a negative count.
            entry.samplePages = std::atoi(line.c_str() + samplePagesTag.size());
            if (entry.samplePages <= 0) {
                std::fprintf(stderr, "qvdemo: %s:%d: \"%s\" names no page count\n", file.c_str(), number,
                             line.c_str());
                return false;
            }
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        // Split at the first equals sign, so A=b=c is A with the value "b=c". An empty value is
        // accepted, an empty name is not.
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::fprintf(stderr, "qvdemo: %s:%d: a setting is written Name=Value, not \"%s\"\n", file.c_str(),
                         number, line.c_str());
            return false;
        }
        entry.settings.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return true;
}

} // namespace

bool readLayoutEntries(const std::string& folder, std::vector<LayoutEntry>& entries) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.path().extension() == ".layout")
            files.push_back(item.path());
    if (error) {
        std::fprintf(stderr, "qvdemo: cannot list %s\n", folder.c_str());
        return false;
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        // false sorts before true, so "plain" comes first and the rest follow by name.
        return std::make_pair(a.stem() != "plain", a.stem().string()) <
               std::make_pair(b.stem() != "plain", b.stem().string());
    });
    for (const std::filesystem::path& file : files) {
        LayoutEntry entry;
        if (!readEntry(file, entry))
            return false;
        entries.push_back(std::move(entry));
    }
    return true;
}
