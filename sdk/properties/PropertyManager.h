// The root of a settings tree with a change signal that can be held back and released, a stack
// of undo marks (snapshots of the tree) and a comparison of two managers.
#pragma once
#include "core/NonCopyable.h"
#include "core/Signal.h"
#include "properties/Property.h"
#include "properties/PropertyChangedEventArg.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Qvist {

class File;
namespace Services {
class BackingStoreIO;
}

class PropertyManager : public Property, public NonCopyable {
public:
    PropertyManager();
    // Copies the tree only: no slots, no marks, not paused, no held events.
    PropertyManager(const PropertyManager& other);
    // Drops held events and marks undelivered, then disconnects every slot.
    ~PropertyManager() override;

    // Both assign the tree only; slots, marks, pausing and held events stay.
    PropertyManager& operator=(const PropertyManager& other);
    PropertyManager& operator=(const Property& other);
    using Property::operator=;

    // Emits the event, or holds a copy of it while paused.
    void changeValue(const PropertyChangedEventArg& event) override;
    void pause();
    // The resume matching the outermost pause delivers the held events in arrival order.
    void resume();

    // Pushes a deep copy of the tree.
    void mark();
    // Pops the newest mark, leaving the tree as it is.
    void keep();
    // Pops the newest mark and gives its children back to the tree; the manager's own value and
    // label stay. Raises no event.
    void revert();
    // Writes into `out` (not cleared first) what revert() would restore: entries whose value
    // changed, with the mark's value; entries removed since the mark, whole; and, below
    // entries whose own value is unchanged, what changed further down.
    void getRevertDiff(Property& out) const;
    // The number of open marks.
    size_t markCount() const { return marks.size(); }

    // The tree as property XML in a new memory stream at its start; empty (zero bytes) for a
    // manager without entries.
    SmartPtr<BackingStore> save() const;
    // The same without the named top-level entries.
    SmartPtr<BackingStore> saveProfileFea(const std::vector<std::string>& names) const;
    // Merges a stored document into the tree. False, with the tree unchanged, when the
    // stream holds no property XML.
    bool load(SmartPtr<BackingStore> store);
    // Writes the document, zero bytes for a manager without entries, so that cleared settings
    // stay cleared; a null IO does nothing.
    void saveIO(SmartPtr<Services::BackingStoreIO> io) const;
    // Merges the document the IO holds; false when there is none (a null IO included).
    bool loadIO(SmartPtr<Services::BackingStoreIO> io);
    // The same through a file store on `file`; loading a missing file creates nothing.
    void save(const File& file) const;
    bool load(const File& file);

    Signal<PropertyChangedEventArg> propertyChanged;

private:
    std::deque<Property> marks;
    uint64_t pauseCount;
    std::deque<PropertyChangedEventArg> pendingEvents;
};

// For each top-level entry of b that a lacks (with includeMissing) or that differs from a's in
// label or value, copies b's entry whole into out. `out` may be `a`.
void diffPropertyManagers(PropertyManager& a, PropertyManager& b, PropertyManager& out, bool includeMissing);

} // namespace Qvist
