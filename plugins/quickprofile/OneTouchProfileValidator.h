// Keeps the features annotated "notemplate" out of a profile applied at print time: while it
// lives, it takes them out of each profile transition the host signals before running it.
#pragma once
#include "core/Base.h"
#include "core/SignalTarget.h"
#include "model/LoadProfileEventArg.h"
#include "model/UIHost.h"

namespace Qvist {

class OneTouchProfileValidator : public SignalTarget {
public:
    explicit OneTouchProfileValidator(UIHost& host);
    ~OneTouchProfileValidator() override;
    OneTouchProfileValidator(const OneTouchProfileValidator&) = delete;
    OneTouchProfileValidator& operator=(const OneTouchProfileValidator&) = delete;

    void onLoadProfile(LoadProfileEventArg event);

private:
    UIHost& host_;
};

} // namespace Qvist
