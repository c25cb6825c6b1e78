// The folder a package's rules files are extracted into while they are loaded: new for each
// call under the temporary folder, private to the user, and removed with its contents when the
// object goes, on every way out.
#pragma once
#include "core/File.h"

namespace Qvist {

class RulesFolder {
public:
    // Throws when the folder cannot be made.
    RulesFolder();
    ~RulesFolder();
    RulesFolder(const RulesFolder&) = delete;
    RulesFolder& operator=(const RulesFolder&) = delete;

    const File& path() const { return folder; }

private:
    File folder;
};

} // namespace Qvist
