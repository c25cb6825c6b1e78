// The settings of the job whose header is being written, resolved once at its start: every
// entry its scope chain defines (the nearest scope's when several do) in one flat table, so the
// header's many reads cost a hash each instead of a walk down each scope's tree. While one of
// these lives, the PJL setting reads of its thread that ask for its job read the table; reads of
// any other node go to the node. A header that changes a setting of its job says so through
// changed(), which reads that setting again.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "pdlsupport/NameTable.h"
#include "properties/PropertyValue.h"

#include <string_view>

namespace Qvist {

class PJLHeaderSettings {
public:
    using Table = NameTable<const PropertyValue*>;

    // Fills `table` (cleared first; the caller keeps it for the next header) from the job.
    PJLHeaderSettings(Table& table, const SmartPtr<Dom::ScopeNode>& job);
    ~PJLHeaderSettings();
    PJLHeaderSettings(const PJLHeaderSettings&) = delete;
    PJLHeaderSettings& operator=(const PJLHeaderSettings&) = delete;

    // The record of the thread's header when it is the job's; null otherwise.
    static const PJLHeaderSettings* of(const Dom::ScopeNode* job);
    // The defined value of the name; null when no scope of the job defines it.
    const PropertyValue* find(const HashedName& name) const {
        const PropertyValue* const* found = table_.find(name);
        return found ? *found : nullptr;
    }
    // Reads `name` (a text that outlives the header) of the job again after the header set it.
    static void changed(const Dom::ScopeNode* job, std::string_view name);

private:
    Table& table_;
    const Dom::ScopeNode* job_;
    const PJLHeaderSettings* outer_;
};

} // namespace Qvist
