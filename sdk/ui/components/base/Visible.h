// The base of every widget model: the widget's state and signals, kept without any window. The
// model creates its peer when it is realised and from then on forwards every visible change to
// it; until then (or for a kind no peer factory knows) it works as a model alone.
#pragma once
#include "core/Colour.h"
#include "core/EventArg.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "ui/components/Dimension.h"
#include "ui/components/Margins.h"
#include "ui/components/Position.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/DragEventArg.h"
#include "ui/components/base/MouseEventArg.h"
#include "ui/components/base/PopupMenuDataEventArg.h"
#include "ui/components/peers/Peer.h"

#include <memory>
#include <string>

namespace Qvist::XUL {

class Visible : public RefCount, public NonCopyable {
public:
    // Every EventArg<Visible> of these carries the widget itself as sender, var data 0.
    Signal<EventArg<Visible>> shown;   // show, after the peer was shown
    Signal<EventArg<Visible>> showing; // show, first
    Signal<EventArg<Visible>> hidden;  // hide, first
    Signal<MouseEventArg> mouseSpare;
    Signal<MouseEventArg> mouseLeave;
    Signal<MouseEventArg> mouseMove;
    Signal<MouseEventArg> mouseClick;
    Signal<MouseEventArg> mouseUp;
    Signal<MouseEventArg> mouseDown;
    Signal<MouseEventArg> mouseDoubleClick;
    Signal<EventArg<Visible>> focusGained;
    Signal<EventArg<Visible>> focusLost;
    Signal<SmartPtr<DragEventArg>> drop;
    Signal<SmartPtr<DragEventArg>> dragEnter; // slots set the accepted effect
    Signal<SmartPtr<DragEventArg>> dragLeave;
    Signal<SmartPtr<DragEventArg>> dragOver;
    Signal<SmartPtr<DragEventArg>> dragEnd;
    Signal<EventArg<Visible>> moved;          // setPosition
    Signal<EventArg<Visible>> resized;        // setActualSize
    Signal<EventArg<Visible>> enabledChanged; // enable and disable, after the peer
    Signal<EventArg<Visible>> visibleSpare;
    Signal<PopupMenuDataEventArg> popupMenuSelected; // on the widget that owns the menu

    explicit Visible(SmartPtr<Toolkit> toolkit);
    ~Visible() override;

    virtual void show();
    virtual void hide();
    virtual void enable();
    virtual void disable();
    virtual void setVisible(bool visible);
    // The corner of the outer box (margins included) in the parent's client area.
    virtual void setPosition(const Position& position);
    // The measured sizes (realised only), where each explicit component replaces the measured
    // one; a measured preferred size is never below the minimum.
    virtual Dimension getMinimumSize();
    virtual Dimension getPreferredSize();
    // The outer size (margins included), given by the parent's layout.
    virtual void setActualSize(const Dimension& size);
    // The actual size inside the margins and the padding.
    virtual Dimension getAvailableSize();
    virtual void setEnabled(bool enabled);
    // `recursive` matters only to containers.
    virtual void setBackgroundColour(const Colour& colour, bool recursive);
    // Creates the peer (through constructPeer, for a leaf).
    virtual void realise() = 0;
    // Marks the way up to the nearest layout root as needing a layout.
    virtual void invalidate();
    virtual void invalidateTree();
    virtual void doLayout();
    virtual void doDrop(SmartPtr<RefCount> object);
    // Attributes by key; an unknown key throws KeyError.
    virtual std::wstring getAttribute(const std::wstring& key);
    virtual void* getObjectAttribute(const std::wstring& key);
    virtual void setAttribute(const std::wstring& key, const std::wstring& value);
    virtual void forceWindowRedraw();

