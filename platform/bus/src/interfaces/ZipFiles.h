// Archive entries written into folders, for the resolver's "unzip" action and the bus's minizip
// interface. Every entry name is checked before anything is written: an entry that would land
// outside the target folder fails the whole call.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace TesselBus {

// Unpacks the whole archive (host paths) into a new folder that then takes `folder`'s place, so
// a failure leaves what was there untouched. TesselException names the fault.
void unzipReplacing(const std::string& archive, const std::string& folder);
// Writes the named entries under their own names below `folder` (made when missing); a name the
// archive does not hold fails.
void extractEntries(const std::string& archive, const std::vector<std::string>& names,
                    const std::string& folder);

// Hands each file entry of the archive (a host path) with its content to `take`, in archive
// order, after every entry name is checked; folder entries are passed over.
void readArchive(const std::string& archive,
                 const std::function<void(const std::string& name, std::string content)>& take);

} // namespace TesselBus
