#include "pdlsupport/JobSettingQueries.h"

#include "pdlsupport/ShortMarginModels.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace Qvist {
namespace {

constexpr float kMicronsPerInch = 25400.0f;
constexpr int kFallbackDpi = 96;
// A4 at 600 dpi, and in microns: what the size queries leave when they find no size.
constexpr float kPresetWidth = 4960.63f;
constexpr float kPresetHeight = 7015.748f;
constexpr unsigned int kPresetWidthMicrons = 210000;
constexpr unsigned int kPresetHeightMicrons = 297000;

// A length given in 600ths of an inch, in microns.
constexpr float sixHundredths(int n) {
    return static_cast<float>(n * 25400.0 / 600.0);
}
constexpr float kNormalMargin = sixHundredths(100);

struct PaperRow {
    const char* name;
    int width;
    int height;
};

constexpr PaperRow kPapers[] = {
    {"A3Wide", 304800, 457200},
    {"A3", 297000, 420000},
    {"A4", 210000, 297000},
    {"A4R", 297000, 210000},
    {"A5", 148000, 210000},
    {"A6", 105000, 148000},
    {"B4", 257000, 364000},
    {"B5", 182000, 257000},
    {"B5R", 257000, 182000},
    {"EnvelopeCHO3", 120000, 235000},
    {"EnvelopeCHO4", 90000, 205000},
    {"Postcard", 100000, 148000},
    {"PostcardDR", 148000, 200000},
    {"EnvelopeYOU4", 105000, 235000},
    {"Ledger", 279400, 431800},
    {"Legal", 215900, 355600},
    {"Letter", 215900, 279400},
    {"LetterR", 279400, 215900},
    {"EnvelopeMonarch", 98425, 190500},
    {"EnvelopeCom10", 104775, 241300},
    {"Statement", 139700, 215900},
    {"Legal13", 215900, 330200},
    {"Folio", 210000, 330000},
    {"EnvelopeDL", 110000, 220000},
    {"ROC8K", 270000, 390000},
    {"ROC16K", 195000, 270000},
    {"Computer", 257100, 355600},
    {"Square85", 215900, 215900},
    {"A4Tab", 210000, 297000},
    {"LetterTab", 215900, 279400},
    {"SRA3", 320000, 450000},
    {"_320x460mm", 320000, 460000},
    {"_13x19inch", 330200, 482600},
    {"A0", 841000, 1189000},
    {"A1", 594000, 841000},
    {"A2", 420000, 594000},
    {"EnvelopeC5", 162000, 229000},
    {"EnvelopeCom9", 98425, 225425},
    {"Executive", 184150, 266700},
    {"IndexCard", 76200, 127000},
    {"Legal135", 215900, 342900},
    {"EnvelopeKaku2", 240000, 332000},
};
static_assert(std::size(kPapers) == 42);

// Reads of the node's settings, each one walk up the scope chain read in place; a null node
// holds none.
const PropertyValue* find(const ScopeNodePtr& node, const char* name) {
    return node ? node->findDefined(name) : nullptr;
}
// The setting, or the empty value when no scope holds it.
const PropertyValue& valueOf(const PropertyValue* found) {
    static const PropertyValue none;
    return found ? *found : none;
}
bool present(const ScopeNodePtr& node, const char* name) {
    return find(node, name) != nullptr;
}
const PropertyValue& read(const ScopeNodePtr& node, const char* name) {
    return valueOf(find(node, name));
}
std::string text(const ScopeNodePtr& node, const char* name) {
    return static_cast<std::string>(read(node, name));
}
bool lookUp(const ScopeNodePtr& node, const char* name, PropertyValue& value) {
    const PropertyValue* found = find(node, name);
    if (found)
        value = *found;
    return found != nullptr;
}
// The setting is the text `value` (a value of another kind never is).
bool equals(const ScopeNodePtr& node, const char* name, const char* value) {
    return read(node, name) == PropertyValue(value);
}

// The one resolution the size and margin queries scale by: the value getJobDPI writes last.
int jobResolution(const ScopeNodePtr& node) {
    int r = kFallbackDpi;
    getJobDPI(&r, &r, node);
    return r;
}

float toPixels(float microns, int dpi) {
    return microns / kMicronsPerInch * static_cast<float>(dpi);
}

// The default margins in microns, left and top (right and bottom equal them).
void getPaperMargins(float* left, float* right, float* top, float* bottom, const ScopeNodePtr& node,
                     bool usePaperSize) {
    *left = *top = kNormalMargin;
    const char* setting =
        usePaperSize || text(node, "morwick.output.jobtype") == "XPS" ? "PaperSize" : "OriginalPaperSize";
    const std::string paper = text(node, setting);
    if (paper == "A3Wide") {
        *left = sixHundredths(52);
    } else if (paper == "SRA3" || paper == "_320x460mm") {
        // Only these papers' margins depend on the model.
        const std::string model = text(node, "ModelNumber");
        const bool shortMargins = std::any_of(kShortMarginModels.begin(), kShortMarginModels.end(),
                                              [&model](const char* m) { return model == m; });
        *left = shortMargins ? sixHundredths(131) : sixHundredths(179);
    } else if (paper == "_13x19inch") {
        *left = sixHundredths(252);
        *top = sixHundredths(300);
    }
    *right = *left;
    *bottom = *top;
}

// In device pixels at `dpi`, or in millimetres when `dpi` is 0.
bool scaledMargins(float* left, float* right, float* top, float* bottom, const ScopeNodePtr& node,
                   bool usePaperSize, int dpi) {
    getPaperMargins(left, right, top, bottom, node, usePaperSize);
    for (float* margin : {left, right, top, bottom})
        *margin = dpi ? toPixels(*margin, dpi) : *margin / 1000.0f;
    return true;
}

} // namespace

