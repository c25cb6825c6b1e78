// The shared holder of one UI host: what the host list hands out. The last release of the
// holder destroys the host.
#pragma once
#include "core/RefCount.h"

#include <memory>

namespace Qvist {

class UIHost;

class QvistObj : public RefCount {
public:
    explicit QvistObj(std::unique_ptr<UIHost> host);
    ~QvistObj() override;

    UIHost* get() const { return host_.get(); }

private:
    const std::unique_ptr<UIHost> host_;
};

} // namespace Qvist
