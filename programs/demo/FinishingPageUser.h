// The scripted user on the driver's Finishing page: ticks poster print, chooses booklet (the
// paper check runs first, the rules grey the n-up counts a booklet cannot take and end poster
// print), then two pages per sheet with a border. Afterwards it tells what it saw.
#pragma once
#include "qvplatform/Windows.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

class FinishingPageUser {
public:
    using Step = std::function<void(const QvPlatform::Windows::LoopTurn&)>;

    explicit FinishingPageUser(Qvist::UIHost& host) : host_(host) {}

    std::vector<Step> steps();
    // Lines for the demo's output: the order of the booklet's changes, what the rules changed,
    // and the n-up the user chose.
    std::vector<std::string> report() const;

private:
    HWND window(const wchar_t* id) const;
    int rowOf(const wchar_t* list, const wchar_t* id) const;
    std::string value(const char* feature) const;

    Qvist::UIHost& host_;
    std::shared_ptr<std::vector<std::string>> changes_ = std::make_shared<std::vector<std::string>>();
    std::string posterBefore_;
    std::string posterAfter_;
    std::vector<std::string> greyed_;
};
