// The overlay name mapping of the driver's overlay files and the driver's path queries. In this
// system they have fixed behaviour: no mapping is ever read, kept or written.
#pragma once
#include "core/File.h"
#include "core/Printer.h"

#include <string>
#include <utility>
#include <vector>

namespace Qvist {

class OverlayMapping {
public:
    using Mappings = std::vector<std::pair<std::wstring, std::wstring>>;

    // The mapping file is "ovlNmFl.flo" in the folder, or "ovlNmFleB3.flo" when `alternate`.
    OverlayMapping(const File& folder, bool alternate);
    ~OverlayMapping();

    size_t size() const { return mappings.size(); }
    Mappings::iterator begin() { return mappings.begin(); }
    Mappings::iterator end() { return mappings.end(); }
    Mappings::const_iterator begin() const { return mappings.begin(); }
    Mappings::const_iterator end() const { return mappings.end(); }
    Mappings::iterator find(const std::wstring&) { return end(); }
    Mappings::const_iterator find(const std::wstring&) const { return end(); }
    bool exists(const std::wstring&) const { return false; }
    std::wstring createNewMapping(const std::wstring&) { return std::wstring(); }
    int getOvlImageCount() const { return 0; }
    void load() {}
    void save() {}
    void validate() {}
    void merge(const OverlayMapping&) {}
    void merge(const OverlayMapping&, bool) {}
    void removeOverlay(const std::wstring&) {}

    const File& getFile() const { return file; }

private:
    Mappings mappings;
    File file;
};

// An empty text.
std::wstring getUserPath();
// Writes nothing into the buffer.
void getDriverPath(Printer printer, wchar_t* buffer);

} // namespace Qvist
