// A typed signal: an ordered list of slots, each calling one member function of one target.
#pragma once
#include "core/DCheck.h"
#include "core/NonCopyable.h"
#include "core/SignalBase.h"
#include "core/Slot.h"
#include "core/SuppressSignal.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Qvist {

template <class Arg> class Signal : public SignalBase, public NonCopyable {
public:
    Signal() = default;
    // Detaches and destroys every slot, in list order.
    ~Signal() override {
        for (EmitFrame* f = frames_; f; f = f->outer)
            f->signalGone = true;
        releaseAll();
    }

    // Appends a slot for the pair and records the connection in the target.
    template <class Target> SlotBase<Arg>* connect(Target* target, void (Target::*handler)(Arg)) {
        return insert(slots_.size(), target, handler);
    }
    // Inserts the slot ahead of every slot connected earlier.
    template <class Target> SlotBase<Arg>* connectFront(Target* target, void (Target::*handler)(Arg)) {
        return insert(0, target, handler);
    }
    // Inserts the slot at `index` of the slot list (0 is first); an index past the end appends.
    template <class Target>
    SlotBase<Arg>* connect(Target* target, void (Target::*handler)(Arg), size_t index) {
        return insert(std::min(index, slots_.size()), target, handler);
    }

    // How many slots are connected.
    size_t size() const { return slots_.size(); }

    // Ends one connection. A pointer that is not a slot of this signal is left alone: it is
    // either already destroyed or owned by another signal.
    void disconnect(void* slot) override {
        auto it =
            std::find_if(slots_.begin(), slots_.end(), [&](const Entry& e) { return e.slot.get() == slot; });
        if (it == slots_.end())
            return;
        beforeChange();
        it->slot->detach(this);
        // detach touches only the target, so the position is still valid.
        std::unique_ptr<SlotBase<Arg>> gone = std::move(it->slot);
        slots_.erase(it);
    }

    // Ends every connection of this signal.
    void disconnectAll() {
        beforeChange();
        releaseAll();
    }

    // Delivers one event to the slots in list order. A handler may connect, disconnect or
    // destroy targets, or destroy the signal itself, while the event is delivered: the walk
    // then continues over the slots as they were when it began, skipping those removed since.
    // A handler throwing SuppressSignal ends the delivery quietly; any other exception ends it
    // and reaches the caller.
    void emit(Arg arg) { deliver(arg); }

    // The same without emit's own copy: each slot taking Arg by value copies it straight from
    // the caller's object. For a caller whose object no handler can reach, so that it stays as
    // it is until the call returns.
    void deliver(const Arg& arg) {
        EmitFrame frame(frames_);
        frames_ = &frame;
        FramePop pop{this, &frame};
        for (size_t i = 0;; ++i) {
            SlotBase<Arg>* slot = nullptr;
            if (!frame.hasSnapshot) {
                if (i >= slots_.size())
                    break;
                slot = slots_[i].slot.get();
            } else {
                if (i >= frame.snapshot.size())
                    break;
                slot = find(frame.snapshot[i]);
                if (!slot)
                    continue;
            }
            try {
                // By value: this makes the slot's own copy. By reference: the same object.
                slot->invoke(arg);
            } catch (const SuppressSignal&) {
                return;
            }
            if (frame.signalGone)
                return;
        }
    }

private:
    struct Entry {
        std::unique_ptr<SlotBase<Arg>> slot;
        uint64_t serial;
    };
    // One per emit in progress, innermost first. Until the slot list changes, a walk reads
    // the live list; the first change gives every running walk a snapshot of the serials.
    struct EmitFrame {
        explicit EmitFrame(EmitFrame* o) : outer(o) {}
        EmitFrame* outer;
        std::vector<uint64_t> snapshot;
        bool hasSnapshot = false;
        bool signalGone = false;
    };
    struct FramePop {
        Signal* signal;
        EmitFrame* frame;
        ~FramePop() {
            if (frame->signalGone)
                return;
            QV_DCHECK(signal->frames_ == frame); // emits end innermost first
            signal->frames_ = frame->outer;
        }
    };

    template <class Target>
    SlotBase<Arg>* insert(size_t index, Target* target, void (Target::*handler)(Arg)) {
        beforeChange();
        auto owned = std::make_unique<Slot<Target, Arg>>(target, handler);
        SlotBase<Arg>* slot = owned.get();
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index),
                      Entry{std::move(owned), nextSerial_++});
        target->addSignalConnection(this, slot);
        return slot;
    }

    void beforeChange() {
        for (EmitFrame* f = frames_; f && !f->hasSnapshot; f = f->outer) {
            f->snapshot.reserve(slots_.size());
            for (const Entry& e : slots_)
                f->snapshot.push_back(e.serial);
            f->hasSnapshot = true;
        }
    }

    SlotBase<Arg>* find(uint64_t serial) const {
        for (const Entry& e : slots_)
            if (e.serial == serial)
                return e.slot.get();
        return nullptr;
    }

    void releaseAll() {
        std::vector<Entry> taken;
        taken.swap(slots_);
        for (Entry& e : taken) {
            e.slot->detach(this);
            e.slot.reset();
        }
    }

    std::vector<Entry> slots_;
    uint64_t nextSerial_ = 0;
    EmitFrame* frames_ = nullptr;
};

} // namespace Qvist
