// The questions the page subfilters and the PDL writers ask about a job, answered from the
// settings on one of the job's scope nodes (lookups go up its scope chain): resolution, copies,
// media size in device pixels or microns, default margins, booklet, n-up, mirror, overlay and
// drawer settings. A setting no scope holds reads as the text "0", the number 0 and false.
// Lengths in the settings are microns; a length in device pixels is µm / 25400 × the job's
// resolution in dots per inch. The queries keep no state: any thread that may read the node.
#pragma once
#include "core/Matrix.h"
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"

#include <array>
#include <cstdint>
#include <string>

namespace Qvist {

using ScopeNodePtr = SmartPtr<Dom::ScopeNode>;

// The print-ticket page-size identifiers of the fixed-result functions; only 0 is produced.
enum ePTID : int32_t {
    ePTID_Unknown = 0,
};

// "XResolution" and "YResolution" when both are positive, else "orvelle.defaultdpi.value" in
// both when that is positive; else 96 in both and false. False, nothing written, for a null
// output.
bool getJobDPI(int* x, int* y, ScopeNodePtr node);
// "NumberOfCopies" unless "ChkNumberOfCopies" asks for the template's count
// ("templateNumberOfCopies", when "templateProfileClicked" is "True"); at least 1.
int getNumOfCopies(ScopeNodePtr node);
// The size of the job's "PaperSize" ("Custom": "CustomPaperSizeWidth" and "...Height") in
// device pixels at the vertical resolution. False, with A4 at 600 dpi (4960.63 by 7015.748)
// left in the outputs, when the paper is missing, unknown or a custom size is not positive.
bool getPageMediaSizeWidthAndHeight(float* width, float* height, ScopeNodePtr node);
// The same at a resolution the caller has read already (getJobDPI's vertical one).
bool getPageMediaSizeWidthAndHeight(float* width, float* height, ScopeNodePtr node, int resolution);
// The same in microns, with 210000 by 297000 left when false.
bool getPageMediaSizeWidthAndHeightInMicrons(unsigned int* width, unsigned int* height, ScopeNodePtr node);

namespace Schema {
// The width and height in microns of a paper name of the driver's table (exact, case-sensitive
// names); false, outputs untouched, for another name.
bool getPaperSize(const char* name, int* width, int* height);
} // namespace Schema

// The printer's default margins for the paper and the model ("ModelNumber"): left equals
// right, top equals bottom. getDefMargin reads "PaperSize" and gives device pixels;
// getOPSDefMargin reads "OriginalPaperSize" and gives device pixels; getDefaultMargin reads
// "OriginalPaperSize" and gives millimetres. An "XPS" job ("morwick.output.jobtype") reads
// "PaperSize" in all three. Always true.
bool getDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node);
// getDefMargin at a resolution the caller has read already (getJobDPI's vertical one).
bool getDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node, int resolution);
bool getOPSDefMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node);
bool getDefaultMargin(float* left, float* right, float* top, float* bottom, ScopeNodePtr node);
// The settings getDefMargin reads along the node's scope: a node that holds none of them itself
// has the margins of its scope parent.
inline constexpr std::array<const char*, 5> kDefMarginSettings = {"ModelNumber", "PaperSize", "XResolution",
                                                                  "YResolution", "orvelle.defaultdpi.value"};

// "Orientation", or the empty text when no scope holds it.
std::string getOrientation(ScopeNodePtr node);
// The node's own setting of the name; else, when the node's chain holds it, the value that
// the scope above `other` gives; else the empty text.
std::string getInputProperty(std::string name, ScopeNodePtr node, ScopeNodePtr other);
// "_2SidePrinting" is "Booklet".
bool isBookletBind(ScopeNodePtr node);
// "Nin1PagesPerSheet", 1 without it.
int getPagesPerSheet(ScopeNodePtr node);
// "CustomMargin" is exactly "CustomMargin" or "true".
bool isCustomMargin(ScopeNodePtr node);
// "PageOrder" with "LeftToRight" as "L2R" and "RightToLeft" as "R2L"; false, `order`
// unchanged, without it.
bool getbookletPageOrder(std::string& order, ScopeNodePtr node);
// "MirrorImage" flips x about d/2, "MirrorImageHeight" flips y about d/2, with d = b for a
// "Landscape" or "ReverseLandscape" orientation and a otherwise; any other mode is the identity.
Matrix getMirrorTransform(std::string mirror, std::string orientation, float a, float b);
// A "PrintJob" of "Overlay" with a non-empty "OverlayDestFileName" (given in `fileName`).
bool IsCreatingOverlay(ScopeNodePtr node, std::string& fileName);
// An "OverlaySourceFileName" holding "opa" or "opx" and an "OverlayImage" of "OverlayImage",
// "MultipleOverlayImage" or "HSP".
bool IsUsingOverlay(ScopeNodePtr node);
// The names of a drawer's paper settings: "<drawer>_PaperSize" and "<drawer>_PaperType";
// "InserterUnitPaperSize" and "InserterUnitPaperType" for "Inserter".
void getDrawerSettingsNameByDrawer(std::string drawer, std::string& sizeName, std::string& typeName);
// The paper recorded for a drawer, rotated sizes ("A4R", "LetterR", "B5R", "ROC16KR") as
// their plain names; false, outputs unchanged, unless both settings exist.
bool getDrawerPaperSizeAndMediaType(const std::string& drawer, ScopeNodePtr node, std::string& size,
                                    std::string& mediaType);

// Functions of the family with fixed results, whatever the node holds.
int getCenterMargin(ScopeNodePtr node);
int getCounterForNup(ScopeNodePtr node);
int getHolePunch(ScopeNodePtr node);
int getOuterMargin(ScopeNodePtr node);
int getPageAlignment(ScopeNodePtr node);
int getPageOrder(ScopeNodePtr node);
int getPageScaling(ScopeNodePtr node);
int getStaple(ScopeNodePtr node);
bool isDrawBorder(ScopeNodePtr node);
bool isMirror(ScopeNodePtr node);
bool isNUp(ScopeNodePtr node);
bool isNegativeImg(ScopeNodePtr node);
bool isPrnBlankPage(ScopeNodePtr node);
bool isSmoothing(ScopeNodePtr node);
bool isTonerSave(ScopeNodePtr node);
// False; the outputs are not written.
bool findFirstItem(char** item, int* count, ScopeNodePtr node);
// The outputs are not written.
void getFPageDefMargin(float width, float height, float* left, float* right, float* top, float* bottom,
                       ScopeNodePtr node);
void getFPageDefMargin(ePTID id, float* left, float* right, float* top, float* bottom, ScopeNodePtr node);
ePTID findFPageSizePTID(float width, float height, ScopeNodePtr node);
int getProductIndex(std::string product); // 9
int getProductIndex(int product);         // 0
int getProductIndex(ePTID product);       // 0

} // namespace Qvist
