// "image.rotate", the image subfilter of the per-page stage, on in every job: for each image
// brush with a "MatrixTransform" whose image is drawn turned by a quarter or half turn or
// transposed, it decodes the image and builds an upright copy of the part the viewbox shows,
// with the viewbox the copy needs. The copy is released with the brush's record: the page
// leaves as it came.
#pragma once
#include "colour/ImageBrushRotation.h"

#include "core/Matrix.h"
#include "core/SmartPtr.h"
#include "dom/ImageBrush.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <vector>

class SubfilterImageRotate : public Qvist::SubfilterCore {
public:
    explicit SubfilterImageRotate(Qvist::SmartPtr<Qvist::Controller> controller);
    void startJob() override;
    // A brush whose image cannot be read or decoded is passed over, and the page goes on.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;

    // The class of the brush's transform under `transforms`, the render transforms met walking
    // up from the brush (nearest first): the class of transform x Ln x ... x L1 in the product
    // that applies its left factor first. A value counts as zero within 1e-7.
    static int classifyRotation(const Qvist::Matrix& transform, const std::vector<Qvist::Matrix>& transforms);

protected:
    // Told of each brush's record before it is released; a seam for tests.
    virtual void brushDone(const ImageBrushRotation& record) {}

private:
    void rotateImageBrush(Qvist::Dom::ImageBrush& brush, ImageBrushRotation& record) const;
    static bool loadImageBrush(Qvist::Dom::ImageBrush& brush, ImageBrushRotation& record);
    // False for a viewbox or scale that is not finite and for a scale of 0 or less.
    static bool computeRotatedViewbox(ImageBrushRotation& record);
    static void rotateImage(ImageBrushRotation& record);

    // The identity followed by the render transforms of the brush being handled.
    std::vector<Qvist::Matrix> transforms;
};
