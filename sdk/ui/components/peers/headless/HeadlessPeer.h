// The base of every peer of a toolkit that shows no window: it keeps nothing but its owner,
// answers fixed values and writes each call it receives to the process log, the call's name in
// an "Entering"/"Exiting" pair under the Trace bit and its values under the Info bit.
#pragma once
#include "services/logger/Logger.h"
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class HeadlessPeer : public virtual Peer {
public:
    explicit HeadlessPeer(RawPtr<Visible> owner);
    ~HeadlessPeer() override;

    void show() override;
    void hide() override;
    void enable() override;
    void disable() override;
    void setTabAfter(RawPtr<Visible> other) override;
    void setPosition(const Position& position) override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    void setFont(SmartPtr<Font> font) override;
    void setBackgroundColour(const Colour& colour) override;
    void setForegroundColour(const Colour& colour) override;
    void setOpaque(bool opaque) override;
    bool makeDropTarget() override;
    void forceWindowRedraw() override;
    void click() override;

    std::wstring getId();
    SmartPtr<Toolkit> getToolkit();
    Services::Logger& log();

    // Writes the "Entering" line of `name` now and its "Exiting" line when it goes out of scope;
    // each line only while the process logger has the Trace bit.
    class Trace {
    public:
        explicit Trace(const char* name);
        ~Trace();
        Trace(const Trace&) = delete;
        Trace& operator=(const Trace&) = delete;

    private:
        const char* name_;
    };

    // One value line, written only while the process logger has the Info bit.
    static void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A value line of one wide text, written as UTF-8.
    static void infoText(const char* format, const std::wstring& text);

    // The calls that write one trace pair around at most one value: a flag as 0 or 1, a number
    // from its low 32 bits ("%d" signed, "%u" unsigned), a wide text as UTF-8.
    static void traceCall(const char* name);
    static void traceFlag(const char* name, const char* format, bool value);
    static void traceSigned(const char* name, const char* format, int64_t value);
    static void traceUnsigned(const char* name, const char* format, uint64_t value);
    static void traceText(const char* name, const char* format, const std::wstring& text);
    // A list row inserted: the row's id as UTF-8, then its position.
    static void traceInsert(const char* name, const char* format, const std::wstring& id, uint64_t index);

    // The constructor and destructor trace names of one headless class.
    struct LifeNames {
        const char* built;
        const char* destroyed;
    };
    // The text a value line shows for an absent font, widget or image.
    static constexpr const char* kNone = "(none)";

protected:
    void runLater(SmartPtr<EventHolder> holder) override;

private:
    RawPtr<Visible> owner_;
};

} // namespace Qvist::XUL
