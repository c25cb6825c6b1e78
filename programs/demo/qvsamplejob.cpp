// Build-time tool: writes the parts of the demo's sample print job, an XPS-like package of one
// document of four pages (or PAGES pages), into a folder (the build zips it). With --corner-mark
// every page also has the mark of the layout tests' sample pages: a black triangle in its top
// left corner, from a quarter inch to 1.25 inches in, which shows where a page's corner went.
// With --marking every page also shows a colour photo (a PNG part) in its framed box, and its
// text is in the package's own font: DejaVu Sans embedded obfuscated under a GUID name. With
// --letterhead the package is instead one letterhead page: a colour logo (a PNG part) and a line
// of text in that font, at the foot of the page.
//   qvsamplejob FOLDER [PAGES] [--corner-mark | --marking | --letterhead]
#include "core/BackingStore.h"
#include "resources/FontResource.h"
#include "resources/PngImage.h"
#include "resources/RawImage.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 4, kMostPages = 10000;

enum class Extra { None, CornerMark, Marking, Letterhead };

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kEmbeddedFont = "/Resources/Fonts/5F1C9A3E-2B7D-4E60-8A14-C3D2E1F0A9B8.odttf";
const char* kFontUri = "/Resources/sans.ttf";

bool write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string glyphs(int size, int x, int y, const std::string& text) {
    return "<Glyphs Fill=\"#FF202020\" FontUri=\"" + std::string(kFontUri) + "\" FontRenderingEmSize=\"" +
           std::to_string(size) + "\" OriginX=\"" + std::to_string(x) + "\" OriginY=\"" + std::to_string(y) +
           "\" UnicodeString=\"" + text + "\"/>";
}

const std::string kGradient =
    "<LinearGradientBrush MappingMode=\"Absolute\" StartPoint=\"0,0\" EndPoint=\"720,0\">"
    "<LinearGradientBrush.GradientStops><GradientStop Color=\"#FF3060C0\" Offset=\"0\"/>"
    "<GradientStop Color=\"#FFFFFFFF\" Offset=\"1\"/></LinearGradientBrush.GradientStops>"
    "</LinearGradientBrush>";

const char* const kCornerMark = "<Path Data=\"M 24,24 L 120,24 24,120 Z\" Fill=\"#FF000000\"/>";

// The photo in the framed box of a marking page.
const char* const kPhoto =
    "<Path Data=\"M 72,324 L 384,324 384,516 72,516 Z\"><Path.Fill><ImageBrush "
    "ImageSource=\"/Resources/photo.png\" Viewbox=\"0,0,240,160\" ViewboxUnits=\"Absolute\" "
    "Viewport=\"72,324,312,192\" ViewportUnits=\"Absolute\"/></Path.Fill></Path>";

// A letter-size page (in 1/96 inch): a heading on a gradient band inside a moved canvas, two
// lines of text under a rule, a framed box, and the page number at the foot.
std::string page(int number, Extra extra) {
    const bool cornerMark = extra == Extra::CornerMark;
    return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\" "
           "xml:lang=\"en-US\">"
           "<Canvas RenderTransform=\"1,0,0,1,48,48\">"
           "<Path Data=\"M 0,0 L 720,0 720,96 0,96 Z\"><Path.Fill>" +
           // The marking job's band is one colour, which black-and-white printing turns grey.
           (extra == Extra::Marking ? std::string("<SolidColorBrush Color=\"#FF3060C0\"/>") : kGradient) +
           "</Path.Fill></Path>" + glyphs(32, 24, 60, "Demo report, part " + std::to_string(number)) +
           "</Canvas>"
           "<Path Data=\"M 48,180 L 768,180\" Stroke=\"#FF808080\" StrokeThickness=\"2\"/>" +
           glyphs(14, 48, 220, "A page of the sample job, read by the rendering stand-in.") +
           glyphs(14, 48, 244, "Its nodes go through the page pipeline to the spooler.") +
           "<Path Data=\"M 48,300 L 408,300 408,540 48,540 Z\" Stroke=\"#FF3060C0\" StrokeThickness=\"4\">"
           "<Path.Fill><SolidColorBrush Color=\"#FFE8F0FF\"/></Path.Fill></Path>" +
           (extra == Extra::Marking ? kPhoto : "") + glyphs(12, 384, 1008, "Page " + std::to_string(number)) +
           (cornerMark ? kCornerMark : "") + "</FixedPage>";
}

// The letterhead: a logo at the foot's right and the company's line at its left.
std::string letterheadPage() {
    return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\" "
           "xml:lang=\"en-US\">"
           "<Path Data=\"M 576,900 L 768,900 768,1028 576,1028 Z\"><Path.Fill><ImageBrush "
           "ImageSource=\"/Resources/logo.png\" Viewbox=\"0,0,120,80\" ViewboxUnits=\"Absolute\" "
           "Viewport=\"576,900,192,128\" ViewportUnits=\"Absolute\"/></Path.Fill></Path>" +
           glyphs(16, 48, 1040, "Orvelle Demo Company letterhead - 1 Sample Street") + "</FixedPage>";
}

