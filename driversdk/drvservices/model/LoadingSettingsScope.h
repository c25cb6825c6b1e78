// Keeps a UI host's settings-loading count raised while it lives, on every way out, so that a
// handler throwing inside a load cannot leave the host loading (and its prompts off) for good.
#pragma once
#include "model/UIHost.h"

namespace Qvist {

class LoadingSettingsScope {
public:
    explicit LoadingSettingsScope(UIHost& host) : host_(host) { host_.isLoadingSettings(true); }
    ~LoadingSettingsScope() { host_.isLoadingSettings(false); }
    LoadingSettingsScope(const LoadingSettingsScope&) = delete;
    LoadingSettingsScope& operator=(const LoadingSettingsScope&) = delete;

private:
    UIHost& host_;
};

} // namespace Qvist
