#include "ui/components/base/Visible.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"

#include <algorithm>

namespace Qvist::XUL {

Visible::Visible(SmartPtr<Toolkit> toolkit) : toolkit(toolkit), font(toolkit->getDefaultFont()) {}

Visible::~Visible() = default;

void Visible::show() {
    visible = true;
    showing.emit(eventArg());
    invalidate();
    if (isRealised())
        peer->show();
    shown.emit(eventArg());
}

void Visible::hide() {
    visible = false;
    hidden.emit(eventArg());
    invalidate();
    if (isRealised())
        peer->hide();
}

void Visible::enable() {
    enabled = true;
    if (isRealised())
        peer->enable();
    enabledChanged.emit(eventArg());
}

void Visible::disable() {
    enabled = false;
    if (isRealised())
        peer->disable();
    enabledChanged.emit(eventArg());
}

void Visible::setVisible(bool value) {
    if (value)
        show();
    else
        hide();
}

void Visible::setPosition(const Position& value) {
    position = value;
    moved.emit(eventArg());
    if (isRealised())
        peer->setPosition(movedBy(position, margins));
}

Dimension Visible::getMinimumSize() {
    if (!isRealised())
        return minimumSize;
    Dimension size = measuredMinimumSize();
    // An explicit component replaces the measured one whole, margins included.
    if (minimumSize.width)
        size.width = minimumSize.width;
    if (minimumSize.height)
        size.height = minimumSize.height;
    return size;
}

Dimension Visible::getPreferredSize() {
    if (!isRealised() || (preferredSize.width && preferredSize.height))
        return preferredSize;
    Dimension size = measuredPreferredSize();
    if (preferredSize.width)
        size.width = preferredSize.width;
    if (preferredSize.height)
        size.height = preferredSize.height;
    const Dimension minimum = getMinimumSize();
    size.width = std::max(size.width, minimum.width);
    size.height = std::max(size.height, minimum.height);
    return size;
}

Dimension Visible::measuredMinimumSize() {
    return grownBy(peer->getMinimumSize(), margins);
}

Dimension Visible::measuredPreferredSize() {
    return grownBy(peer->getPreferredSize(), margins);
}

void Visible::setActualSize(const Dimension& size) {
    actualSize = size;
    resized.emit(eventArg());
    setPeerSize();
}

Dimension Visible::getAvailableSize() {
    return shrunkBy(shrunkBy(actualSize, margins), padding);
}

void Visible::setEnabled(bool value) {
    if (value)
        enable();
    else
        disable();
}

void Visible::setBackgroundColour(const Colour& colour, bool) {
    backgroundColour = colour;
    if (isRealised())
        peer->setBackgroundColour(colour);
}

void Visible::invalidate() {
    valid = false;
    if (!layoutRoot && parent)
        parent->invalidate();
}

void Visible::invalidateTree() {
    valid = false;
}

void Visible::doLayout() {
    setPeerSize();
    valid = true;
}

void Visible::doDrop(SmartPtr<RefCount>) {}

std::wstring Visible::getAttribute(const std::wstring& key) {
    if (key == L"enabled")
        return stringifyW(enabled);
    if (key == L"disabled")
        return stringifyW(!enabled);
    if (key == L"hidden")
        return stringifyW(!visible);
    if (key == L"visible")
        return stringifyW(visible);
    if (key == L"bgcolour")
        return widen(backgroundColour.toString());
    if (key == L"fgcolour")
        return widen(foregroundColour.toString());
    throw KeyError(narrow(key));
}

void* Visible::getObjectAttribute(const std::wstring& key) {
    throw KeyError(narrow(key));
}

void Visible::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"enabled") {
        setEnabled(destringify<bool>(value));
    } else if (key == L"disabled") {
        setEnabled(!destringify<bool>(value));
    } else if (key == L"hidden") {
        setVisible(!destringify<bool>(value));
    } else if (key == L"visible") {
        setVisible(destringify<bool>(value));
    } else if (key == L"bgcolour") {
        setOpaque(true);
        setBackgroundColour(Colour(narrow(value)), false);
    } else if (key == L"fgcolour") {
        setForegroundColour(Colour(narrow(value)));
    } else {
        throw KeyError(narrow(key));
    }
}

void Visible::forceWindowRedraw() {
    if (isRealised())
        peer->forceWindowRedraw();
}

void Visible::setForegroundColour(const Colour& colour) {
    foregroundColour = colour;
    if (isRealised())
        peer->setForegroundColour(colour);
}

void Visible::setOpaque(bool value) {
    opaque = value;
    if (isRealised())
        peer->setOpaque(value);
}

void Visible::setFont(SmartPtr<Font> value) {
    font = value;
    if (isRealised())
        peer->setFont(font);
}

void Visible::setTabAfter(RawPtr<Visible> widget) {
    tabAfter = widget;
    if (isRealised())
        peer->setTabAfter(widget);
}

void Visible::setMargins(const Margins& value) {
    margins = value;
    setPeerSize();
}

void Visible::setPadding(const Margins& value) {
    padding = value;
    setPeerSize();
}

void Visible::validate() {
    if (!valid)
        doLayout();
}

void Visible::revalidate() {
    invalidate();
    Visible* at = this;
    while (at->parent && !at->layoutRoot)
        at = at->parent.get();
    at->doLayout();
}

void Visible::resizeWindow() {
    invalidateTree();
    setActualSize(getPreferredSize());
    if (!valid)
        doLayout();
    forceWindowRedraw();
}

void Visible::click() {
    if (isRealised())
        peer->click();
}

void Visible::doRealise() {
    if (isRealised())
        return;
    if (parent && !parent->isRealised()) {
        parent->doRealise();
        // Realising the parent realises its children, this one among them.
        if (isRealised())
            return;
    }
    // A container whose kind has no peer stays unrealised while it realises its children; they
    // must not ask it again.
    if (realising_)
        return;
    realising_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{realising_};
    realise();
    if (isRealised())
        pushStateToPeer();
}

void Visible::pushStateToPeer() {
    if (visible)
        show();
    else
        hide();
    if (enabled)
        enable();
    else
        disable();
    if (tabAfter) {
        tabAfter->doRealise();
        peer->setTabAfter(tabAfter);
    }
    if (backgroundColour.colour())
        peer->setBackgroundColour(backgroundColour);
    if (foregroundColour.colour())
        peer->setForegroundColour(foregroundColour);
    if (opaque)
        peer->setOpaque(true);
    if (font)
        peer->setFont(font);
}

SmartPtr<Peer> Visible::constructPeer(const std::string& kind) {
    return toolkit->getPeerFactory()->construct(kind, this, parent ? parent->getPeer() : SmartPtr<Peer>());
}

void Visible::setPeerSize() {
    if (isRealised())
        peer->setSize(shrunkBy(actualSize, margins));
}

} // namespace Qvist::XUL
