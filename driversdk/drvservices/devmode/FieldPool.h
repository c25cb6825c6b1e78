// Owns the fields of one PrivateDevmode, in the order they were made (the order of the
// definition cache stream). Fields keep their addresses and are freed all at once.
#pragma once
#include "devmode/DevmodeField.h"

#include <deque>

namespace Qvist {

class FieldPool {
public:
    DevmodeField& add(DevmodeField field) { return fields_.emplace_back(std::move(field)); }
    const std::deque<DevmodeField>& fields() const { return fields_; }
    void clear() { fields_.clear(); }

private:
    std::deque<DevmodeField> fields_;
};

} // namespace Qvist
