// The scripted user on the driver's Others page: switches 2-sided printing on and off, types
// "ab 1#2" as department code (the box keeps only the letters and digits), unticks SNMP
// communication, and chooses the Finishing page (the first other page when the sheet has none)
// as the one the sheet opens on; then exports the configuration to a file, changes the paper
// size, imports the file (the change is undone) and restores all defaults. Afterwards it tells
// what it saw, the archive's entries, and that the rules grey duplex adjustment while 2-sided
// printing is off.
#pragma once
#include "qvplatform/Windows.h"

#include <functional>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

class OthersPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    explicit OthersPageUser(Qvist::UIHost& host) : host_(host) {}

    // The user's steps, one a turn of the sheet's loop; the page is selected.
    std::vector<Step> steps();
    // Lines for the demo's output.
    std::vector<std::string> report() const;

private:
    HWND window(const wchar_t* id) const;
    std::string value(const char* feature) const;
    void pressOK(const wchar_t* dialogUrl);
    std::vector<std::string> archiveEntries() const;

    Qvist::UIHost& host_;
    std::string codeShown_;
    bool snmpChecked_ = false;
    bool snmpSettingsEnabled_ = false;
    bool duplexAdjustmentEnabled_ = true;
    std::string twoSided_;
    std::vector<std::string> entries_;
    std::string paperBefore_, paperChanged_, paperImported_, paperRestored_;
};
