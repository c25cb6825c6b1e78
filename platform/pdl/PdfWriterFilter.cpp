/*
 * Writes a job as one PDF between a PJL header and footer. Each FixedPage sizes the cairo surface
 * and starts the drawer, which receives the page's other nodes until the page ends. Cairo hands
 * its bytes to writeBytes, which gathers them in pending_, and passOn sends them to the output. A
 * short write is noted in shortWrite_ and becomes an exception when the surface is closed at the
 * job's end.
 */
#include "PdfWriterFilter.h"

#include "core/Exception.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "pipeline/Controller.h"
#include "properties/PropertyValue.h"
#include "services/logger/Logger.h"

#include <cairo-pdf.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

namespace QvPdl {

using namespace Qvist;

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kDefaultResolution = 600;
constexpr int kDrvType = 4;

// The platform clock's time in the form cairo writes into the document's dates.
std::string creationDate() {
    // GetSystemTime gives UTC, which the closing Z states.
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02uZ", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The paper a page asks for, as the page's label: "PaperSource=Drawer2; PaperType=Colour;" with
// each of these settings the page has (its own entry first, a masked one counting as none). The
// closing ";" keeps the label from ending in digits, which the PDF would store as a page number.
std::string paperLabel(const Dom::FixedPage& page) {
    std::string label;
    for (const char* name : {"PaperSource", "PaperSize", "PaperType", "PageForceFrontSide", "PageDuplex"}) {
        const Property setting = page.getPropertyBlock(name);
        if (setting.propertyType() != PropertyValue::Empty)
            label += (label.empty() ? "" : " ") + std::string(name) + "=" +
                     static_cast<std::string>(setting) + ";";
    }
    return label;
}

} // namespace

PdfWriterFilter::PdfWriterFilter(SmartPtr<Controller> controller, SmartPtr<OutputStream> out,
                                 File pjlTemplate)
    : WriterFilter("pdfwriter", WRITER, controller, std::move(out)), template_(std::move(pjlTemplate)),
      fonts_([this](const std::string& line) {
          getController()->log().print(Services::Logger::kInfo, "pdfwriter: " + line);
      }),
      drawer_(font_, images_, fonts_, [this](const std::string& kind) {
          getController()->log().print(Services::Logger::kWarning,
                                       "pdfwriter: \"" + kind + "\" is not drawn on this job's pages");
      }) {
    setEnabled(true);
}

PdfWriterFilter::~PdfWriterFilter() {
    // Only a job that did not reach closeSurface leaves these set. Destroying the surface finishes
    // the document and calls writeBytes, so the last bytes are passed on after it.
    if (cr_)
        cairo_destroy(cr_);
    if (surface_)
        cairo_surface_destroy(surface_);
    passOn(); // what finishing the surface wrote
}

// The digits of the job's "Resolution" ("600", "_1200dpi"), 600 when it has none.
double PdfWriterFilter::resolution() const {
    SmartPtr<Dom::JobNode> job = getJob();
    if (!job || !job->hasProperty("Resolution", true))
        return kDefaultResolution;
    std::string digits;
    // Six digits at most keep std::stoi within the range of int. A value without digits, or of 0,
    // falls back to the default.
    for (char c : static_cast<std::string>(job->getProperty("Resolution")))
        if (c >= '0' && c <= '9' && digits.size() < 6)
            digits += c;
    const int value = digits.empty() ? 0 : std::stoi(digits);
    return value > 0 ? value : kDefaultResolution;
}

void PdfWriterFilter::startJob() {
    pjl_ = new PJLWriter;
    pjl_->setDrvType(kDrvType);
    pjl_->setXML(template_);
    headerWritten_ = false;
    pages_ = 0;
}

void PdfWriterFilter::startPage() {
    // The header goes out at the first page, so that the job options find a current page.
    if (pjl_ && !headerWritten_) {
        pjl_->writeHeader(getOutputStream());
        pjl_->writePJLData(getOutputStream(), getController(), this);
        headerWritten_ = true;
    }
}

// The surface is made at the first page, since cairo needs a size to create it. Later pages only
// change the size, which has to happen before anything is drawn on them.
void PdfWriterFilter::startSurface(double width, double height) {
    if (!surface_) {
        // The surface keeps this filter's address for writeBytes, so it must be gone before the
        // filter is.
        surface_ = cairo_pdf_surface_create_for_stream(&PdfWriterFilter::writeBytes, this, width, height);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, creationDate().c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "pdfwriter");
        cr_ = cairo_create(surface_);
    } else {
        cairo_pdf_surface_set_size(surface_, width, height);
    }
}

