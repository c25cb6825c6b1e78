// The headless peers of the date and time picker and of the tab panel. The tab panel's button
// texts are written as UTF-8.
#pragma once
#include "ui/components/peers/DateTimePickerPeer.h"
#include "ui/components/peers/TabPanelPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// Forward declarations are enough here, because the widget classes are only named as template
// arguments.
class DateTimePicker;
class TabPanel;

namespace HeadlessNames {
// The constructor's name comes first and the destructor's second. The object is constexpr at
// namespace scope so that it can serve as a template argument; the strings do not follow a renamed
// class and must be edited by hand.
inline constexpr HeadlessPeer::LifeNames kDateTimePicker{
    "Qvist::XUL::HeadlessDateTimePicker::HeadlessDateTimePicker",
    "Qvist::XUL::HeadlessDateTimePicker::~HeadlessDateTimePicker"};
inline constexpr HeadlessPeer::LifeNames kTabPanel{"Qvist::XUL::HeadlessTabPanel::HeadlessTabPanel",
                                                   "Qvist::XUL::HeadlessTabPanel::~HeadlessTabPanel"};
} // namespace HeadlessNames

// The inherited constructors take the owner and parent that the factory's create passes. The
// overrides only log, so no format, value or display limit can be read back from this peer.
class HeadlessDateTimePicker final
    : public HeadlessKind<DateTimePickerPeer, DateTimePicker, HeadlessNames::kDateTimePicker> {
public:
    using HeadlessKind::HeadlessKind;
    void setFormat(const std::wstring& format) override;
    void setValue(const DateTime& value) override;
    void setMinDisplayDate(const DateTime& date) override;
    void setMaxDisplayDate(const DateTime& date) override;
};

class HeadlessTabPanel final : public HeadlessKind<TabPanelPeer, TabPanel, HeadlessNames::kTabPanel> {
public:
    using HeadlessKind::HeadlessKind;
    void setSelectedPage(int page) override;
    void setEnabledOkButton(bool enabled) override;
    void setApply(const std::wstring& text) override;
    void setOk(const std::wstring& text) override;
    void setCancel(const std::wstring& text) override;
    void setHelp(const std::wstring& text) override;
};

} // namespace Qvist::XUL
