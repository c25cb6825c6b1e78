// "pagenegative", the page negative subfilter of the pre-split stage: each page of a job asked
// for negative printing ("NegativeImage" "Negative") gets an opaque white rectangle beneath all
// its content, inside the custom margins when the page has them. Its configureSorter moves it in
// the run order by the job's security-pattern and overlay settings.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterPageNegative : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageNegative(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageNegative() override;

    // Marks the job "ProcessedNegativeImage"; on for a "Negative" job only.
    void startJob() override;
    void startDocument() override;
    // With the driver's sorter: "pagenegative" after the security pattern, or after the
    // underlay overlay of the page or of the sheet, by the controller's job. Weights are read
    // without entering a name in the table; a name without a weight reads 0, which counts as
    // absent.
    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

private:
    using Scope = Qvist::SmartPtr<Qvist::Dom::ScopeNode>;
    static bool isNegative(const Scope& node);
    void readOrientation(const Scope& node);
    void readCustomMargins(const Scope& node);

    std::string orientation = "Portrait"; // the orientation last read from a scope
    bool orientationKnown = false;
    float customTop = 0, customBottom = 0, customRight = 0, customLeft = 0; // device pixels
    float top = 0, bottom = 0, right = 0, left = 0;
    float width = 0, height = 0;
};