bool getJobDPI(int* x, int* y, ScopeNodePtr node) {
    if (!x || !y)
        return false;
    // A resolution that is not positive counts as missing.
    const PropertyValue* xValue = find(node, "XResolution");
    const PropertyValue* yValue = xValue ? find(node, "YResolution") : nullptr;
    if (xValue && yValue) {
        const int rx = static_cast<int>(*xValue);
        const int ry = static_cast<int>(*yValue);
        if (rx > 0 && ry > 0) {
            *x = rx;
            *y = ry;
            return true;
        }
    }
    const int fallback = static_cast<int>(read(node, "orvelle.defaultdpi.value"));
    *x = *y = fallback > 0 ? fallback : kFallbackDpi;
    return fallback > 0;
}

int getNumOfCopies(ScopeNodePtr node) {
    const bool check = static_cast<bool>(read(node, "ChkNumberOfCopies"));
    if (present(node, "NumberOfCopies") && !check) {
        const int n = static_cast<int>(read(node, "NumberOfCopies"));
        if (n >= 1)
            return n;
    }
    PropertyValue value;
    if (lookUp(node, "templateNumberOfCopies", value) && static_cast<int>(value) > 0 &&
        equals(node, "templateProfileClicked", "True") && check)
        return static_cast<int>(value);
    if (lookUp(node, "NumberOfCopies", value) && static_cast<int>(value) > 0)
        return static_cast<int>(value);
    return 1;
}

bool getPageMediaSizeWidthAndHeight(float* width, float* height, ScopeNodePtr node) {
    if (!width || !height)
        return false;
    return getPageMediaSizeWidthAndHeight(width, height, node, jobResolution(node));
}

