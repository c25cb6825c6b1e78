// The scripted user on the driver's Finishing page: ticks poster print, chooses booklet (the
// paper check runs first, the rules grey the n-up counts a booklet cannot take and end poster
// print), then two pages per sheet with a border. In the booklet details it switches to inches,
// types a centre margin and ticks "without centre margin"; in the custom margins it types a left
// margin and an image shift; each dialog is pictured before its OK. Afterwards it tells what it
// saw.
#pragma once
#include "qvplatform/Windows.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {
class UIHost;
}

class FinishingPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    // The dialogs' pictures go into `pictures`.
    FinishingPageUser(Qvist::UIHost& host, std::string pictures)
        : host_(host), pictures_(std::move(pictures)) {}

    // The page's own steps, then the two dialogs'.
    std::vector<Step> steps();
    // Lines for the demo's output: the order of the booklet's changes, what the rules changed,
    // the n-up the user chose, and what each dialog left in the model.
    std::vector<std::string> report() const;
    // Whether both dialogs opened and their pictures were written.
    bool picturesWritten() const { return picturesWritten_; }

private:
    std::vector<Step> pageSteps();
    std::vector<Step> bookletSteps();
    std::vector<Step> marginSteps();
    // The dialog's window when it is the loop's; null (and the pictures marked missing) otherwise.
    HWND dialogWindow(const wchar_t* document, const QvPlatform::Windows::LoopTurn& turn);
    HWND window(const wchar_t* id) const;
    int rowOf(const wchar_t* list, const wchar_t* id) const;
    std::string value(const char* feature) const;

    Qvist::UIHost& host_;
    std::string pictures_;
    bool picturesWritten_ = true;
    std::string bookletTyped_;
    std::string bookletGreyed_;
    std::shared_ptr<std::vector<std::string>> changes_ = std::make_shared<std::vector<std::string>>();
    std::string posterBefore_;
    std::string posterAfter_;
    std::vector<std::string> greyed_;
};
