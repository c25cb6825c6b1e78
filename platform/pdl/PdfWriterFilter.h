// The PDF writer: per job the PJL header at the first page, then every page drawn from the
// page model into one PDF whose bytes go to the job's stream (each page labelled with the paper
// it asks for: the per-page paper selection of a printer language), then at the job's end the PDF
// finished, the page count set for the job-end lines, and the PJL footer.
#pragma once
#include "EmbeddedFonts.h"
#include "FontFace.h"
#include "ImagePattern.h"
#include "PageDrawer.h"

#include "core/File.h"
#include "pdlsupport/PJLWriter.h"
#include "pdlsupport/WriterFilter.h"

#include <cairo.h>

#include <string>

namespace QvPdl {

class PdfWriterFilter : public Qvist::WriterFilter {
public:
    // `pjlTemplate`: the PJL template the job's header and footer are made from.
    PdfWriterFilter(Qvist::SmartPtr<Qvist::Controller> controller, Qvist::SmartPtr<Qvist::OutputStream> out,
                    Qvist::File pjlTemplate);
    ~PdfWriterFilter() override;

    void startJob() override;
    void endJob() override;
    void startPage() override;
    void endPage() override;
    void startNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;
    void endNode(Qvist::SmartPtr<Qvist::Dom::INode> node) override;

private:
    void startSurface(double width, double height);
    void closeSurface();
    double resolution() const;
    static cairo_status_t writeBytes(void* self, const unsigned char* data, unsigned int length);
    // Hands the bytes cairo wrote since the last time on to the stream in one write; false,
    // with the short write noted, when the stream took only part of them.
    bool passOn();

    // cairo writes a page in many small pieces; they reach the stream in blocks of this size,
    // and at each page's end.
    static constexpr size_t kBlockSize = 64 * 1024;
    std::string pending_;

    Qvist::File template_;
    Qvist::SmartPtr<Qvist::PJLWriter> pjl_;
    FontFace font_;
    ImagePattern images_;
    EmbeddedFonts fonts_;
    PageDrawer drawer_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    bool headerWritten_ = false;
    bool shortWrite_ = false;
    int pages_ = 0;
};

} // namespace QvPdl
