// A widget that holds other widgets, in display order, and a layout that sizes and places them.
// Changing the children or the packing does not invalidate by itself: callers follow with
// invalidate, revalidate or resizeWindow.
#pragma once
#include "ui/components/base/Alignment.h"
#include "ui/components/base/Layout.h"
#include "ui/components/base/Packing.h"
#include "ui/components/base/Visible.h"

#include <vector>

namespace Qvist::XUL {

class Container : public Visible {
public:
    explicit Container(SmartPtr<Toolkit> toolkit);
    // Children that outlive their container no longer point to it.
    ~Container() override;

    // Makes this the child's parent and appends it; realises it when this container is realised.
    virtual void addChild(SmartPtr<Visible> child);
    // Puts the child where `ref` is now, so `ref` and the children after it move one place back
    // (before `ref`, whatever the name says); appends when `ref` is no child. Realises as addChild.
    virtual void insertChildAfter(SmartPtr<Visible> child, SmartPtr<Visible> ref);
    // Removes the first entry of the child, which keeps its peer but no longer has a parent.
    virtual void removeChild(SmartPtr<Visible> child);
    virtual void setChildren();
    // Replaces the layout; lays out at once when realised.
    virtual void setLayout(SmartPtr<Layout> value);
    virtual const std::vector<SmartPtr<Visible>>& getChildren() const;
    virtual int getNumChildren() const;
    virtual Alignment getAlignment() const;
    virtual void setAlignment(Alignment value);
    virtual Packing getPacking() const;
    virtual void setPacking(Packing value);
    virtual SmartPtr<Layout> getLayout() const;

    void show() override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    // With `recursive`, also the children that are not opaque (and take a parent's background).
    void setBackgroundColour(const Colour& colour, bool recursive) override;
    // Realises the children in order; a container kind creates its own peer first.
    void realise() override;
    void invalidate() override;
    void invalidateTree() override;
    void doLayout() override;

protected:
    void adopt(const SmartPtr<Visible>& child);

    std::vector<SmartPtr<Visible>> children;
    SmartPtr<Layout> layout;
    Packing packing = Packing::Start;
    Alignment alignment = Alignment::Stretch;
};

} // namespace Qvist::XUL
