#include "dom/Segment.h"

namespace Qvist {

void Segment::insertArc(const ArcParameters& arc, const Point& end) {
    arcs_.resize(points_.size());
    arcs_.push_back(arc);
    points_.push_back(end);
}

} // namespace Qvist