bool getPageMediaSizeWidthAndHeight(float* width, float* height, ScopeNodePtr node, int dpi) {
    if (!width || !height)
        return false;
    *width = kPresetWidth;
    *height = kPresetHeight;
    const PropertyValue* paperValue = find(node, "PaperSize");
    if (!paperValue)
        return false;
    const std::string paper = static_cast<std::string>(*paperValue);
    float w, h;
    if (paper == "Custom") {
        w = static_cast<float>(read(node, "CustomPaperSizeWidth"));
        h = static_cast<float>(read(node, "CustomPaperSizeHeight"));
        if (!(w > 0) || !(h > 0))
            return false;
    } else {
        int tw, th;
        if (!Schema::getPaperSize(paper.c_str(), &tw, &th))
            return false;
        w = static_cast<float>(tw);
        h = static_cast<float>(th);
    }
    *width = toPixels(w, dpi);
    *height = toPixels(h, dpi);
    return true;
}

bool getPageMediaSizeWidthAndHeightInMicrons(unsigned int* width, unsigned int* height, ScopeNodePtr node) {
    if (!width || !height)
        return false;
    *width = kPresetWidthMicrons;
    *height = kPresetHeightMicrons;
    const PropertyValue* paperValue = find(node, "PaperSize");
    if (!paperValue)
        return false;
    const std::string paper = static_cast<std::string>(*paperValue);
    int w, h;
    if (paper == "Custom") {
        // Read signed, so that "-1" is no size rather than 4,294,967,295 µm.
        w = static_cast<int>(read(node, "CustomPaperSizeWidth"));
        h = static_cast<int>(read(node, "CustomPaperSizeHeight"));
        if (w <= 0 || h <= 0)
            return false;
    } else if (!Schema::getPaperSize(paper.c_str(), &w, &h)) {
        return false;
    }
    *width = static_cast<unsigned int>(w);
    *height = static_cast<unsigned int>(h);
    return true;
}

bool Schema::getPaperSize(const char* name, int* width, int* height) {
    if (!name || !width || !height)
        return false;
    for (const PaperRow& row : kPapers) {
        if (std::strcmp(row.name, name) == 0) {
            *width = row.width;
            *height = row.height;
            return true;
        }
    }
    return false;
}

bool getDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node) {
    return scaledMargins(left, right, top, bottom, node, true, jobResolution(node));
}

bool getDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node, int resolution) {
    return scaledMargins(left, right, top, bottom, node, true, resolution);
}

bool getOPSDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node) {
    return scaledMargins(left, right, top, bottom, node, false, jobResolution(node));
}

bool getDefaultMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node) {
    return scaledMargins(left, right, top, bottom, node, false, 0);
}

std::string getOrientation(ScopeNodePtr node) {
    const PropertyValue* orientation = find(node, "Orientation");
    return orientation ? static_cast<std::string>(*orientation) : std::string();
}

std::string getInputProperty(std::string name, ScopeNodePtr node, ScopeNodePtr other) {
    if (node && node->hasProperty(name, false))
        return static_cast<std::string>(node->getProperty(name));
    if (other && node && node->hasProperty(name, true))
        if (ScopeNodePtr above = other->getScopeParent())
            return static_cast<std::string>(above->getProperty(name));
    return std::string();
}

bool isBookletBind(ScopeNodePtr node) {
    return equals(node, "_2SidePrinting", "Booklet");
}

int getPagesPerSheet(ScopeNodePtr node) {
    const PropertyValue* pages = find(node, "Nin1PagesPerSheet");
    return pages ? static_cast<int>(*pages) : 1;
}

bool isCustomMargin(ScopeNodePtr node) {
    const std::string value = text(node, "CustomMargin");
    return value == "CustomMargin" || value == "true";
}

bool getbookletPageOrder(std::string& order, ScopeNodePtr node) {
    if (!present(node, "PageOrder"))
        return false;
    order = text(node, "PageOrder");
    if (order == "LeftToRight")
        order = "L2R";
    else if (order == "RightToLeft")
        order = "R2L";
    return true;
}

Matrix getMirrorTransform(std::string mirror, std::string orientation, float a, float b) {
    const float d = orientation == "Landscape" || orientation == "ReverseLandscape" ? b : a;
    const float flipY[6] = {1, 0, 0, -1, 0, d};
    const float flipX[6] = {-1, 0, 0, 1, d, 0};
    const float* coefficients = mirror == "MirrorImageHeight" ? flipY
                                : mirror == "MirrorImage"     ? flipX
                                                              : nullptr;
    Matrix m;
    if (coefficients)
        for (size_t k = 0; k < 6; ++k)
            m[k] = coefficients[k];
    return m;
}

