/*
 * Peer calls are turned into log lines, with fixed answers where a result is needed. Most methods
 * open a Trace, which writes Entering at once and Exiting at scope end, and pass their value to
 * info in between. The trace helpers wrap that sequence for common value types. The log level is
 * read from the shared logger for each line, so the Trace and Info bits act independently and a
 * change applies from the next line.
 */
#include "ui/components/peers/headless/HeadlessPeer.h"

#include "core/TextConv.h"
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace Qvist::XUL {

namespace {

// The level is a bit mask, so one kind of line can be on while the other is off.
bool enabled(int bit) {
    return (Services::Logger::getInstance()->getLogLevel() & bit) != 0;
}

// A colour written red, green, blue, alpha.
void traceColour(const char* name, const char* format, const Colour& colour) {
    HeadlessPeer::Trace trace(name);
    // Channels 255, 128, 0, 255 come out as FF8000FF.
    HeadlessPeer::info(format, colour.red(), colour.green(), colour.blue(), colour.alpha());
}

} // namespace

// Keeps the pointer, not a copy, so the name must outlive the object; string literals do.
HeadlessPeer::Trace::Trace(const char* name) : name_(name) {
    if (enabled(Services::Logger::kTrace))
        Services::Logger::getInstance()->printTraceEnter(nullptr, name_, -1);
}

HeadlessPeer::Trace::~Trace() {
    // Tests the level again instead of remembering the first answer, so a change in between can
    // leave an Entering line without its Exiting line, or the reverse.
    if (enabled(Services::Logger::kTrace))
        Services::Logger::getInstance()->printTraceExit(nullptr, name_, -1,
                                                        static_cast<const char*>(nullptr));
}

void HeadlessPeer::info(const char* format, ...) {
    if (!enabled(Services::Logger::kInfo))
        return;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass consumes args, so the writing pass needs its own copy, taken beforehand.
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // One extra byte holds the terminator: "opaque = 1\n" measures 11 and gets 12 bytes. A zero or
    // negative length gets a single zero byte, so a formatting error yields empty text.
    std::vector<char> text(length > 0 ? length + 1 : 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    va_end(again);
    Services::Logger::getInstance()->print(Services::Logger::kInfo, text.data());
}

void HeadlessPeer::infoText(const char* format, const std::wstring& text) {
    // info makes the same test, but testing first avoids the UTF-8 conversion when the line would
    // be dropped.
    if (enabled(Services::Logger::kInfo))
        info(format, narrow(text).c_str());
}

void HeadlessPeer::traceCall(const char* name) {
    Trace trace(name);
}

void HeadlessPeer::traceFlag(const char* name, const char* format, bool value) {
    Trace trace(name);
    info(format, value ? 1 : 0);
}

void HeadlessPeer::traceSigned(const char* name, const char* format, int64_t value) {
    Trace trace(name);
    // Keeps the low 32 bits: 4294967295 is logged as -1, where traceUnsigned would log 4294967295.
    info(format, static_cast<int>(value));
}

void HeadlessPeer::traceUnsigned(const char* name, const char* format, uint64_t value) {
    Trace trace(name);
    info(format, static_cast<unsigned>(value));
}

void HeadlessPeer::traceText(const char* name, const char* format, const std::wstring& text) {
    Trace trace(name);
    infoText(format, text);
}

void HeadlessPeer::traceInsert(const char* name, const char* format, const std::wstring& id, uint64_t index) {
    Trace trace(name);
    // Checked here too, so that the id is not converted for nothing.
    if (enabled(Services::Logger::kInfo))
        info(format, narrow(id).c_str(), static_cast<int>(index));
}

// Its pair is the first one a derived peer logs while being built, and the destructor's is the
// last.
HeadlessPeer::HeadlessPeer(RawPtr<Visible> owner) : owner_(owner) {
    Trace trace("Qvist::XUL::HeadlessPeer::HeadlessPeer");
}

HeadlessPeer::~HeadlessPeer() {
    Trace trace("Qvist::XUL::HeadlessPeer::~HeadlessPeer");
}

void HeadlessPeer::show() {
    traceCall("Qvist::XUL::HeadlessPeer::show");
}

void HeadlessPeer::hide() {
    traceCall("Qvist::XUL::HeadlessPeer::hide");
}

void HeadlessPeer::enable() {
    traceCall("Qvist::XUL::HeadlessPeer::enable");
}

void HeadlessPeer::disable() {
    traceCall("Qvist::XUL::HeadlessPeer::disable");
}

void HeadlessPeer::setTabAfter(RawPtr<Visible> other) {
    Trace trace("Qvist::XUL::HeadlessPeer::setTabAfter");
    // A null widget is logged as "(none)". The narrowed id is a temporary that lives until info
    // returns.
    info("tab after = %s\n", other ? narrow(other->getId()).c_str() : kNone);
}

void HeadlessPeer::setPosition(const Position& position) {
    Trace trace("Qvist::XUL::HeadlessPeer::setPosition");
    info("position = %d, %d\n", static_cast<int>(position.x), static_cast<int>(position.y));
}

void HeadlessPeer::setSize(const Dimension& size) {
    Trace trace("Qvist::XUL::HeadlessPeer::setSize");
    info("size = %d, %d\n", static_cast<int>(size.width), static_cast<int>(size.height));
}

Dimension HeadlessPeer::getMinimumSize() {
    return Dimension();
}

Dimension HeadlessPeer::getPreferredSize() {
    // A virtual call, so a subclass that overrides getMinimumSize changes the preferred size as
    // well.
    return getMinimumSize();
}

void HeadlessPeer::setFont(SmartPtr<Font> font) {
    Trace trace("Qvist::XUL::HeadlessPeer::setFont");
    info("font = %s\n", font ? font->name().c_str() : kNone);
}

void HeadlessPeer::setBackgroundColour(const Colour& colour) {
    traceColour("Qvist::XUL::HeadlessPeer::setBackgroundColour", "background colour = %02X%02X%02X%02X\n",
                colour);
}

void HeadlessPeer::setForegroundColour(const Colour& colour) {
    traceColour("Qvist::XUL::HeadlessPeer::setForegroundColour", "foreground colour = %02X%02X%02X%02X\n",
                colour);
}

void HeadlessPeer::setOpaque(bool opaque) {
    traceFlag("Qvist::XUL::HeadlessPeer::setOpaque", "opaque = %d\n", opaque);
}

bool HeadlessPeer::makeDropTarget() {
    Trace trace("Qvist::XUL::HeadlessPeer::makeDropTarget");
    // Reports success although nothing is registered.
    return true;
}

// Neither this nor click writes a trace.
void HeadlessPeer::forceWindowRedraw() {}

void HeadlessPeer::click() {}

// Clearing the holder in the body drops this reference before the Exiting line; the parameter
// itself would be destroyed only after the trace.
void HeadlessPeer::runLater(SmartPtr<EventHolder> holder) {
    Trace trace("Qvist::XUL::HeadlessPeer::runLater");
    // Nothing runs the event: there is no user-interface thread to hand it to.
    holder = nullptr;
}

std::wstring HeadlessPeer::getId() {
    // Needs a live, non-null owner, as does getToolkit; there is no check.
    return owner_->getId();
}

SmartPtr<Toolkit> HeadlessPeer::getToolkit() {
    return owner_->getToolkit();
}

Services::Logger& HeadlessPeer::log() {
    // Goes through the owner's toolkit, whereas the trace lines use Logger::getInstance().
    return getToolkit()->log();
}

} // namespace Qvist::XUL
