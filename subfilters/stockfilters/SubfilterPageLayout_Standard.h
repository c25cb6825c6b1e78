// "pagelayout.standard", the standard layout of the pre-split stage: it turns the pages of a job
// into the sheets the user asked for, with front and back covers, insert sheets, interleave
// sheets and letterhead printing. It holds each page until it knows what shares its sheet (at
// most a front and a back page), pairs pages front and back in duplex jobs, completes a sheet
// without a back page with a blank back or a one-sided mark, and writes on every page it emits
// the paper it is printed on ("PaperSource", "PaperSize", "PaperType", "Orientation",
// "PageForceFrontSide", "PageDuplex", custom sizes) for the later subfilters and the writer.
// Booklet jobs and jobs that ask for none of its features pass through untouched.
//
// The hooks and the pairing are in SubfilterPageLayout_Standard.cpp, the first-page set-up and the
// cover and interleave readers in SubfilterPageLayout_StandardSetUp.cpp, the insert sheets in
// SubfilterPageLayout_StandardInserts.cpp, the sheets it emits in
// SubfilterPageLayout_StandardSheets.cpp.
#pragma once
#include "CoverSettings.h"
#include "CustomFormsOfJob.h"
#include "InsertEntry.h"
#include "PageRecord.h"

#include "core/SmartPtr.h"
#include "dom/FixedPage.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"
#include "properties/Property.h"

#include <cstdint>
#include <string>
#include <vector>

class SubfilterPageLayout_Standard : public Qvist::SubfilterCore {
public:
    explicit SubfilterPageLayout_Standard(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPageLayout_Standard() override;

    // On when the job asks for a cover, an insert, interleave sheets or letterhead printing.
    void startJob() override;
    // Holds the page; the first page of the job also reads what the job asks for.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;
    // Pairs the held page into the sheet being collected, emitting the sheets it completes.
    void endPage() override;
    // Emits what is held, with the back cover; a document that emits nothing here still passes
    // its end on.
    void endDocument() override;
    // Forgets the pages held and the first-page set-up.
    virtual void resetLayoutState();

private:
    // Pairing (SubfilterPageLayout_Standard.cpp).
    void processSheetPage(const PageRecord& record);
    void emitBackCover(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& lastPage);
    void takeBackCoverSettings();
    void finalFlush();

    // First-page set-up and readers (SubfilterPageLayout_StandardSetUp.cpp).
    void setUpFirstPage(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    bool isLetterHeadActive(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page) const;
    CoverSettings readFrontCover(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    CoverSettings readBackCover(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page);
    CoverSettings resolveBackCover();
    void readInterleave();
    // The paper set up for a drawer in the job settings ("Manual" is looked up as "Bypass");
    // false, size and type unchanged, when the job does not describe it.
    bool lookUpDrawer(const std::string& source, std::string& size, std::string& type) const;
    // Hides a consumed setting from every later look-up of the job.
    void mask(const std::string& name) const;
    Qvist::Property documentSetting(const std::string& name) const;
    bool documentHas(const std::string& name) const;

    // Insert pages (SubfilterPageLayout_StandardInserts.cpp).
    void parseInsertOptions(const std::string& text);
    // `position`: the option's place among the options, from 1.
    void parseInsertOption(const std::string& option, int position);
    void addInsertEntry(int32_t page, bool newSheet, const std::string& source, int32_t style,
                        const std::string& size, const std::string& type);
    void applyInsertAtPage(const PageRecord& record);

    // Sheets (SubfilterPageLayout_StandardSheets.cpp).
    void flushPending(bool interleaveFlag);
    void emitSheet(const std::string& source, const std::string& size, const std::string& type,
                   const std::string& orientation, bool interleaveFlag);
    void outputSheet(PageRecord front, PageRecord back, const std::string& source, const std::string& size,
                     const std::string& type, const std::string& orientation, bool interleaveFlag);
    // A blank page of the given size and paper: the back of a sheet of that size.
    void outputBlankSheet(const std::string& source, const std::string& type, const std::string& size,
                          float width, float height);
    static void applyOverrides(PageRecord& record, const std::string& source, const std::string& size,
                               const std::string& type, const std::string& orientation);
    void applyInterleaveOverrides(PageRecord& record) const;
    void outputPageRecord(const PageRecord& record);
    void applyCustomPaperSize(const Qvist::SmartPtr<Qvist::Dom::FixedPage>& page, const std::string& source,
                              const Qvist::SmartPtr<Qvist::Dom::ScopeNode>& scope);
    // A new empty page of the latest page's size, for blank sides and generated sheets.
    Qvist::SmartPtr<Qvist::Dom::FixedPage> generatedPage() const;
    Qvist::SmartPtr<Qvist::Dom::FixedPage> generatedPage(float width, float height) const;

    static std::string text(const Qvist::Property& setting);
    static bool is(const Qvist::Property& setting, const char* value);

    CoverSettings frontCover;
    CoverSettings backCover;
    bool firstPageSeen = false;
    bool active = false;
    PageRecord currentPage;
    bool hasInserts = false;
    std::vector<InsertEntry> inserts;
    bool blankPageCheck = true;
    bool interleave = false;
    std::string interleavePaperSource = "None";
    bool interleaveDuplicate = false;
    std::string interleavePaperType = "None";
    std::string interleavePaperSize = "None";
    bool nextOnFront = true;
    int32_t defaultSheetStyle = 2;
    int32_t pageCount = 0;
    float pageWidth = 0;
    float pageHeight = 0;
    float lastShortSide = -1.0f;
    float lastLongSide = -1.0f;
    bool sizeChanged = false;
    std::string pendingSource = "None";
    std::string pendingSize = "None";
    std::string pendingType = "None";
    std::string pendingOrientation = "None";
    int32_t pendingStyle = 2;
    PageRecord pendingFront;
    PageRecord pendingBack;
    bool featuresOn = false;
    bool duplex = false;
    bool oneSidedSheets = false;
    bool oneSidedAllowed = true;
    bool emittingBackCover = false;
    bool forceNextFront = false;
    bool duplicateMade = false;
    // Only while the flush at a document's end runs.
    bool documentEnded = false;

    CustomFormsOfJob customForms_;
};