bool IsCreatingOverlay(ScopeNodePtr node, std::string& fileName) {
    if (!equals(node, "PrintJob", "Overlay"))
        return false;
    PropertyValue value;
    if (!lookUp(node, "OverlayDestFileName", value))
        return false;
    fileName = static_cast<std::string>(value);
    return !fileName.empty();
}

bool IsUsingOverlay(ScopeNodePtr node) {
    PropertyValue value;
    if (!lookUp(node, "OverlaySourceFileName", value))
        return false;
    const std::string name = static_cast<std::string>(value);
    if (name.size() < 3 || (name.find("opa") == std::string::npos && name.find("opx") == std::string::npos))
        return false;
    if (!lookUp(node, "OverlayImage", value))
        return false;
    const std::string image = static_cast<std::string>(value);
    return image == "OverlayImage" || image == "MultipleOverlayImage" || image == "HSP";
}

void getDrawerSettingsNameByDrawer(std::string drawer, std::string& sizeName, std::string& typeName) {
    const std::string prefix = drawer == "Inserter" ? "InserterUnit" : drawer + "_";
    sizeName = prefix + "PaperSize";
    typeName = prefix + "PaperType";
}

bool getDrawerPaperSizeAndMediaType(const std::string& drawer, ScopeNodePtr node, std::string& size,
                                    std::string& mediaType) {
    std::string sizeName, typeName;
    getDrawerSettingsNameByDrawer(drawer, sizeName, typeName);
    PropertyValue sizeValue, typeValue;
    if (!lookUp(node, sizeName.c_str(), sizeValue) || !lookUp(node, typeName.c_str(), typeValue))
        return false;
    size = static_cast<std::string>(sizeValue);
    mediaType = static_cast<std::string>(typeValue);
    static constexpr std::string_view kRotated[][2] = {
        {"A4R", "A4"}, {"LetterR", "Letter"}, {"B5R", "B5"}, {"ROC16KR", "ROC16K"}};
    for (const auto& [rotated, plain] : kRotated)
        if (size == rotated)
            size = plain;
    return true;
}

int getCenterMargin(ScopeNodePtr) {
    return 0;
}
int getCounterForNup(ScopeNodePtr) {
    return 0;
}
int getHolePunch(ScopeNodePtr) {
    return 0;
}
int getOuterMargin(ScopeNodePtr) {
    return 0;
}
int getPageAlignment(ScopeNodePtr) {
    return 0;
}
int getPageOrder(ScopeNodePtr) {
    return 0;
}
int getPageScaling(ScopeNodePtr) {
    return 0;
}
int getStaple(ScopeNodePtr) {
    return 0;
}
bool isDrawBorder(ScopeNodePtr) {
    return false;
}
bool isMirror(ScopeNodePtr) {
    return false;
}
bool isNUp(ScopeNodePtr) {
    return false;
}
bool isNegativeImg(ScopeNodePtr) {
    return false;
}
bool isPrnBlankPage(ScopeNodePtr) {
    return false;
}
bool isSmoothing(ScopeNodePtr) {
    return false;
}
bool isTonerSave(ScopeNodePtr) {
    return false;
}
bool findFirstItem(char**, int*, ScopeNodePtr) {
    return false;
}
void getFPageDefMargin(float, float, float*, float*, float*, float*, ScopeNodePtr) {}
void getFPageDefMargin(ePTID, float*, float*, float*, float*, ScopeNodePtr) {}
ePTID findFPageSizePTID(float, float, ScopeNodePtr) {
    return ePTID_Unknown;
}
int getProductIndex(std::string) {
    return 9;
}
int getProductIndex(int) {
    return 0;
}
int getProductIndex(ePTID) {
    return 0;
}

} // namespace Qvist
