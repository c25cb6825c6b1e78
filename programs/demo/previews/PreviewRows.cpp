/*
 * Keeps the preview rows in one map keyed by name, which add fills and runAll walks in key order,
 * handing each row the same folder.
 */
#include "PreviewRows.h"

#include <cstdio>
#include <filesystem>
#include <map>

namespace PreviewRows {

namespace {

// Built on first call, so registrations from other files' static initialisers find it ready
// whatever their order.
std::map<std::string, Row>& rows() {
    static std::map<std::string, Row> all;
    return all;
}

} // namespace

bool add(const std::string& name, Row row) {
    // A name used twice keeps the later row.
    rows()[name] = std::move(row);
    return true;
}

bool runAll(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::printf("The driver's preview pictures: %zu rows into %s\n", rows().size(),
                std::filesystem::weakly_canonical(folder).string().c_str());
    bool ok = true;
    for (const auto& [name, row] : rows()) {
        std::printf(" %s\n", name.c_str());
        if (!row(folder)) {
            std::fprintf(stderr, "qvdemo: the preview row %s failed\n", name.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace PreviewRows
