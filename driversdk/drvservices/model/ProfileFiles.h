// Where the settings-profile store keeps its files, read from the host configuration at each
// use: the user folder, the file-name prefix, the folder of downloaded profiles, and the rule
// that turns a profile id into its file. Ids and names from files pass through the plain-name
// rule before any path is made of them.
#pragma once
#include "core/File.h"
#include "properties/Property.h"

#include <optional>
#include <string>

namespace Qvist {

// "prof" and three digits, "proftmp", or letters, digits, "_", "-" and "." without ".." (and
// no device name).
bool isPlainProfileName(const std::wstring& name);
bool isPlainProfileName(const std::string& name);
// One Warning line of the profile store, with one or two texts.
void profileWarning(const char* format, const std::string& a, const std::string& b = std::string());

// Whether `path`, its "." and ".." parts worked out, lies inside `folder` (without case).
bool isPathBelow(const File& path, const File& folder);

class ProfileFiles {
public:
    explicit ProfileFiles(const Property& config);

    const File& userFolder() const { return user_; }
    const std::wstring& prefix() const { return prefix_; }
    const File& downloadFolder() const { return downloads_; }
    // "orvelle.fennick.userdata.support": downloaded profiles are marked "_G".
    bool userDataFlag() const { return userData_; }

    // The list file in the user folder, or in another folder (a download folder).
    File listFile() const { return listFileIn(user_); }
    File listFileIn(const File& folder) const;
    // The file of a profile id ("prof003", or a downloaded "local\userdata\p\F\prof001"): the user
    // folder joined with the id and ".xml", the prefix put before the last part. nullopt, with a
    // Warning, for an id whose parts are not plain names or whose file would leave the user folder.
    std::optional<File> profileFile(const std::wstring& id) const;
    // The same for a file name relative to the user folder, ".xml" included.
    std::optional<File> profileFileOfName(const std::wstring& name) const;
    // The prefix put before the file name in the user folder.
    File userFile(const std::wstring& name) const { return user_ / (prefix_ + name); }

private:
    File user_;
    std::wstring prefix_;
    File downloads_;
    bool userData_;
};

} // namespace Qvist
