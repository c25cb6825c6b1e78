#include "fennick/RulesFolder.h"

#include "core/Exception.h"
#include "core/PrivateFolder.h"

namespace Qvist {

RulesFolder::RulesFolder() {
    if (!folder.tmpDir(temporaryFolder()))
        throw Exception("Exception", "Cannot make the rules folder");
    if (!makeFolderPrivate(folder)) {
        folder.rmdir(true);
        throw Exception("Exception", "Cannot make the rules folder private");
    }
}

RulesFolder::~RulesFolder() {
    folder.rmdir(true);
}

} // namespace Qvist
