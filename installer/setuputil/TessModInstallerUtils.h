// The bus class "TessMod_InstallerUtils": the installer's shared state text, version comparison,
// whether another copy of the installer runs, and a wait for a named process.
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"
#include "tessel/TesselSession.h"

#include <mutex>
#include <string>

namespace Tessel {

class TessMod_InstallerUtils : public ITessel {
public:
    // The session options["sessionId"] names.
    explicit TessMod_InstallerUtils(const TesselCore::json& options);
    // Session "XXXX"; not registered.
    TessMod_InstallerUtils();
    ~TessMod_InstallerUtils() override;

    TesselCore::json getActionCompletedState(const TesselCore::json& ignored);
    TesselCore::json SetInstallerState(const TesselCore::json& state);
    TesselCore::json GetInstallerState();
    // "new", "old" or "same" (Version's packed numbers); "invalid version string" otherwise.
    TesselCore::json compareVersion(const TesselCore::json& first, const TesselCore::json& second);
    TesselCore::json Log(const TesselCore::json& ignored);
    // False for the launch display "embedded" (asked of "INSTALLER" on the session); otherwise
    // whether three or more processes with threads bear this program's file name, in its case.
    TesselCore::json isRunning();
    TesselCore::json OnClose();
    // The feature map of the settings under a device package's rules (SettingsValidation.h).
    TesselCore::json validateSettings(const TesselCore::json& settings, const TesselCore::json& locationPath,
                                      const TesselCore::json& packageFileName,
                                      const TesselCore::json& packagesPrefix);
    // The licence and the readme in the user's language (LocaleTexts.h).
    TesselCore::json LoadLocaleLicense();
    TesselCore::json LoadLocaleReadme();
    // The plug-in's external file of the metadata key for the user's locale, or the empty text.
    TesselCore::json externalLocaleFile(const TesselCore::json& metadata, const TesselCore::json& key);
    // Waits, without a time limit, for the first process bearing the name (in its case) to end;
    // true, at once when there is none or it cannot be opened.
    TesselCore::json waitProcess(const TesselCore::json& name);
    // The message in the notification area through the tray program (TrayNotification.h).
    TesselCore::json DisplayNotification(const TesselCore::json& title, const TesselCore::json& message);

private:
    TesselSession& session() const;

    TesselCore::json sessionId_;
    std::mutex lock_; // guards installerState_
    std::string installerState_;
};

} // namespace Tessel
