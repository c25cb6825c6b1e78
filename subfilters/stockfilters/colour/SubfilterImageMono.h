// "image.mono", the image subfilter of the per-page stage, on in every job: in a black-and-white
// job the images of image brushes become grey images and their colour masks grey levels; in a
// colour job indexed images whose palette holds only greys become grey-palette images. Each
// converted image is kept by resource id for the later pages of the document that ask for it,
// until "morwick.discardcontrol.pagesbeforediscard" pages have passed without a request.
#pragma once
#include "core/SmartPtr.h"
#include "dom/ImageBrush.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"
#include "resources/Image.h"
#include "resources/RawImage.h"
#include "services/GrayFunc.h"

#include <map>
#include <string>

class SubfilterImageMono : public Qvist::SubfilterCore {
public:
    explicit SubfilterImageMono(Qvist::SmartPtr<Qvist::Controller> controller);

    void startJob() override;
    // Drops the converted images no page asked for during the last pagesBeforeDiscard pages.
    void startPage() override;
    void endPage() override;
    // Drops every converted image.
    void endDocument() override;
    // A brush whose image cannot be read or decoded (any error of the page model or the
    // decoders) is left as it was, and the page goes on.
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> page) override;

protected:
    // The grey form of an image that is not kept yet: the new image, or the image itself when it
    // cannot be converted. A seam for tests that count conversions.
    virtual Qvist::SmartPtr<Qvist::Image> makeGrayImage(Qvist::SmartPtr<Qvist::Image> image);

private:
    void convertBrush(Qvist::Dom::ImageBrush& brush);
    // The image to use: the image itself when it is grey already (nothing is recorded), the kept
    // one, or a new one kept under the image's id; null when there is none.
    Qvist::SmartPtr<Qvist::Image> convertImageToGray(Qvist::SmartPtr<Qvist::Image> image);
    // Black-and-white jobs: a copy of the indexed raster with the grey of each palette entry.
    Qvist::SmartPtr<Qvist::Image> convertPaletteToGray(Qvist::RawImage& raw, const std::string& name) const;
    // Colour jobs: a copy with a grey palette when every entry is grey; null otherwise.
    Qvist::SmartPtr<Qvist::Image> convertGrayPalette(Qvist::Image& image, const std::string& name) const;
    // A grey raster (with alpha when the raw one has it) of the raw one's pixels, 8 bits a sample.
    Qvist::SmartPtr<Qvist::Image> convertPixelsToGray(Qvist::RawImage& raw, const std::string& name) const;
    // The job prints through the XPS writer.
    bool xpsJob() const;

    bool monoMode = false;
    Qvist::Services::GrayFunc grayFunc;
    int pageCount = 0;
    int pagesBeforeDiscard = 0;
    std::map<std::string, Qvist::SmartPtr<Qvist::Image>> grayImages;
    std::map<std::string, int> imageLastPage;
};
