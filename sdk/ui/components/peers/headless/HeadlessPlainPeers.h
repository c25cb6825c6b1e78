// The headless peers of the widget kinds whose peers have no operation of their own.
#pragma once
#include "ui/components/peers/LoadDialogPeer.h"
#include "ui/components/peers/PanelPeer.h"
#include "ui/components/peers/SaveDialogPeer.h"
#include "ui/components/peers/ScrollPanelPeer.h"
#include "ui/components/peers/SeparatorPeer.h"
#include "ui/components/peers/SpacerPeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// The widget classes serve only as template arguments below, so this header does not need their
// full definitions.
class Panel;
class ScrollPanel;
class Separator;
class Spacer;
class LoadDialog;
class SaveDialog;

namespace HeadlessNames {
// Each pair holds the constructor's name, then the destructor's. Both are plain strings, so
// swapping them would compile and mislabel the log.
inline constexpr HeadlessPeer::LifeNames kPanel{"Qvist::XUL::HeadlessPanel::HeadlessPanel",
                                                "Qvist::XUL::HeadlessPanel::~HeadlessPanel"};
inline constexpr HeadlessPeer::LifeNames kScrollPanel{
    "Qvist::XUL::HeadlessScrollPanel::HeadlessScrollPanel",
    "Qvist::XUL::HeadlessScrollPanel::~HeadlessScrollPanel"};
inline constexpr HeadlessPeer::LifeNames kSeparator{"Qvist::XUL::HeadlessSeparator::HeadlessSeparator",
                                                    "Qvist::XUL::HeadlessSeparator::~HeadlessSeparator"};
inline constexpr HeadlessPeer::LifeNames kSpacer{"Qvist::XUL::HeadlessSpacer::HeadlessSpacer",
                                                 "Qvist::XUL::HeadlessSpacer::~HeadlessSpacer"};
inline constexpr HeadlessPeer::LifeNames kLoadDialog{"Qvist::XUL::HeadlessLoadDialog::HeadlessLoadDialog",
                                                     "Qvist::XUL::HeadlessLoadDialog::~HeadlessLoadDialog"};
inline constexpr HeadlessPeer::LifeNames kSaveDialog{"Qvist::XUL::HeadlessSaveDialog::HeadlessSaveDialog",
                                                     "Qvist::XUL::HeadlessSaveDialog::~HeadlessSaveDialog"};
} // namespace HeadlessNames

// Takes everything from HeadlessKind and adds no override. If PanelPeer gained a pure virtual
// method that HeadlessKind does not implement, this class would become abstract and the factory's
// create could no longer instantiate it. The same holds for the other classes below.
class HeadlessPanel final : public HeadlessKind<PanelPeer, Panel, HeadlessNames::kPanel> {
public:
    using HeadlessKind::HeadlessKind;
};

// The peer interface, the widget class and the life names must belong to the same kind. The names
// are the argument to watch: those of another kind have the same type and would be accepted
// without an error.
class HeadlessScrollPanel final
    : public HeadlessKind<ScrollPanelPeer, ScrollPanel, HeadlessNames::kScrollPanel> {
public:
    using HeadlessKind::HeadlessKind;
};

class HeadlessSeparator final : public HeadlessKind<SeparatorPeer, Separator, HeadlessNames::kSeparator> {
public:
    using HeadlessKind::HeadlessKind;
};

class HeadlessSpacer final : public HeadlessKind<SpacerPeer, Spacer, HeadlessNames::kSpacer> {
public:
    using HeadlessKind::HeadlessKind;
};

// Sets no location: the widget keeps what its caller gave it.
class HeadlessLoadDialog final : public HeadlessKind<LoadDialogPeer, LoadDialog, HeadlessNames::kLoadDialog> {
public:
    using HeadlessKind::HeadlessKind;
};

// Shares no base with the load dialog's peer beyond the HeadlessKind template, since each set of
// arguments makes a separate class.
class HeadlessSaveDialog final : public HeadlessKind<SaveDialogPeer, SaveDialog, HeadlessNames::kSaveDialog> {
public:
    using HeadlessKind::HeadlessKind;
};

} // namespace Qvist::XUL
