/*
 * Keeps the picture and label elements of a preview document in step with the model's settings.
 * `setup` finds the document, fetches the shared tables and connects the handlers to model
 * features. A handler ignores what the change carries: it reads the settings afresh through
 * `value`, makes them into a key path for `lookup` or picks a fixed file name, and hands the
 * result to `updateImage` or `updateLabel`. Handlers therefore depend on the model's state alone,
 * and one change of a shared feature such as "Orientation" runs many of them.
 */
#include "previews/BitmapPreview.h"

#include "core/TextConv.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "previews/PreviewBitmapTable.h"
#include "properties/NumberText.h"
#include "properties/SettingText.h"
#include "ui/components/pickers/DateTime.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/statics/Label.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/xul/GUI.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace Qvist {

namespace {

const wchar_t* const kBitmapFolder = L"chrome://base/content/bitmaps/";
// The picture for a layer with nothing to show: given both when a setting is off and when the
// tables have no entry.
const char* const kNothing = "red.bmp";

} // namespace

BitmapPreview::BitmapPreview() = default;

BitmapPreview::~BitmapPreview() {
    previewStack = nullptr;
    previewDocument = nullptr;
}

void BitmapPreview::setup(UIHost& host, SmartPtr<XUL::GUI> page, std::string pageName) {
    // Bound once: a second set-up would run every handler twice on each change.
    if (previewDocument)
        return;
    toolkit = host.getToolkit();
    model = host.model();
    gui = page;
    previewDocument =
        gui ? SmartPtr<XUL::DocumentRef>(gui->findComponent(widen(pageName))) : SmartPtr<XUL::DocumentRef>();
    if (!previewDocument || !model)
        return;
    // Fetched before the handlers are connected, so that `lookup` has its tables by the time one
    // runs.
    buildBitmapList();
    // A handler must be listed under the features it reads, also those read through helpers:
    // `nupOrientation` needs "Nin1" and "Orientation", `foldUse` needs "Nin1". The folding and
    // staple handlers can both write "preview_img_Folding", so where they share a feature, the one
    // that runs last decides the picture.
    const struct {
        Handler handler;
        std::vector<const char*> features;
    } connections[] = {
        {&BitmapPreview::onModelPaperSizeChange,
         {"PaperSize", "Orientation", "Nin1", "OriginalPaperSize", "PrintPaperSize"}},
        {&BitmapPreview::onModelMainPaperChange,
         {"Orientation", "Color", "PosterPrint", "_2SidePrinting", "Nin1", "Nin1Direction", "PageOrder"}},
        {&BitmapPreview::onModelNupBordersChange,
         {"Nin1Border", "Nin1", "Orientation", "_2SidePrinting", "Folding"}},
        {&BitmapPreview::onModelFoldingChange, {"Folding", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelStapleChange, {"Staple", "Orientation", "Nin1", "_2SidePrinting"}},
        {&BitmapPreview::onModelHolePunchChange,
         {"HolePunch", "Orientation", "Nin1", "HolePunchUnit", "_2SidePrinting", "PaperSize"}},
        {&BitmapPreview::onModelPrintJobChange, {"PrintJob"}},
        {&BitmapPreview::onModelManualScaleChange, {"ManualScaling", "CustomSquareScale"}},
        {&BitmapPreview::onModelCopyHandlingChange, {"CopyHandling", "Orientation"}},
        {&BitmapPreview::onModelWatermarkChange,
         {"Watermark", "Orientation", "_2SidePrinting", "PrintWMOnFirstPage", "Nin1", "Nin1Direction",
          "PageOrder", "FirstPageOnly", "WatermarkOccurance"}},
        {&BitmapPreview::onModelOverlayChange,
         {"OverlayImage", "OverlayOccurance", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelHSPChange, {"HspOn", "Orientation", "_2SidePrinting", "Nin1"}},
        {&BitmapPreview::onModelFrontCoverChange,
         {"FrontCover", "Orientation", "Nin1", "_2SidePrinting", "FrontCoverPrintStyle"}},
        {&BitmapPreview::onModelInsertPagesChange, {"Insert", "Orientation", "Nin1"}},
        {&BitmapPreview::onModelInterleavePagesChange, {"Interleave", "Orientation", "Nin1"}},
        {&BitmapPreview::onModelBackCoverChange,
         {"BackCover", "Orientation", "Nin1", "_2SidePrinting", "BackCoverPrintStyle", "Interleave",
          "Insert"}},
        {&BitmapPreview::onModelPrintJobChange, {"SchedulePrintDateTime"}},
    };
    // Then the features the rules read but the list above leaves out, so that a change of one of
    // them alone still redraws its layer.
    const std::pair<Handler, const char*> alsoRead[] = {
        {&BitmapPreview::onModelStapleChange, "ModelSelection"},
        {&BitmapPreview::onModelManualScaleChange, "ManualScaleValue"},
        {&BitmapPreview::onModelInsertPagesChange, "_2SidePrinting"},
        {&BitmapPreview::onModelInterleavePagesChange, "_2SidePrinting"},
    };
    for (const auto& c : connections)
        for (const char* feature : c.features)
            connect(feature, c.handler);
    for (const auto& [handler, feature] : alsoRead)
        connect(feature, handler);
}

// Needs a model, which `setup` has checked. A feature is recorded once per connection, so one that
// serves several handlers appears several times in `connected_`.
void BitmapPreview::connect(const char* feature, Handler handler) {
    model->onSelectionChange(feature).connect(this, handler);
    connected_.push_back(feature);
}

// Keeps just the addresses; the tables belong to the process and must outlive the preview.
void BitmapPreview::buildBitmapList() {
    const PreviewTables& tables = sharedPreviewTables();
    bitmapList = &tables.bitmaps;
    labelList = &tables.labels;
}

std::string BitmapPreview::value(const std::string& feature) {
    return settingText(model->getValue(feature));
}

void BitmapPreview::updateImage(const std::string& file, const std::wstring& id) {
    SmartPtr<XUL::StaticImage> image(previewDocument ? previewDocument->findComponent(id)
                                                     : SmartPtr<XUL::Visible>());
    // A document may lack the element of a layer; the picture is then not even loaded.
    if (!image)
        return;
    image->setImage(toolkit->loadImage(kBitmapFolder + widen(file)));
}

// A key that is no group of the label table is shown as it stands. Callers use this to show
// finished text: "150%" names no group, so the label reads 150%.
void BitmapPreview::updateLabel(const std::string& key, const std::wstring& id) {
    std::string text = key;
    if (labelList && labelList->exists(key)) {
        const Property& group = (*labelList)[key];
        const std::string current = value(key);
        // A group without the current value shows nothing, not the empty value's "0".
        text = group.exists(current) ? settingText(group[current]) : std::string();
    }
    SmartPtr<XUL::Label> label(previewDocument ? previewDocument->findComponent(id)
                                               : SmartPtr<XUL::Visible>());
    if (label)
        label->setLabel(widen(text));
}

std::string BitmapPreview::GetOrientation() {
    const std::string orientation = value("Orientation");
    if (orientation == "ReversePortrait")
        return "Portrait";
    if (orientation == "ReverseLandscape")
        return "Landscape";
    return orientation;
}

// With "_2in1" and "ReversePortrait", `GetOrientation` gives "Portrait" and the sheet is
// "Landscape"; with "_4in1" it stays "Portrait". In the turned layouts any orientation other than
// "Portrait" comes out as "Portrait".
std::string BitmapPreview::nupOrientation() {
    const std::string nup = value("Nin1");
    const std::string orientation = GetOrientation();
    if (nup == "_2in1" || nup == "_6in1" || nup == "_8in1")
        return orientation == "Portrait" ? "Landscape" : "Portrait";
    return orientation;
}

// The stack is looked up again on each call, and a document without one is left alone.
void BitmapPreview::redrawStack() {
    previewStack =
        previewDocument ? previewDocument->findComponent(L"preview_stack") : SmartPtr<XUL::Visible>();
    if (previewStack)
        previewStack->forceWindowRedraw();
}

// Walks the bitmap table one key per level, so the keys must come in the table's nesting order and
// a miss at any level ends the search. {"PrintJob", "Scheduled"}, for example, goes to the group
// "PrintJob" and then to its entry "Scheduled".
std::string BitmapPreview::lookup(const std::vector<std::string>& path) const {
    const Property* node = bitmapList;
    if (!node)
        return kNothing;
    for (const std::string& key : path) {
        if (!node->exists(key))
            return kNothing;
        node = &(*node)[key];
    }
    // A node on the path with no value of its own is no entry either.
    const std::string file =
        node->propertyType() == PropertyValue::Empty ? std::string() : settingText(*node);
    return file.empty() || file == "0" ? kNothing : file;
}

void BitmapPreview::onModelPaperSizeChange(ModelSelectionChange&) {
    // The picture follows the turned sheet, while the two labels below use the feature names
    // themselves as label table groups.
    updateImage(lookup({"TabPaper", nupOrientation(), value("PaperSize")}), L"preview_img_TabPaper");
    updateLabel("PrintPaperSize", L"preview_lbPPS");
    updateLabel("OriginalPaperSize", L"preview_lbOPS");
    redrawStack();
}

void BitmapPreview::onModelMainPaperChange(ModelSelectionChange&) {
    const std::string o = GetOrientation();
    const std::string colour = value("Color") == "Black-White" ? "Black-White" : "Colour";
    const std::string order = value("PageOrder").empty() ? "L2R" : value("PageOrder");
    const std::string poster = value("PosterPrint"), sides = value("_2SidePrinting"), nup = value("Nin1");
    std::string file;
    // The first case that fits wins: poster, then booklet, then plain, then n-up. Each has its own
    // path depth, matching the table: "_2in1" and "_4in1" add the page direction, a booklet adds
    // direction and page order, and other n-up values end at the count. The "0" is the text of a
    // setting without a value and counts as "None".
    if (poster != "None" && poster != "0")
        file = lookup({"PaperMain", o, colour, poster});
    else if (sides == "Booklet")
        file = lookup({"PaperMain", o, colour, sides, nup, value("Nin1Direction"), order});
    else if (nup == "None" || nup == "0")
        file = lookup({"PaperMain", o, colour, sides});
    else if (nup == "_2in1" || nup == "_4in1")
        file = lookup({"PaperMain", o, colour, sides, nup, value("Nin1Direction")});
    else
        file = lookup({"PaperMain", o, colour, sides, nup});
    updateImage(file, L"preview_img_PaperMain");
}

void BitmapPreview::onModelNupBordersChange(ModelSelectionChange&) {
    const std::string border = value("Nin1Border"), sides = value("_2SidePrinting");
    std::string file = kNothing;
    // The last key changes its meaning with the third: a booklet's entries are told apart by
    // folding, the others by pages per sheet.
    if (border != "None" && border != "0")
        file = lookup(
            {"NupBorders", GetOrientation(), sides, sides == "Booklet" ? value("Folding") : value("Nin1")});
    updateImage(file, L"preview_img_DrawBorders");
}

std::string BitmapPreview::foldUse() {
    return value("Nin1") == "None" ? "Disabled" : "Enabled";
}

void BitmapPreview::onModelFoldingChange(ModelSelectionChange&) {
    std::string file = kNothing;
    if (value("Folding") == "Folding") {
        const std::string use = foldUse(), sides = value("_2SidePrinting");
        // The two orientations differ only with n-up. For "Portrait" and "_2in1", a booklet is
        // looked up as "Portrait" and any other sheet as "Landscape".
        const std::string orientation =
            sides == "Booklet" && use == "Enabled" ? GetOrientation() : nupOrientation();
        file = lookup({"Folding", orientation, sides, use});
    }
    updateImage(file, L"preview_img_Folding");
}

void BitmapPreview::onModelStapleChange(ModelSelectionChange&) {
    const std::string n = nupOrientation(), sides = value("_2SidePrinting"), staple = value("Staple");
    updateImage(lookup({"Staple", n, sides, staple}), L"preview_img_Staple");
    // This local hides the member `model` for the rest of the method; `value` still reads the
    // member.
    const std::string model = value("ModelSelection");
    // For these models the staple choice also decides the folding picture, from a "Folding" group
    // inside the staple table, and replaces what `onModelFoldingChange` put there.
    if (model == "Universal" || model == "EX-KELVARN")
        updateImage(lookup({"Staple", n, sides, "Folding", staple, foldUse()}), L"preview_img_Folding");
}

void BitmapPreview::onModelHolePunchChange(ModelSelectionChange&) {
    const std::string edge = value("HolePunch");
    // Other edges have no punch picture, so the layer is cleared without a look at the unit.
    if (edge != "Top" && edge != "Left") {
        updateImage(kNothing, L"preview_img_HolePunch");
        return;
    }
    const std::string n = nupOrientation(), paper = value("PaperSize");
    std::string unit = value("HolePunchUnit");
    // Settles whether "_23Holes" is looked up as it is or as "_2Holes"; other units pass
    // unchanged. A4 in portrait becomes "_2Holes" at "Top" and stays "_23Holes" at "Left"; A3 in
    // portrait is the other way round. A size in neither list takes "_2Holes". The orientation is
    // the sheet's, so A4 portrait with "_2in1" is judged as landscape.
    if (unit == "_23Holes") {
        const bool portrait = n == "Portrait", landscape = n == "Landscape";
        const bool smallSheet = paper == "A4" || paper == "Letter" || paper == "ROC16K" || paper == "A4Tab" ||
                                paper == "LetterTab";
        const bool largeSheet = paper == "A3" || paper == "Ledger" || paper == "ROC8K";
        // Two holes where the punched edge is the short one of a sheet that takes two or three.
        if (smallSheet) {
            if ((portrait && edge == "Top") || (landscape && edge == "Left"))
                unit = "_2Holes";
        } else if (largeSheet) {
            if ((portrait && edge == "Left") || (landscape && edge == "Top"))
                unit = "_2Holes";
        } else {
            unit = "_2Holes";
        }
    }
    updateImage(lookup({"HolePunch", n, unit, value("_2SidePrinting"), edge}), L"preview_img_HolePunch");
}

std::string BitmapPreview::scheduledTimeText() {
    const std::string text = value("SchedulePrintDateTime");
    XUL::DateTime when;
    // "0" is the text of a setting without a value, so the current time is shown.
    if (text == "0") {
        when = XUL::DateTime::Now();
    } else {
        // Only the whole decimal text of a number of seconds is a time; anything else is shown as it is.
        if (text.empty() || text.find_first_not_of("-0123456789") != std::string::npos ||
            text.find('-', 1) != std::string::npos)
            return text;
        errno = 0;
        char* end = nullptr;
        const long long seconds = std::strtoll(text.c_str(), &end, 10);
        // Catches a number too large for long long, through errno, and a lone "-", where nothing
        // is converted and `end` still points at the minus.
        if (errno != 0 || *end != '\0')
            return text;
        std::tm check{};
        const auto t = static_cast<std::time_t>(seconds);
        // localtime_r need not read the time zone setting itself, so tzset comes first. The
        // broken-down time is not used; the call only proves that the seconds can be expressed as
        // a date.
        tzset();
        if (!localtime_r(&t, &check))
            return text;
        when = XUL::DateTime(static_cast<int64_t>(seconds), XUL::DateTimeKind::Local);
    }
    if (when.getTicks() == -1)
        return text;
    const int hour = when.getHour();
    char out[64];
    // Afternoon hours lose 12: 15:05 is written "3:05 PM", while 12:05 keeps its hour as "12:05
    // PM".
    std::snprintf(out, sizeof out, "%d/%d/%d %d:%02d %s", when.getDay(), static_cast<int>(when.getMonth()),
                  when.getYear(), hour > 12 ? hour - 12 : hour, when.getMinute(), hour < 12 ? "AM" : "PM");
    return out;
}

void BitmapPreview::onModelPrintJobChange(ModelSelectionChange&) {
    updateImage(lookup({"PrintJob", value("PrintJob")}), L"preview_img_PrintJob");
    // A scheduled job passes the finished time text as the key, which `updateLabel` shows as it
    // stands; any other job passes the group "PrintJob" and gets the table's text for the current
    // value.
    updateLabel(value("PrintJob") == "Scheduled" ? scheduledTimeText() : "PrintJob", L"preview_lbPrintJob");
    redrawStack();
}

void BitmapPreview::onModelManualScaleChange(ModelSelectionChange&) {
    const std::string scale = value("ManualScaleValue");
    const int v = destringify<int>(scale);
    // Exactly 100 changes nothing in size and shows no picture; 101 already gives the enlarging
    // one and 99 the reducing one.
    updateImage(v > 100   ? "ManualScale_Plus_2.bmp"
                : v < 100 ? "ManualScale_Minus_284.bmp"
                          : kNothing,
                L"preview_img_ManualScale");
    updateLabel(scale + "%", L"preview_lbMS");
    redrawStack();
}

void BitmapPreview::onModelCopyHandlingChange(ModelSelectionChange&) {
    // Uses the page's orientation, not the sheet's, so pages per sheet do not matter here and
    // "Nin1" is not among the handler's features.
    updateImage(lookup({"CopyHandling", GetOrientation(), value("CopyHandling")}),
                L"preview_img_CopyHandling");
}

void BitmapPreview::onModelWatermarkChange(ModelSelectionChange&) {
    if (value("Watermark") != "Watermark") {
        updateImage(kNothing, L"preview_img_WTM");
        return;
    }
    // Without n-up there is no direction, and the key is "None" whatever "Nin1Direction" holds.
    // "L2RC" and "R2LC" share the entries of "L2R" and "R2L".
    std::string direction = value("Nin1") == "None" ? "None" : value("Nin1Direction");
    if (direction == "L2RC")
        direction = "L2R";
    else if (direction == "R2LC")
        direction = "R2L";
    const std::string order = value("PageOrder").empty() ? "L2R" : value("PageOrder");
    const std::string sides = value("_2SidePrinting"), first = value("FirstPageOnly");
    std::string file = "WTM_1Page_290.bmp";
    // The table is needed for a watermark on each page, or on the first page of a booklet;
    // otherwise the fixed one-page picture stays. The booklet path has one key more, the page
    // order.
    if (value("WatermarkOccurance") == "PerPage" || (first == "True" && sides == "Booklet")) {
        file = sides == "Booklet"
                   ? lookup({"Watermark", GetOrientation(), sides, first, value("Nin1"), direction, order})
                   : lookup({"Watermark", GetOrientation(), sides, first, value("Nin1"), direction});
    }
    updateImage(file, L"preview_img_WTM");
}

void BitmapPreview::onModelOverlayChange(ModelSelectionChange&) {
    const std::string image = value("OverlayImage");
    std::string file = kNothing;
    // As with the watermark, only "PerPage" depends on the layout; another occurrence gets one
    // fixed picture.
    if (image == "OverlayImage" || image == "MultipleOverlayImage")
        file = value("OverlayOccurance") == "PerPage"
                   ? lookup({"Overlay", GetOrientation(), value("_2SidePrinting"), value("Nin1")})
                   : "Overlay_1Page_144.bmp";
    updateImage(file, L"preview_img_OVL");
}

void BitmapPreview::onModelHSPChange(ModelSelectionChange&) {
    std::string file = kNothing;
    if (value("HspOn") == "On") {
        const bool booklet = value("_2SidePrinting") == "Booklet";
        // Four fixed files cover this layer, chosen by the sheet's orientation and by booklet or
        // not, with no table lookup.
        if (nupOrientation() == "Portrait")
            file = booklet ? "HSP_V_BP.bmp" : "HSP_V_P.bmp";
        else
            file = booklet ? "HSP_V_BL.bmp" : "HSP_V_L.bmp";
    }
    updateImage(file, L"preview_img_HSP");
}

void BitmapPreview::onModelFrontCoverChange(ModelSelectionChange&) {
    const bool cover = value("FrontCover") == "FrontCover";
    const std::string n = nupOrientation(), sides = value("_2SidePrinting"),
                      style = value("FrontCoverPrintStyle");
    const std::pair<const char*, const wchar_t*> layers[] = {
        {"FrontCoverMain", L"preview_img_FCMain"},
        {"FrontCoverSub", L"preview_img_FCSub"},
        {"FrontCoverBook", L"preview_img_FCBooklet"},
    };
    // The same path is looked up in three groups, one per element. Elements are updated even with
    // the cover off, which clears pictures left from before, and a miss in one group clears that
    // element alone.
    for (const auto& [group, id] : layers)
        updateImage(cover ? lookup({group, n, sides, style}) : kNothing, id);
}

// Both layers are set on each call, so switching the setting off clears the sheets and the
// document picture under them together.
void BitmapPreview::showSheetsBetween(bool on, const char* portraitFile, const char* landscapeFile,
                                      const wchar_t* layer, const wchar_t* documentLayer) {
    const bool portrait = nupOrientation() == "Portrait";
    updateImage(on ? (portrait ? portraitFile : landscapeFile) : kNothing, layer);
    updateImage(on ? (portrait ? "Port_IS-IL_Base_236.bmp" : "Land_IS-IL_Base_96.bmp") : kNothing,
                documentLayer);
}

void BitmapPreview::onModelInsertPagesChange(ModelSelectionChange&) {
    // A booklet shows no inserted sheets, even with the setting on. Inserted and interleaved
    // sheets have elements of their own, so neither handler overwrites the other's picture.
    showSheetsBetween(value("Insert") == "Insert" && value("_2SidePrinting") != "Booklet",
                      "Port_InsertPages_264.bmp", "Land_InsertPages_124.bmp", L"preview_img_IS",
                      L"preview_img_ISDoc");
}

void BitmapPreview::onModelInterleavePagesChange(ModelSelectionChange&) {
    showSheetsBetween(value("Interleave") == "Interleave" && value("_2SidePrinting") != "Booklet",
                      "Port_InterleavePages_270.bmp", "Land_InterleavePages_130.bmp", L"preview_img_IL",
                      L"preview_img_ILDoc");
}

void BitmapPreview::onModelBackCoverChange(ModelSelectionChange&) {
    std::string file = kNothing;
    if (value("BackCover") == "BackCover") {
        // Either kind of sheet gives "True", and both together give the same picture as one.
        // Unlike the sheets' own layers, this key is not held back for a booklet.
        const std::string between =
            value("Interleave") == "Interleave" || value("Insert") == "Insert" ? "True" : "False";
        file = lookup(
            {"BackCover", nupOrientation(), value("_2SidePrinting"), value("BackCoverPrintStyle"), between});
    }
    updateImage(file, L"preview_img_BC");
}

} // namespace Qvist
