#include "model/AppSticky.h"

namespace Qvist {

AppSticky::AppSticky(const File&, const std::wstring&, bool) {}

AppSticky::~AppSticky() = default;

bool AppSticky::exists(const std::wstring&) const {
    return false;
}

bool AppSticky::metaFileExists() const {
    return false;
}

void AppSticky::load(const std::wstring&) {}

void AppSticky::save(const std::wstring&) {}

void AppSticky::remove(const std::wstring&) {}

PropertyManager& AppSticky::getMetadata() {
    return empty_;
}

PropertyManager& AppSticky::getProperties(const std::wstring&) {
    return empty_;
}

File AppSticky::metaInfoFile() const {
    return path_;
}

} // namespace Qvist
