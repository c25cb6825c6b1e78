// The receiver of a spooled print job: it takes the job's page-model nodes, runs each page
// through the subfilter stages and hands it to the writer filters. Reference-counted and
// always held through SmartPtr.
#pragma once
#include "core/RefCount.h"

namespace Qvist {

class Controller : public virtual RefCount {
public:
    Controller();
    ~Controller() override;
};

} // namespace Qvist
