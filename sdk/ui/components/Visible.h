// The base of every widget model.
#pragma once
#include "core/NonCopyable.h"
#include "core/RefCount.h"

namespace Qvist::XUL {

class Visible : public RefCount, public NonCopyable {
public:
    ~Visible() override;
};

} // namespace Qvist::XUL
