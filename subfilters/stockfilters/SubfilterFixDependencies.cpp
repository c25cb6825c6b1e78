/*
 * Brings a page's paper type and source into line with its paper size, above all where envelopes
 * are concerned. The size is mapped to the model's media key, and the page then takes one of two
 * branches: the R rules for sizes that are no envelope, the E rules for envelopes. In each branch
 * the first rule that settles the page ends the work. Changes are written on the page, not on the
 * job, and every path through applyFilter emits the cache exactly once.
 */
#include "SubfilterFixDependencies.h"

#include "NumberText.h"
#include "Trace.h"

#include "pdlsupport/JobSettingQueries.h"

#include <initializer_list>
#include <string>
#include <utility>

using namespace Qvist;

namespace {

// One text searched for a media key as a substring, not a list compared entry by entry.
const char* const kEnvelopeKeys = "COM10 YOU4 MONARCH CHOU3 DL COM9 C5 CHOU4 KAKU2";

// Case-sensitive; an empty `part` is found in every text.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool isOneOf(const std::string& value, std::initializer_list<const char*> values) {
    for (const char* v : values)
        if (value == v)
            return true;
    return false;
}

// The settings of one scope as texts; a setting no scope holds reads "0".
struct Settings {
    SmartPtr<Dom::ScopeNode> scope;
    std::string operator[](const std::string& name) const { return std::string(scope->getProperty(name)); }
    bool has(const std::string& name) const { return scope->hasProperty(name, true); }
};

} // namespace

SubfilterFixDependencies::SubfilterFixDependencies(SmartPtr<Controller> controller)
    : SubfilterCore("fixdependencies", PER_PAGE, std::move(controller)) {}

SubfilterFixDependencies::~SubfilterFixDependencies() = default;

void SubfilterFixDependencies::startJob() {
    // No job setting switches this off: the decision falls page by page in applyFilter.
    setEnabled(true);
}

