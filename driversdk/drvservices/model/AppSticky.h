// Per-application sticky settings: an interface of the driver library that keeps nothing.
// Every query answers "none" and every change is dropped; nothing in the package calls it.
#pragma once
#include "core/File.h"
#include "core/RefCount.h"
#include "properties/PropertyManager.h"

#include <string>

namespace Qvist {

class AppSticky : public RefCount {
public:
    AppSticky(const File& folder, const std::wstring& application, bool global);
    ~AppSticky() override;

    bool exists(const std::wstring& name) const;
    bool metaFileExists() const;
    void load(const std::wstring& name);
    void save(const std::wstring& name);
    void remove(const std::wstring& name);
    // The same empty settings for the metadata and for every name.
    PropertyManager& getMetadata();
    PropertyManager& getProperties(const std::wstring& name);
    File metaInfoFile() const;

private:
    File path_;
    PropertyManager empty_;
};

} // namespace Qvist
