/*
 * Keeps the child list and parent links in step, and carries realising, invalidating and layout
 * down the widget tree. Each added child goes into the list first and then through adopt, which
 * links it and realises it if needed. Layout runs from the top down and is skipped while valid is
 * set, so a change takes effect only after an invalidation.
 */
#include "ui/components/base/Container.h"

#include <algorithm>

namespace Qvist::XUL {

Container::Container(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {}

Container::~Container() {
    // A child since moved to another container keeps its new parent, hence the comparison with
    // this.
    for (SmartPtr<Visible>& child : children)
        if (child && child->getParent().get() == this)
            child->setParent(nullptr);
}

void Container::adopt(const SmartPtr<Visible>& child) {
    // The parent is set first, so that the child already has it while being realised.
    child->setParent(this);
    if (isRealised())
        child->doRealise();
}

void Container::addChild(SmartPtr<Visible> child) {
    if (!child)
        return;
    children.push_back(child);
    adopt(child);
}

void Container::insertChildAfter(SmartPtr<Visible> child, SmartPtr<Visible> ref) {
    if (!child)
        return;
    // With children A and B, inserting C with ref B gives A, C, B. A ref that is not found yields
    // end(), which appends.
    auto at = ref ? std::find(children.begin(), children.end(), ref) : children.end();
    children.insert(at, child);
    adopt(child);
}

void Container::removeChild(SmartPtr<Visible> child) {
    if (!child)
        return;
    auto at = std::find(children.begin(), children.end(), child);
    if (at == children.end())
        return;
    // The copy is taken before erase, which invalidates the iterator.
    SmartPtr<Visible> removed = *at;
    children.erase(at);
    if (removed->getParent().get() == this)
        removed->setParent(nullptr);
}

void Container::setChildren() {}

void Container::setLayout(SmartPtr<Layout> value) {
    layout = value;
    if (isRealised())
        doLayout();
}

const std::vector<SmartPtr<Visible>>& Container::getChildren() const {
    return children;
}

int Container::getNumChildren() const {
    return static_cast<int>(children.size());
}

Alignment Container::getAlignment() const {
    return alignment;
}

void Container::setAlignment(Alignment value) {
    alignment = value;
}

Packing Container::getPacking() const {
    return packing;
}

void Container::setPacking(Packing value) {
    packing = value;
}

SmartPtr<Layout> Container::getLayout() const {
    return layout;
}

void Container::show() {
    Visible::show();
}

Dimension Container::getMinimumSize() {
    // One explicit component is enough to bypass the layout: a minimum of 50 by 0 is returned as
    // it stands.
    if (minimumSize.width || minimumSize.height || !layout)
        return minimumSize;
    return grownBy(grownBy(layout->getMinimumSize(this), padding), margins);
}

Dimension Container::getPreferredSize() {
    if (!layout)
        return preferredSize;
    // Explicit components replace the grown size one by one. A layout size of 100 by 40 with
    // padding 5 and margins 2 on every edge gives 114 by 54; a preferred width of 200 makes it 200
    // by 54.
    Dimension size = grownBy(grownBy(layout->getPreferredSize(this), padding), margins);
    if (preferredSize.width)
        size.width = preferredSize.width;
    if (preferredSize.height)
        size.height = preferredSize.height;
    return size;
}

void Container::setBackgroundColour(const Colour& colour, bool recursive) {
    Visible::setBackgroundColour(colour, false);
    if (!recursive)
        return;
    // The recursion stops at an opaque child, so the widgets below it keep their colours too.
    for (SmartPtr<Visible>& child : children)
        if (child->takesParentBackground() && !child->getOpaque())
            child->setBackgroundColour(colour, true);
}

void Container::realise() {
    // Realising a child may change the list (a slot of its signals may add or remove children).
    const std::vector<SmartPtr<Visible>> current = children;
    for (const SmartPtr<Visible>& child : current)
        child->doRealise();
}

void Container::invalidate() {
    if (layout)
        layout->invalidate();
    Visible::invalidate();
}

void Container::invalidateTree() {
    if (layout)
        layout->invalidate();
    for (SmartPtr<Visible>& child : children)
        child->invalidateTree();
    valid = false;
}

void Container::doLayout() {
    if (valid)
        return;
    // The layout sizes the children before they lay out their own contents.
    if (layout)
        layout->doLayout(this);
    for (SmartPtr<Visible>& child : children)
        child->doLayout();
    setPeerSize();
    valid = true;
}

} // namespace Qvist::XUL