void SubfilterFixDependencies::applyFilter(SmartPtr<PageElementCache> cache) {
    Stock::traceApplyFilter("SubfilterFixDependencies::applyFilter");
    SmartPtr<Dom::INode> pageNode = cache->getFixedPage();
    SmartPtr<Dom::ScopeNode> pageScope(dynamic_cast<Dom::ScopeNode*>(pageNode.get()));
    if (!pageScope) {
        outputPage(cache);
        return;
    }
    SmartPtr<Dom::INode> cachedJob = cache->getJob();
    SmartPtr<Dom::ScopeNode> jobScope(dynamic_cast<Dom::ScopeNode*>(cachedJob.get()));
    const Settings page{pageScope};
    // The job filed with the page comes first; the subfilter's own job stands in when the cache
    // gives no scope node.
    const Settings job{jobScope ? jobScope : SmartPtr<Dom::ScopeNode>(getJob().get())};
    auto set = [&](const char* name, const std::string& value) {
        pageScope->setProperty(name, PropertyValue(value), false);
    };

    // A copy, so the tests and the name lookup below go on using the size the page came with, even
    // after "PaperSize" is rewritten.
    const std::string paperSize = page["PaperSize"];
    const std::string mediaKey = mapping.getMediaSizeString(getController(), paperSize);
    // A named paper the model does not take prints at its own size, given on this page only:
    // the job's custom size stays the user's.
    int paperWidth = 0, paperHeight = 0;
    if (!contains(paperSize, "Custom") && mediaKey == "Custom" &&
        Schema::getPaperSize(paperSize.c_str(), &paperWidth, &paperHeight)) {
        set("CustomPaperSizeWidth", intToString(paperWidth));
        set("CustomPaperSizeHeight", intToString(paperHeight));
    }
    // A custom size is sorted by the key it maps to: "DL" makes it an envelope, "Custom" leaves it
    // a custom size, and any other key makes it a standard size.
    const bool customEnvelope = contains(paperSize, "Custom") && contains(kEnvelopeKeys, mediaKey);
    const bool customStandard =
        contains(paperSize, "Custom") && !customEnvelope && !contains(mediaKey, "Custom");
    const bool xps = std::string(getJob("morwick.output.jobtype")) == "XPS";
    auto printerName = [&] { return mapping.getMediaSizeName(getController(), paperSize); };
    const std::string paperType = page["PaperType"];
    const std::string model = job["ModelSelection"];

    if (!contains(paperSize, "Envelope") && !customEnvelope) {
        // Neither size nor type speaks of an envelope, and no custom size stands for a standard
        // one, so there is nothing to adjust.
        if (!contains(paperType, "Envelope") && !customStandard) { // R0
            outputPage(cache);
            return;
        }
        // The application's own paper is preferred when the job names one that is no envelope;
        // "JPOST" keys are left to the next rule.
        if (job.has("AppPaperType") && !contains(job["AppPaperType"], "Envelope") &&
            !contains(mediaKey, "JPOST")) {
            set("PaperType", job["AppPaperType"]); // R1
            set("PaperSource", job["AppPaperSource"]);
            outputPage(cache);
            return;
        }
        if (contains(mediaKey, "JPOST")) { // R2
            if (xps)
                set("PaperSize", printerName());
            const bool thick2 = model == "Mervale" || job["EX-VQAge"] != "Cv3" ||
                                job["EX-TOLVAge"] == "CvX" || job["GalwynModel"] == "True" ||
                                isOneOf(model, {"Lomaris", "Corlis", "Brevan"});
            const bool thick3 = isOneOf(job["EX-KELVARNAge"], {"CvX", "CvX2"}) ||
                                isOneOf(job["EX-ISTRELAge"], {"CvX", "CvX2"}) || model == "Hollet";
            // Where both hold, "Thick2" wins; where neither holds, the page falls through to R3.
            if (thick2 || thick3) {
                set("PaperType", thick2 ? "Thick2" : "Thick3");
                set("PaperSource", "Bypass");
                outputPage(cache);
                return;
            }
        }
        // A "Custom" key on a job with "CvNModel" set to "True" keeps the page's type and source;
        // otherwise the page gets plain paper from the automatic source.
        if (!(job["CvNModel"] == "True" && contains(mediaKey, "Custom"))) { // R3
            if (xps)
                set("PaperSize", printerName());
            set("PaperType", "Plain");
            set("PaperSource", "Auto");
        }
        outputPage(cache);
        return;
    }

    // An envelope that maps to a custom key keeps its type and source; only the custom measures
    // set above may have been added.
    if (contains(mediaKey, "Custom") && !customEnvelope) { // E0
        outputPage(cache);
        return;
    }
    // An envelope type with a source other than "Auto" is taken as already settled, so even an XPS
    // page keeps its size name.
    if (contains(paperType, "Envelope") && page["PaperSource"] != "Auto") { // E0b
        outputPage(cache);
        return;
    }
    if (xps) // E1
        set("PaperSize", printerName());
    if (!contains(paperType, "Envelope")) { // E2
        // A user type counts by its base: for "UserType1" the page's "UserType1_BasePaperType" is
        // read, and an envelope base lets the user type stand.
        const std::string base = contains(paperType, "UserType") ? page[paperType + "_BasePaperType"] : "";
        if (!contains(base, "Envelope"))
            set("PaperType", isOneOf(model, {"Dunmere", "Ferrow"}) ? "Envelope1" : "Envelope");
    }
    // The source is written even when E2 left the type alone: an envelope type with the source
    // "Auto" passes E0b and has its source replaced here.
    const bool bypass = isOneOf(model, {"Dunmere", "Ferrow", "Corlis"}) ||
                        isOneOf(job["EX-ISTRELModel"], {"HIGH", "LOW"}) ||
                        isOneOf(job["MervaleModel"], {"HIGH", "LOW", "LOWLOW"}); // E3
    set("PaperSource", bypass ? "Bypass" : job["AppPaperSource"]);
    outputPage(cache);
}
