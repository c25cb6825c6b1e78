// "overlay.use", a subfilter of the pre-split stage that places stored overlays (job archives
// of one captured page) on the job's pages, under or over their content: one file for every
// page ("OverlayImage" "OverlayImage" or "HSP"), or a file per page number, even or odd page
// chosen by the page rules of "OverlaySourceFileName" ("MultipleOverlayImage"). Files are read
// as the job's user (or, without one, only inside the user's folder); each page gets a copy of
// the overlay's tree, so the overlay read is never changed. Everything the subfilter knows of a
// job is dropped at the next job's start.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One page rule of a multiple-overlay job: the file for the pages of its ranges.
struct OverlayPageRule {
    std::string name;
    // Inclusive ranges of page numbers, low first, in the order the rule text gives them.
    std::vector<std::pair<int32_t, int32_t>> pages;
    bool covers(int32_t page) const;
};

class SubfilterOverlayUse : public Qvist::SubfilterCore {
public:
    explicit SubfilterOverlayUse(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterOverlayUse() override;

    void startJob() override;
    void endJob() override;
    void startDocument() override;
    // "OverlayOccurance" "PerPage": before N-up, so each logical page gets the overlay.
    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // Adds the rules of a rule text: items "name;pages" split at "$"; pages holding "All",
    // else "Even", else "Odd" names the file of those pages, any other text is a list of page
    // numbers and ranges "a-b". What does not parse is passed over.
    void readOverlayRules(const char* text);
    // The file for a page number: the first rule that covers it, else the even or odd file,
    // else the file for all pages; empty for none.
    std::string selectOverlayName(int page) const;
    const std::deque<OverlayPageRule>& pageRules() const { return rules; }

    // The text in the code page, cut at its first NUL; empty when the code page is unknown or
    // the conversion gives nothing.
    static std::string toCodePage(const std::wstring& text, uint32_t codePage);
    // How many overlay files this subfilter has read.
    size_t filesRead() const { return filesRead_; }

private:
    void reset();
    // False when the one overlay file of the job could not be read.
    bool readJobSettings();
    bool sourceNamesOverlay(const std::string& source) const;
    // The overlay's tree; null when the file has no page or cannot be read (`read` false).
    Qvist::SmartPtr<Qvist::Dom::INode> loadOverlay(const std::string& name, bool& read);
    // A file name of the job as UTF-16: through the job's code page when it gave one.
    std::wstring fileNameOf(const std::string& name) const;
    bool canOpen(const std::string& name, bool asUser) const;
    void overlayForPage(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    void place(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page) const;

    bool active = false;
    bool onTop = false;
    bool markFeature = false;
    Qvist::SmartPtr<Qvist::Dom::INode> overlayNode;
    bool applies = false;
    std::map<std::string, Qvist::SmartPtr<Qvist::Dom::INode>> overlayCache;
    bool multiple = false;
    std::string allName, oddName, evenName;
    int32_t pageCount = 0;
    std::deque<OverlayPageRule> rules;
    uint32_t codePage_ = 0; // of the job's file names; 0: UTF-8
    size_t filesRead_ = 0;
};
