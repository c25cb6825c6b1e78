// "pagescale", the page scaling subfilter of the pre-split stage: every page is fitted onto the
// paper really printed by the job's scaling mode ("ScaleType", set for the job, the document or
// the page), with custom margins, a binding gutter that changes side on back pages, an image
// shift and an underlay watermark; landscape content is turned onto portrait paper where needed.
// Off for booklets and, unless custom margins keep it on, for n-up jobs, which scale themselves.
#pragma once
#include "core/Matrix.h"
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterPageScale : public Qvist::SubfilterCore {
public:
    // What a scope without custom margins takes from the scope above: the margins, gutter and
    // shift; lengths in device pixels at the job's horizontal resolution.
    struct Placement {
        bool customMarginOn = false;
        bool topMarginSet = false; // "CustomMarginTop" was given
        float marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;
        bool gutterOn = false;
        std::string gutterPosition = "GutterLeft";
        std::string gutterEffect = "ParallelShift";
        float gutterOffset = 0;
        float shiftX = 0;
        float shiftY = 0; // negated: a positive "ImageShiftVertical" moves the content up
    };
    // The settings of one scope: what it reads itself, and its placement.
    struct ScaleSettings : Placement {
        bool active = false;                // a "ScaleType" other than "None" is in force
        float scaleX = 1.0f, scaleY = 1.0f; // "CustomSquare" factors, always equal
        std::string scaleType = "None";
    };
    enum Scope { kJob = 0, kDocument = 1, kPage = 2 };

    explicit SubfilterPageScale(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageScale() override;

    void startJob() override;
    void startDocument() override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // What the tests read back of the last page handled.
    const ScaleSettings& settings(Scope scope) const { return records[scope]; }
    bool isFrontSide() const { return frontSide; }
    bool isLandscape() const { return landscape; }

private:
    using ScopePtr = Qvist::SmartPtr<Qvist::Dom::ScopeNode>;
    using PagePtr = Qvist::SmartPtr<Qvist::Dom::FixedPage>;
    using CanvasPtr = Qvist::SmartPtr<Qvist::Dom::Canvas>;

    bool readScaleSettings(Scope scope, const ScopePtr& node);
    void resetScaleSettings(Scope scope) { records[scope] = ScaleSettings(); }
    bool isScalingSuppressed(const ScopePtr& job) const;
    bool pageNeedsScaling(Scope scope, const PagePtr& page) const;
    static void clearScaleType(const ScopePtr& node);
    ScopePtr jobScope() const;
    // The setting as text, read in place up the node's scope chain; the text of an empty value
    // when no scope holds it. Null in `found` when none does.
    static std::string settingText(const Qvist::Dom::ScopeNode& node, const char* name,
                                   const Qvist::PropertyValue** found = nullptr);

    // The geometry step: the page rebuilt around its content, resized to the paper; false, the
    // page untouched, when its boxes are inconsistent or its scale would not be finite. The
    // page's "Orientation" as text, which the step does not change.
    bool scalePage(const PagePtr& page, const std::string& orientation);
    // The page's watermark when it goes beneath the content, unless one marked first-page-only
    // was placed already; null otherwise.
    Qvist::SmartPtr<Qvist::Dom::INode> takeUnderlayWatermark(const PagePtr& page);

    // The sheet the gutter step sees, and the default margins as the printer gives them.
    struct Sheet {
        float paperW, paperH;
        float L0, R0, T0, B0;
        bool landscape;
    };
    // The tail of the geometry step: `outer` placed on the page, inside a gutter canvas when
    // the gutter or the image shift moves it.
    void placeWithGutter(const PagePtr& page, const CanvasPtr& outer, const Sheet& sheet);

    ScaleSettings records[3];
    bool reversed = false;
    bool landscape = false;
    bool suppressed = false;
    bool watermarkUnderlay = false;
    bool firstPageWatermarkDone = false;
    bool duplex = false;
    bool frontSide = true;
    bool shortEdge = false;
    bool firstPagePending = true;
    bool firstPagePortrait = true;
};
