// "hspenhanced", the enhanced security pattern subfilter of the pre-split stage. A job with
// "HspOn" "On" and "HspSelectedPattern" "HSPENHANCED" gets on every page one page-sized pattern
// image that the outside generator of the driver folder makes from the job's tracking data (the
// device's serial number, the job name and a tracking text), over or under the page's content;
// the generator runs at the job's first page and whenever the page size changes. Its data file
// belongs to the job alone: a fresh name in the user's folder, deleted before each run and at
// the job's end, so a job never prints another job's pattern.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ImageBrush.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"
#include "resources/RawImage.h"

#include <cstdint>
#include <string>

class SubfilterHSPEnhanced : public Qvist::SubfilterCore {
public:
    explicit SubfilterHSPEnhanced(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterHSPEnhanced() override;

    void startJob() override;
    void endJob() override;
    // "hspenhanced" 50 after "hsp".
    void configureSorter(Qvist::SmartPtr<Qvist::Controller> controller,
                         Qvist::SubfilterSorter* sorter) override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // Runs the generator for the current page size when its libraries are there; it may take
    // kGeneratorWaitMs (before scaling for tests) and is then ended.
    void runEnhancedPatternGenerator();
    static constexpr uint32_t kGeneratorWaitMs = 60000;
    int enhancedModelClass() const;
    // The brush of the current data file; null when there is none or it does not read.
    Qvist::SmartPtr<Qvist::Dom::ImageBrush> loadEnhancedPatternBrush() const;
    // The pattern image of a data file, its header checked before anything is allocated: the
    // pixel data's offset inside the file, a width and a height within the largest of `maxWidth`
    // and `maxHeight` and the decoders' pixel limit, and at least a whole raster of data; bytes
    // the file does not hold are paper. Null when the file is refused.
    static Qvist::SmartPtr<Qvist::RawImage> patternImageOf(const std::string& file, bool bitonal,
                                                           uint32_t maxWidth, uint32_t maxHeight);
    const std::wstring& dataFile() const { return dataFilePath; }

    static constexpr uint32_t kDataMagic = 0x574C541B;

private:
    void clearJobState();
    void removeDataFile() const;
    std::wstring driverFile(const std::wstring& name) const;
    bool bitonal() const;
    // The page width and height at 600 dots per inch, as the generator is told them.
    uint32_t at600(int value) const;

    std::string serialNumber, jobName, trackingData;
    std::wstring dataFilePath;
    int lastPageWidth = 0, lastPageHeight = 0;
    int modelClass = 0;
    bool modelClassKnown = false;
    bool serialNumberRead = false;
    int thickDensity = 0;
};
