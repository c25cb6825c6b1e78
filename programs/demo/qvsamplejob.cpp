// Build-time tool: writes the parts of the demo's sample print job, an XPS-like package of one
// document of four pages (or PAGES pages), into a folder (the build zips it). With --corner-mark
// every page also has the mark of the layout tests' sample pages: a black triangle in its top
// left corner, from a quarter inch to 1.25 inches in, which shows where a page's corner went.
//   qvsamplejob FOLDER [PAGES] [--corner-mark]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kPages = 4, kMostPages = 10000;

bool write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string glyphs(int size, int x, int y, const std::string& text) {
    return "<Glyphs Fill=\"#FF202020\" FontUri=\"/Resources/sans.ttf\" FontRenderingEmSize=\"" +
           std::to_string(size) + "\" OriginX=\"" + std::to_string(x) + "\" OriginY=\"" + std::to_string(y) +
           "\" UnicodeString=\"" + text + "\"/>";
}

const char* const kCornerMark = "<Path Data=\"M 24,24 L 120,24 24,120 Z\" Fill=\"#FF000000\"/>";

// A letter-size page (in 1/96 inch): a heading on a gradient band inside a moved canvas, two
// lines of text under a rule, a framed box, and the page number at the foot.
std::string page(int number, bool cornerMark) {
    return "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\" "
           "xml:lang=\"en-US\">"
           "<Canvas RenderTransform=\"1,0,0,1,48,48\">"
           "<Path Data=\"M 0,0 L 720,0 720,96 0,96 Z\"><Path.Fill>"
           "<LinearGradientBrush MappingMode=\"Absolute\" StartPoint=\"0,0\" EndPoint=\"720,0\">"
           "<LinearGradientBrush.GradientStops><GradientStop Color=\"#FF3060C0\" Offset=\"0\"/>"
           "<GradientStop Color=\"#FFFFFFFF\" Offset=\"1\"/></LinearGradientBrush.GradientStops>"
           "</LinearGradientBrush></Path.Fill></Path>" +
           glyphs(32, 24, 60, "Demo report, part " + std::to_string(number)) +
           "</Canvas>"
           "<Path Data=\"M 48,180 L 768,180\" Stroke=\"#FF808080\" StrokeThickness=\"2\"/>" +
           glyphs(14, 48, 220, "A page of the sample job, read by the rendering stand-in.") +
           glyphs(14, 48, 244, "Its nodes go through the page pipeline to the spooler.") +
           "<Path Data=\"M 48,300 L 408,300 408,540 48,540 Z\" Stroke=\"#FF3060C0\" StrokeThickness=\"4\">"
           "<Path.Fill><SolidColorBrush Color=\"#FFE8F0FF\"/></Path.Fill></Path>" +
           glyphs(12, 384, 1008, "Page " + std::to_string(number)) + (cornerMark ? kCornerMark : "") +
           "</FixedPage>";
}

} // namespace

int main(int argc, char** argv) {
    int pages = kPages;
    bool cornerMark = false;
    if (argc >= 3 && std::string(argv[argc - 1]) == "--corner-mark") {
        cornerMark = true;
        --argc;
    }
    if (argc == 3)
        pages = std::atoi(argv[2]);
    if (argc < 2 || argc > 3 || pages < 1 || pages > kMostPages) {
        std::fprintf(stderr, "usage: qvsamplejob FOLDER [PAGES] [--corner-mark]\n");
        return 2;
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
                         page(n, cornerMark));
    }
    ok = ok && write(folder / "Documents" / "1" / "FixedDoc.fdoc", document + "</FixedDocument>");
    if (!ok) {
        std::fprintf(stderr, "qvsamplejob: cannot write the parts into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