// An RGB picture as a PNG part: the colour of each pixel from `colour(x, y)`.
template <class Colour> std::string png(int width, int height, Colour colour) {
    Qvist::SmartPtr<Qvist::RawImage> raw(new Qvist::RawImage("picture.rim", size_t(0)));
    raw->setWidth(width);
    raw->setHeight(height);
    raw->setComponents(3);
    raw->setBPC(8);
    raw->setColourMode(Qvist::RGB);
    raw->writeHeader();
    std::vector<unsigned char> rows;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            rows.insert(rows.end(), c.begin(), c.end());
        }
    raw->writeImageData(rows.data(), rows.size());
    Qvist::SmartPtr<Qvist::Image> file = Qvist::PngImage::compress(raw, 96.0f);
    if (!file)
        return {};
    Qvist::SmartPtr<Qvist::BackingStore> data = file->getData();
    std::string bytes(data->size(), '\0');
    data->seekStart(0);
    data->read(bytes.data(), bytes.size());
    return bytes;
}

// A colour photo: sky over a meadow with a red sun.
std::string photo() {
    return png(240, 160, [](int x, int y) {
        const double sun = std::hypot(x - 170.0, y - 45.0);
        if (sun < 22)
            return std::array<unsigned char, 3>{230, 40, 30};
        if (y < 100)
            return std::array<unsigned char, 3>{static_cast<unsigned char>(60 + y),
                                                static_cast<unsigned char>(120 + y), 235};
        return std::array<unsigned char, 3>{static_cast<unsigned char>(40 + x / 8), 170,
                                            static_cast<unsigned char>(50)};
    });
}

// The logo: a blue square with an orange diamond.
std::string logo() {
    return png(120, 80, [](int x, int y) {
        if (std::abs(x - 60) + std::abs(y - 40) < 30)
            return std::array<unsigned char, 3>{240, 140, 20};
        return std::array<unsigned char, 3>{30, 60, 170};
    });
}

// DejaVu Sans scrambled with the key of its GUID name, as packages embed fonts.
std::string embeddedFont() {
    std::ifstream in(kFontFile, std::ios::binary);
    std::string font{std::istreambuf_iterator<char>(in), {}};
    if (font.size() < 32 ||
        !Qvist::FontResource::unobfuscateData(reinterpret_cast<unsigned char*>(font.data()), kEmbeddedFont))
        return {};
    return font;
}

} // namespace

int main(int argc, char** argv) {
    int pages = kPages;
    Extra extra = Extra::None;
    if (argc >= 3 && std::string(argv[argc - 1]).starts_with("--")) {
        const std::string option = argv[argc - 1];
        extra = option == "--corner-mark"  ? Extra::CornerMark
                : option == "--marking"    ? Extra::Marking
                : option == "--letterhead" ? Extra::Letterhead
                                           : Extra::None;
        if (extra == Extra::None) {
            std::fprintf(stderr, "qvsamplejob: no option %s\n", option.c_str());
            return 2;
        }
        --argc;
    }
    if (extra == Extra::Letterhead)
        pages = 1;
    if (argc == 3)
        pages = std::atoi(argv[2]);
    if (argc < 2 || argc > 3 || pages < 1 || pages > kMostPages) {
        std::fprintf(stderr,
                     "usage: qvsamplejob FOLDER [PAGES] [--corner-mark | --marking | --letterhead]\n");
        return 2;
    }
    const std::filesystem::path parts = argv[1];
    bool made = true;
    if (extra == Extra::Marking || extra == Extra::Letterhead) {
        kFontUri = kEmbeddedFont;
        const std::string font = embeddedFont(), picture = extra == Extra::Marking ? photo() : logo();
        made = !font.empty() && !picture.empty() && write(parts / ("." + std::string(kEmbeddedFont)), font) &&
               write(parts / "Resources" / (extra == Extra::Marking ? "photo.png" : "logo.png"), picture);
        if (!made) {
            std::fprintf(stderr, "qvsamplejob: cannot make the photo or the font (%s)\n", kFontFile);
            return 1;
        }
    }
    const std::filesystem::path folder = argv[1];
    bool ok = write(folder / "_rels" / ".rels",
                    "<Relationships><Relationship "
                    "Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
                    "Target=\"/FixedDocSeq.fdseq\" Id=\"R0\"/></Relationships>") &&
              write(folder / "FixedDocSeq.fdseq",
                    "<FixedDocumentSequence><DocumentReference Source=\"Documents/1/FixedDoc.fdoc\"/>"
                    "</FixedDocumentSequence>");
    std::string document = "<FixedDocument>";
    for (int n = 1; n <= pages; ++n) {
        document += "<PageContent Source=\"Pages/" + std::to_string(n) + ".fpage\"/>";
        ok = ok && write(folder / "Documents" / "1" / "Pages" / (std::to_string(n) + ".fpage"),
                         extra == Extra::Letterhead ? letterheadPage() : page(n, extra));
    }
    ok = ok && write(folder / "Documents" / "1" / "FixedDoc.fdoc", document + "</FixedDocument>");
    if (!ok) {
        std::fprintf(stderr, "qvsamplejob: cannot write the parts into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
