// "watermark", the text watermark subfilter of the pre-split stage. A job with "Watermark"
// "Watermark" (and a transparency below 100) gets a text stamped on its pages: placed by
// alignment and margins, turned, under or over the content, on every page or the first of
// each document only. The settings are read from the job, each document and each page, and
// masked there so that no later stage sees them. The text's outline comes from the watermark
// assistant, once per distinct request; the outline is filled, stroked or screened for the
// output language. Whether a job is stamped is decided once, at its start, and holds for every
// document of it.
#pragma once
#include "core/Colour.h"
#include "core/SmartPtr.h"
#include "core/WatermarkOutlineRequest.h"
#include "dom/PathElement.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"
#include "resources/RawImage.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

class SubfilterWatermark : public Qvist::SubfilterCore {
public:
    explicit SubfilterWatermark(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterWatermark() override;

    void startJob() override;
    void startDocument() override;
    void startPage() override;
    void endPage() override;
    // For "WatermarkOccurance" "None" on an imposed job: "watermark" after booklet imposition,
    // so that it stamps the imposed sheets; with custom margins "pagescale" after it.
    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // The size of the request record the assistant reads.
    static constexpr size_t kRequestSize = Qvist::WatermarkOutlineRequest::kSize;
    // The largest outline read back.
    static constexpr size_t kOutlineLimit = size_t(16) << 20;
    // The request record of the settings as they stand (little-endian, zero-filled).
    std::string encodeRequest() const;
    // The outline held by a result file: a 4-byte little-endian length, then that many bytes.
    // False, `outline` emptied, when the length is 0 or does not fit the file or the limit.
    static bool readOutlineResult(const std::string& file, std::string& outline);

private:
    using Scope = Qvist::SmartPtr<Qvist::Dom::ScopeNode>;

    bool isActive();
    void readSettings(const Scope& scope);
    void maskSettings(const Scope& scope);
    using AlignmentLetters = std::initializer_list<std::pair<char, int32_t>>;
    static void readAlignment(const Scope& scope, const char* name, const AlignmentLetters& letters,
                              int32_t& alignment, bool& given, float& anchor, float& kept);
    void readAlignments(const Scope& scope);
    void placeAnchor(float left, float right, float top, float bottom);
    void readLook(const Scope& scope);
    void stamp(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);

    // The outline exchange: one request per distinct record; failures are not kept.
    void prepareOutline();
    int requestOutline(std::string& outline);
    std::string cachedOutline() const;

    // The watermark Path for the outline, dressed for the output language.
    Qvist::SmartPtr<Qvist::Dom::PathElement> buildWatermarkPath(const std::string& outline);
    void fillScreenForPostScript(Qvist::Dom::PathElement& path, float factor);
    void fillScreenForPclXl(Qvist::Dom::PathElement& path, float factor);
    static Qvist::SmartPtr<Qvist::RawImage> screenImage(const std::string& name, int components,
                                                        Qvist::ColourMode mode);

    bool active = false;   // the job is stamped
    bool decided_ = false; // whether it is has been decided for the current job
    bool firstPageOnly = false;
    bool firstPagePending = false;
    bool blankPage = false;
    bool stampPending = false;
    int32_t resolutionX = 0, resolutionY = 0;
    std::string text;
    std::string face;
    std::string style = "FontStyle_Regular";
    int32_t horizontalAlignment = -1; // 0 left, 6 centre, 2 right
    int32_t verticalAlignment = -1;   // 0 top, 24 middle, 8 bottom
    int32_t pointSize = 0;
    int32_t angle = 0; // the negated remainder of the requested angle
    bool italic = false, bold = false;
    float x = 0, y = 0;
    std::map<std::string, std::string> outlineCache; // by request record
    int resultCode = 0;
    int32_t transparency = 0;
    float opacityFactor = 0;
    Qvist::Colour colour{128, 128, 128, 0};
    bool underlay = false;
    bool outline = false;
    bool fill = true;
    bool passThrough = false;
    float pageWidth = 0, pageHeight = 0;
    bool widthGiven = false, heightGiven = false;

    // What carries a setting from one scope to the next.
    struct Remembered {
        float x = 0, y = 0;
        int32_t pointSize = 72;
        int32_t transparency = 0;
        std::string text;
        std::string style = "FontStyle_Regular";
        std::string face = "Arial";
        int32_t angle = 0;
        bool fill = true, underlay = false, outline = false, firstPageOnly = false;
    } remembered;
};
