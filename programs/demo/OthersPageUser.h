// The scripted user on the driver's Others page: switches 2-sided printing on and off, types
// "ab 1#2" as department code (the box keeps only the letters and digits), unticks SNMP
// communication, and chooses the Finishing page (the first other page when the sheet has none)
// as the one the sheet opens on; adds the custom paper size "Postcard" (100 x 148 mm) in the
// custom paper size dialogs (both pictured); then exports the configuration to a file, changes
// the paper size, imports the file (the change is undone) and restores all defaults. Afterwards
// it tells what it saw, the archive's entries, the printer's custom forms, and that the rules
// grey duplex adjustment while 2-sided printing is off.
#pragma once
#include "core/SmartPtr.h"
#include "qvplatform/Windows.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

class OthersPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    // Pictures of the dialogs go into the folder `pictures`.
    OthersPageUser(Qvist::UIHost& host, std::string pictures) : host_(host), pictures_(std::move(pictures)) {}

    // The user's steps, one a turn of the sheet's loop; the page is selected.
    std::vector<Step> steps();
    // Lines for the demo's output.
    std::vector<std::string> report() const;
    // Whether every picture could be written.
    bool picturesWritten() const { return picturesWritten_; }

private:
    HWND window(const wchar_t* id) const;
    std::string value(const char* feature) const;
    void pressOK(const wchar_t* dialogUrl);
    std::vector<Step> customPaperSteps();
    void picture(Qvist::SmartPtr<Qvist::XUL::GUI> dialog, const std::string& name, const std::string& what);
    std::vector<std::string> archiveEntries() const;

    Qvist::UIHost& host_;
    std::string pictures_;
    bool picturesWritten_ = true;
    std::string customFormsBefore_, customFormsAfter_, customEntry_;
    std::string codeShown_;
    bool snmpChecked_ = false;
    bool snmpSettingsEnabled_ = false;
    bool duplexAdjustmentEnabled_ = true;
    std::string twoSided_;
    std::vector<std::string> entries_;
    std::string paperBefore_, paperChanged_, paperImported_, paperRestored_;
};
