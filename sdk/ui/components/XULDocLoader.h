// The loader of XUL documents, through which element builders reach their document.
#pragma once
#include "core/RefCount.h"

namespace Qvist::Services {

class XULDocLoader : public RefCount {
public:
    ~XULDocLoader() override;
};

} // namespace Qvist::Services
