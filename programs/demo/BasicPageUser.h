// The scripted user on the driver's Basic page: picks twin colour (which brings the greyed details
// button alive), opens the twin colour details, chooses a mode and presses OK, types 3 copies
// and checks landscape, then picks A3 as the print paper of the A4 document. Then it picks the
// second drawer (its paper and type come along), a paper type that drawer does not hold (the
// source goes back to automatic selection), and A4 tab paper, whose dialog opens once the pick
// has been handled: pictured, then OK. Afterwards it tells what it saw and what the rules changed.
#pragma once
#include "qvplatform/Windows.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {
class UIHost;
}

class BasicPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    // Pictures of the dialogs it opens go into `pictures`.
    BasicPageUser(Qvist::UIHost& host, std::string pictures) : host_(host), pictures_(std::move(pictures)) {}

    // The user's steps, one a turn of the sheet's (or the dialog's) loop; the page is selected.
    std::vector<Step> steps();

    // Lines for the demo's output: the details button before and after, the model's values that
    // the rules changed, the sheet's change notices and the automatic zoom.
    std::vector<std::string> report() const;
    // The value the model holds now.
    std::string value(const char* feature) const;
    // False when a picture could not be written.
    bool picturesWritten() const { return picturesWritten_; }

private:
    HWND window(const wchar_t* id) const;
    HWND dialogWindow(const wchar_t* id) const;
    // The row of the list item with this id.
    int rowOf(const wchar_t* list, const wchar_t* id) const;
    // "PaperSource=.. PaperType=.. PrintPaperSize=..".
    std::string paperText() const;

    Qvist::UIHost& host_;
    std::string pictures_;
    bool picturesWritten_ = true;
    std::string afterDrawer_;
    std::string afterType_;
    bool tabDialogDuringPick_ = false;
    bool tabDialogShown_ = false;
    bool buttonGreyedBefore_ = false;
    bool buttonEnabledAfter_ = false;
    std::string maxCopiesBefore_;
    std::string tonerBefore_;
    size_t changeNotices_ = 0;
    std::string zoomLine_;
    HWND sheet_ = nullptr;
};
