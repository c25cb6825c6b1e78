#include "pdlsupport/PJLHeaderSettings.h"

#include "properties/Property.h"

namespace Qvist {
namespace {

// One pointer per thread, read at every setting read: the initial-exec model finds it at a fixed
// offset from the thread pointer instead of through a look-up call.
[[gnu::tls_model("initial-exec")]] thread_local const PJLHeaderSettings* current = nullptr;

} // namespace

PJLHeaderSettings::PJLHeaderSettings(Table& table, const SmartPtr<Dom::ScopeNode>& job)
    : table_(table), job_(job.get()), outer_(current) {
    table_.clear();
    // Nearest scope first: a name already in the table keeps the nearer scope's value.
    for (const Dom::ScopeNode* scope = job_; scope; scope = scope->getScopeParent().get())
        for (const auto& [name, value] : scope->asProperty())
            if (value.propertyType() != PropertyValue::Empty)
                table_.insert(name, &value);
    current = this;
}

PJLHeaderSettings::~PJLHeaderSettings() {
    current = outer_;
}

const PJLHeaderSettings* PJLHeaderSettings::of(const Dom::ScopeNode* job) {
    for (const PJLHeaderSettings* record = current; record; record = record->outer_)
        if (record->job_ == job)
            return record;
    return nullptr;
}

void PJLHeaderSettings::changed(const Dom::ScopeNode* job, std::string_view name) {
    for (const PJLHeaderSettings* record = current; record; record = record->outer_) {
        if (record->job_ != job)
            continue;
        const PropertyValue* now = job->findDefined(name);
        if (const PropertyValue** slot = record->table_.find(name))
            *slot = now;
        else if (now)
            record->table_.insert(name, now);
    }
}

} // namespace Qvist
