// What the tests of the layouts that place pages on sheets read back from a sheet: the
// placement canvases it holds, each with the transform, the clip canvas and the content
// placed, and the cell borders drawn on it.
#pragma once
#include "OneSubfilter.h"

#include "dom/PathElement.h"

#include <vector>

namespace StockTesting {

struct Placement {
    Qvist::Matrix transform;                  // the placement canvas's
    Qvist::SmartPtr<Qvist::Dom::Canvas> clip; // its one child
};

// The canvases of the node that hold a clip canvas, in order.
inline std::vector<Placement> placementsOf(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    std::vector<Placement> out;
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        Qvist::SmartPtr<Qvist::Dom::Canvas> place = canvasOf(node->getChild(i));
        if (place && place->getNumChildren() == 1)
            if (Qvist::SmartPtr<Qvist::Dom::Canvas> clip = canvasOf(place->getChild(0)))
                out.push_back({place->getRenderTransform(), clip});
    }
    return out;
}

// The path elements among the node's children, in order.
inline std::vector<Qvist::SmartPtr<Qvist::Dom::PathElement>>
pathsOf(const Qvist::SmartPtr<Qvist::Dom::INode>& node) {
    std::vector<Qvist::SmartPtr<Qvist::Dom::PathElement>> out;
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        if (auto* path = dynamic_cast<Qvist::Dom::PathElement*>(node->getChild(i).get()))
            out.emplace_back(path);
    return out;
}

struct Box {
    double x0, y0, x1, y1;
    double cx() const { return (x0 + x1) / 2; }
    double cy() const { return (y0 + y1) / 2; }
};

// The bounding box of the rectangle mapped through the transform.
inline Box mapped(const Qvist::Matrix& m, double x0, double y0, double x1, double y1) {
    Box box{1e30, 1e30, -1e30, -1e30};
    for (double x : {x0, x1})
        for (double y : {y0, y1}) {
            const double X = m[0] * x + m[2] * y + m[4], Y = m[1] * x + m[3] * y + m[5];
            box = {std::min(box.x0, X), std::min(box.y0, Y), std::max(box.x1, X), std::max(box.y1, Y)};
        }
    return box;
}

// The pages of the subfilter's output, the event-only caches left out.
inline std::vector<Qvist::SmartPtr<Qvist::Dom::FixedPage>> pagesOf(const Caches& caches) {
    std::vector<Qvist::SmartPtr<Qvist::Dom::FixedPage>> pages;
    for (const auto& cache : caches)
        if (Qvist::SmartPtr<Qvist::Dom::FixedPage> page = pageOf(cache))
            pages.push_back(page);
    return pages;
}

} // namespace StockTesting
