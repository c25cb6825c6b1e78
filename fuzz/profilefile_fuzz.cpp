// A stored profile and a security-pattern catalogue (the input split at the first NUL), both
// from the user's folder, applied through loadProfile on one fixed host over a small rule set.
// Nothing may throw, and the host's loading count must be back at rest afterwards.
#include "core/TextConv.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/ProfileUtils.h"
#include "properties/SettingText.h"
#include "services/logger/NullLogger.h"
#include "testing/ProfileRuleHost.h"

#include <cstdint>
#include <string>

namespace {

using namespace Qvist;

// Each feature row ends with the id of one of its own atom rows, and each atom row names its
// feature in the second column, so the ids must stay in step. For example, feature 512 (PaperType)
// ends with 513, the atom Plain, and atoms 513 and 514 both point back to 512. The string features
// have a single atom, #value.
const char* const kRules = "insert into features values (256, 'Color', null, 'enum', 257);"
                           "insert into atoms values (257, 256, 'Color', 1);"
                           "insert into atoms values (258, 256, 'Black-White', 1);"
                           "insert into features values (512, 'PaperType', null, 'enum', 513);"
                           "insert into atoms values (513, 512, 'Plain', 1);"
                           "insert into atoms values (514, 512, 'Thick', 1);"
                           "insert into features values (768, 'HspOn', null, 'enum', 769);"
                           "insert into atoms values (769, 768, 'Off', 1);"
                           "insert into atoms values (770, 768, 'On', 1);"
                           "insert into features values (1024, 'HspSelectedPattern', null, 'string', 1025);"
                           "insert into atoms values (1025, 1024, '#value', 1);"
                           "insert into features values (1280, 'HspPatternSel', null, 'string', 1281);"
                           "insert into atoms values (1281, 1280, '#value', 1);"
                           "insert into features values (1536, 'ImageQualityProfile', null, 'string', 1537);"
                           "insert into atoms values (1537, 1536, '#value', 1);"
                           "insert into features values (1792, 'PrintJob', null, 'enum', 1793);"
                           "insert into atoms values (1793, 1792, 'Normal', 1);"
                           "insert into atoms values (1794, 1792, 'Stowage', 1);";

const char* const kCatalogue =
    "<QvPropertyManager><Item id=\"PAT1\" value=\" \"><Item id=\"Effect\" value=\"0\"/>"
    "<Item id=\"String1\" value=\"DateTime\"/></Item></QvPropertyManager>";

// Built on the first call and then shared by every input in the process, so what one load changes
// in the host can still be there for the next. The static holder keeps the object alive behind the
// returned reference.
UIHost& fuzzHost() {
    static SmartPtr<QvistObj> holder = [] {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        return QvTesting::profileRuleHost(L"Fuzz", kRules, kCatalogue);
    }();
    return *holder->get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    UIHost& host = fuzzHost();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::wstring user = settingTextW(host.getConfig()["orvelle.user.path"]);
    // Without a NUL, substr(0, npos) takes the whole input as the profile. The bytes "ab", NUL,
    // "cd" give the profile "ab" and the catalogue "cd".
    QvFuzz::writeFile(QvPlatform::Paths::toHost(user + L"\\Qdprof000.xml"), input.substr(0, nul));
    const std::string catalogue = QvPlatform::Paths::toHost(user + L"\\Vlfhsp.xml");
    // The folder outlives a single input, so an earlier catalogue has to be removed or this
    // profile would be loaded beside it. A NUL as the last byte still writes a catalogue, an empty
    // one.
    if (nul == std::string::npos)
        std::filesystem::remove(catalogue);
    else
        QvFuzz::writeFile(catalogue, input.substr(nul + 1));
    SmartPtr<ProfileUtils> store(new ProfileUtils(host));
    store->loadProfile("prof000.xml");
    // No handler surrounds the load, so an exception from it ends the run before this check.
    QvFuzz::check(!host.isLoadingSettings());
    return 0;
}
