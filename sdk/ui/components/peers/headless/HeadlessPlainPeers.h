// The headless peers of the widget kinds whose peers have no operation of their own.
#pragma once
#include "ui/components/peers/headless/HeadlessPeer.h"
#include "ui/components/peers/PanelPeer.h"
#include "ui/components/peers/ScrollPanelPeer.h"
#include "ui/components/peers/SeparatorPeer.h"
#include "ui/components/peers/SpacerPeer.h"
#include "ui/components/peers/LoadDialogPeer.h"
#include "ui/components/peers/SaveDialogPeer.h"

namespace Qvist::XUL {

class Panel;
class ScrollPanel;
class Separator;
class Spacer;
class LoadDialog;
class SaveDialog;

class HeadlessPanel : public HeadlessPeer, public virtual PanelPeer {
public:
    HeadlessPanel(RawPtr<Panel> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessPanel() override;
};

class HeadlessScrollPanel : public HeadlessPeer, public virtual ScrollPanelPeer {
public:
    HeadlessScrollPanel(RawPtr<ScrollPanel> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessScrollPanel() override;
};

class HeadlessSeparator : public HeadlessPeer, public virtual SeparatorPeer {
public:
    HeadlessSeparator(RawPtr<Separator> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessSeparator() override;
};

class HeadlessSpacer : public HeadlessPeer, public virtual SpacerPeer {
public:
    HeadlessSpacer(RawPtr<Spacer> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessSpacer() override;
};

class HeadlessLoadDialog : public HeadlessPeer, public virtual LoadDialogPeer {
public:
    HeadlessLoadDialog(RawPtr<LoadDialog> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessLoadDialog() override;
};

class HeadlessSaveDialog : public HeadlessPeer, public virtual SaveDialogPeer {
public:
    HeadlessSaveDialog(RawPtr<SaveDialog> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessSaveDialog() override;
};

} // namespace Qvist::XUL
