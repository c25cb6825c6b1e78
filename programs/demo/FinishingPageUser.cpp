#include "FinishingPageUser.h"

#include "core/SignalTarget.h"
#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

// The paper and 2-sided changes in the order the model makes them.
class ChangeOrder : public SignalTarget {
public:
    ChangeOrder(Model& model, std::shared_ptr<std::vector<std::string>> into) : into_(std::move(into)) {
        for (const char* feature : {"PrintPaperSize", "_2SidePrinting"})
            model.onSelectionChange(feature).connect(this, &ChangeOrder::onChange);
    }
    void onChange(ModelSelectionChange& change) {
        into_->push_back(change.feature + "=" + settingText(change.newValue));
    }

private:
    std::shared_ptr<std::vector<std::string>> into_;
};

} // namespace

HWND FinishingPageUser::window(const wchar_t* id) const {
    SmartPtr<XUL::Visible> widget = host_.getGUI()->findComponent(id);
    return widget ? dynamic_cast<XUL::Win32Peer&>(*widget->getPeer()).getHWND() : nullptr;
}

int FinishingPageUser::rowOf(const wchar_t* list, const wchar_t* id) const {
    SmartPtr<XUL::ListBox> box = host_.getGUI()->findComponent(list);
    SmartPtr<XUL::DefaultListData> items = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
    return items ? static_cast<int>(items->getIndex(id)) : 0;
}

std::string FinishingPageUser::value(const char* feature) const {
    return settingText(host_.model()->getValue(feature));
}

std::vector<FinishingPageUser::Step> FinishingPageUser::steps() {
    auto order = std::make_shared<std::unique_ptr<ChangeOrder>>();
    return {
        [this](const Win::LoopTurn&) { Win::click(window(L"chkPosterPrint")); },
        [this, order](const Win::LoopTurn&) {
            posterBefore_ = value("PosterPrint");
            *order = std::make_unique<ChangeOrder>(*host_.model(), changes_);
            Win::clickListRow(window(L"_2SidePrinting"), rowOf(L"_2SidePrinting", L"Booklet"));
        },
        [this, order](const Win::LoopTurn&) {
            order->reset();
            posterAfter_ = value("PosterPrint");
            SmartPtr<XUL::ListBox> box = host_.getGUI()->findComponent(L"Nin1");
            SmartPtr<XUL::DefaultListData> items = SmartPtr<XUL::DefaultListData>(box->getData());
            for (uint64_t i = 0; i < items->size(); ++i)
                if (items->at(i).getState() & XUL::StateDisabled)
                    greyed_.push_back(narrow(items->at(i).getId()));
            Win::clickListRow(window(L"Nin1"), rowOf(L"Nin1", L"_2in1"));
        },
        [this](const Win::LoopTurn&) { Win::click(window(L"Nin1Border")); },
    };
}

std::vector<std::string> FinishingPageUser::report() const {
    std::string order = "choosing Booklet:";
    for (const std::string& change : *changes_)
        order += " " + change;
    std::string greyed = "what the rules changed: the n-up counts a booklet cannot take are greyed (";
    for (size_t i = 0; i < greyed_.size(); ++i)
        greyed += (i ? " " : "") + greyed_[i];
    greyed += "), PosterPrint " + posterBefore_ + " -> " + posterAfter_;
    return {order, greyed,
            "then two pages per sheet with a border: Nin1=" + value("Nin1") +
                " Nin1Border=" + value("Nin1Border")};
}
