// What the two greyscale subfilters of the per-page stage share: on for "Black-White" jobs, the
// job's grey weights, and the greying of one brush or one colour attribute. Only colours are
// greyed, each keeping its alpha; anything else stays as it is.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Brush.h"
#include "dom/INode.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"
#include "services/GrayFunc.h"

#include <string>

class SubfilterGrayscale : public Qvist::SubfilterCore {
public:
    // On for the job when its "Color" is "Black-White"; the weights are the job's in any case.
    void startJob() override;

    const Qvist::Services::GrayFunc& getGrayFunc() const { return grayFunc; }

protected:
    SubfilterGrayscale(std::string name, Qvist::SmartPtr<Qvist::Controller> controller);

    // A solid colour brush gets the grey of its colour; other brushes and null stay.
    void grayscaleBrush(const Qvist::SmartPtr<Qvist::Dom::Brush>& brush) const;
    // With the element's colour attribute of that name: true, and greyed when it holds a colour.
    bool grayscaleAttribute(Qvist::Dom::INode& element, const char* name) const;

private:
    Qvist::Services::GrayFunc grayFunc;
};
