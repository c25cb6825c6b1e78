// The scripted user on the driver's Basic page: picks twin colour (which brings the greyed details
// button alive), opens the twin colour details, chooses a mode and presses OK, types 3 copies
// and checks landscape, then picks A3 as the print paper of the A4 document. Afterwards it tells what it saw
// and what the rules changed.
#pragma once
#include "qvplatform/Windows.h"

#include <functional>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

class BasicPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    explicit BasicPageUser(Qvist::UIHost& host) : host_(host) {}

    // The user's steps, one a turn of the sheet's (or the dialog's) loop; the page is selected.
    std::vector<Step> steps();

    // Lines for the demo's output: the details button before and after, the model's values that
    // the rules changed, the sheet's change notices and the automatic zoom.
    std::vector<std::string> report() const;
    // The value the model holds now.
    std::string value(const char* feature) const;

private:
    HWND window(const wchar_t* id) const;
    HWND dialogWindow(const wchar_t* id) const;

    Qvist::UIHost& host_;
    bool buttonGreyedBefore_ = false;
    bool buttonEnabledAfter_ = false;
    std::string maxCopiesBefore_;
    std::string tonerBefore_;
    size_t changeNotices_ = 0;
    std::string zoomShown_;
    HWND sheet_ = nullptr;
};