    bool isVisible() const { return visible; }
    bool isEnabled() const { return enabled; }
    const Colour& getBackgroundColour() const { return backgroundColour; }
    const Colour& getForegroundColour() const { return foregroundColour; }
    bool getOpaque() const { return opaque; }
    const Position& getPosition() const { return position; }
    void setPosition(unsigned x, unsigned y) { setPosition(Position(x, y)); }
    // Explicit sizes: a component of 0 is not set. Setting them neither invalidates nor tells
    // the peer.
    void setMinimumSize(const Dimension& size) { minimumSize = size; }
    void setMinimumSize(unsigned width, unsigned height) { minimumSize = Dimension(width, height); }
    void setPreferredSize(const Dimension& size) { preferredSize = size; }
    void setPreferredSize(unsigned width, unsigned height) { preferredSize = Dimension(width, height); }
    void setFlex(float value) { flex = value; }
    float getFlex() const { return flex; }
    const Dimension& getActualSize() const { return actualSize; }
    const Margins& getMargins() const { return margins; }
    const Margins& getPadding() const { return padding; }
    bool isLayoutRoot() const { return layoutRoot; }
    bool isValid() const { return valid; }
    bool getIsDragSource() const { return isDragSource; }
    void setIsDragSource(bool value) { isDragSource = value; }
    bool getIsDragTarget() const { return isDragTarget; }
    void setIsDragTarget(bool value) { isDragTarget = value; }
    bool hasScrollbar() const { return scrollbar; }
    void setScrollbar(bool value) { scrollbar = value; }
    SmartPtr<Font> getFont() const { return font; }
    SmartPtr<Peer> getPeer() const { return peer; }
    void setPeer(SmartPtr<Peer> value) { peer = value; }
    RawPtr<Visible> getParent() const { return parent; }
    void setParent(RawPtr<Visible> value) { parent = value; }
    SmartPtr<Toolkit> getToolkit() const { return toolkit; }
    void setPopupMenu(RawPtr<Visible> menu) { popupMenu = menu; }
    RawPtr<Visible> getPopupMenu() const { return popupMenu; }
    const std::wstring& getId() const { return id; }
    void setId(const std::wstring& value) { id = value; }

    // These also tell a realised peer.
    void setForegroundColour(const Colour& colour);
    void setOpaque(bool value);
    void setFont(SmartPtr<Font> value);
    void setTabAfter(RawPtr<Visible> widget);
    void setMargins(const Margins& value);
    void setPadding(const Margins& value);

    bool isRealised() const { return !peer.isNull(); }
    // Lays out when not valid.
    void validate();
    // Invalidates, then lays out from the nearest layout root.
    void revalidate();
    // Lays the whole tree out again at the preferred size and redraws.
    void resizeWindow();
    // If realised, the peer simulates a user click.
    void click();
    // Expires when the widget is destroyed: tables that keep widgets without a reference (a
    // GUI's ids) check it before they hand a widget out.
    std::weak_ptr<const void> lifeWatch() const { return life_; }

protected:
    // Realises the parent first, then this widget, then pushes the model state into the peer.
    void doRealise();
    // The peer of `kind` for this widget, with the parent's peer (none without a parent).
    SmartPtr<Peer> constructPeer(const std::string& kind);
    // If realised, tells the peer the actual size inside the margins.
    void setPeerSize();
    // What the realised widget measures, margins included, before the explicit sizes apply: the
    // peer's sizes unless the widget adds parts of its own.
    virtual Dimension measuredMinimumSize();
    virtual Dimension measuredPreferredSize();
    // Whether a container's recursive background reaches this widget (text boxes keep theirs).
    virtual bool takesParentBackground() const { return true; }
    EventArg<Visible> eventArg() { return EventArg<Visible>(SmartPtr<Visible>(this)); }

    friend class Container;

    SmartPtr<Toolkit> toolkit;
    RawPtr<Visible> parent;
    SmartPtr<Peer> peer;
    bool valid = false;
    bool layoutRoot = false; // stops the upward spread of invalidation
    Position position;
    Dimension minimumSize;
    Dimension preferredSize;
    Dimension actualSize;
    Margins margins; // outside the peer's window
    Margins padding; // between the widget's edge and its children
    float flex = 0;  // 0: fixed size
    SmartPtr<Font> font;
    bool visible = true;
    bool enabled = true;
    Colour backgroundColour; // 0: not set
    Colour foregroundColour;
    bool opaque = false;
    std::wstring id;
    RawPtr<Visible> tabAfter;
    bool isDragSource = false;
    bool isDragTarget = false;
    bool scrollbar = false;
    RawPtr<Visible> popupMenu;

private:
    void pushStateToPeer();

    bool realising_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

} // namespace Qvist::XUL