void PdfWriterFilter::startNode(SmartPtr<Dom::INode> node) {
    if (auto* page = dynamic_cast<Dom::FixedPage*>(node.get())) {
        // Pages are measured in device pixels and PDF in points: at 600 dpi the scale is 72 / 600
        // = 0.12, and a page of 4961 by 7016 pixels becomes 595.32 by 841.92 points.
        const double scale = kPointsPerInch / resolution();
        // Comes first, because it creates the surface and context used below and the label applies
        // to the surface's current page.
        startSurface(page->getWidth() * scale, page->getHeight() * scale);
        if (const std::string label = paperLabel(*page); !label.empty())
            cairo_pdf_surface_set_page_label(surface_, label.c_str());
        fonts_.startPage(*page);
        drawer_.startPage(cr_, scale);
        return;
    }
    drawer_.startNode(node);
}

void PdfWriterFilter::endNode(SmartPtr<Dom::INode> node) {
    if (dynamic_cast<Dom::FixedPage*>(node.get())) {
        cairo_show_page(cr_);
        ++pages_;
        return;
    }
    drawer_.endNode(node);
}

void PdfWriterFilter::endPage() {
    // Sends what cairo has delivered so far even when it is less than a block. A failure here is
    // kept in shortWrite_ for closeSurface.
    passOn();
    getOutputStream()->flush();
}

void PdfWriterFilter::closeSurface() {
    if (!surface_)
        return;
    cairo_destroy(cr_);
    cr_ = nullptr;
    // Finishing makes cairo write the rest of the document, and what does not fill a block is
    // still pending, hence the passOn. The status is read before the surface goes, and both
    // pointers are null before anything is thrown, so the destructor does not release them again.
    cairo_surface_finish(surface_);
    passOn();
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    // Tested first, because a refused write also puts the surface into an error state and the
    // short write is the cause.
    if (shortWrite_)
        throw Exception("pdfwriter", "the output stream took only part of the job");
    if (status != CAIRO_STATUS_SUCCESS)
        throw Exception("pdfwriter",
                        std::string("the document could not be written: ") + cairo_status_to_string(status));
}

void PdfWriterFilter::endJob() {
    // The document is finished (its fonts embedded) before the job's images and fonts go.
    struct Release {
        // A destructor does the clearing, so it also happens when closeSurface throws.
        PdfWriterFilter& w;
        ~Release() {
            w.images_.clear();
            w.fonts_.clear();
        }
    } release{*this};
    fonts_.report();
    closeSurface();
    // The page count is set before the footer is written, so that it is already there by then.
    if (SmartPtr<Dom::JobNode> job = getJob())
        job->setProperty("JobEndPjlPageCount", PropertyValue(std::to_string(pages_)), false);
    if (pjl_)
        pjl_->writeFooterAndJobEndPJL(getOutputStream(), this);
    getOutputStream()->flush();
    pjl_ = nullptr;
}

cairo_status_t PdfWriterFilter::writeBytes(void* self, const unsigned char* data, unsigned int length) {
    auto& filter = *static_cast<PdfWriterFilter*>(self);
    if (filter.shortWrite_)
        return CAIRO_STATUS_WRITE_ERROR;
    // The bytes are copied because cairo's buffer is only good during the call. They go out in
    // blocks of at least kBlockSize instead of in cairo's many small pieces.
    filter.pending_.append(reinterpret_cast<const char*>(data), length);
    if (filter.pending_.size() >= kBlockSize && !filter.passOn())
        return CAIRO_STATUS_WRITE_ERROR;
    return CAIRO_STATUS_SUCCESS;
}

bool PdfWriterFilter::passOn() {
    if (pending_.empty())
        return !shortWrite_;
    const bool whole = write(pending_.data(), pending_.size()) == pending_.size();
    // The buffer is emptied even after a short write: the bytes are not offered again, and the
    // flag makes writeBytes refuse whatever follows.
    pending_.clear();
    if (!whole)
        shortWrite_ = true;
    return whole;
}

} // namespace QvPdl
