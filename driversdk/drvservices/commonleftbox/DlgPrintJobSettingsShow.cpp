// The summary's rows: the panel's labels walked in pairs (a name label and its value label),
// sections that lose their heading when none of their rows is shown, the job-type rows, and the
// value text, hiding and showing rules of the setting rows.
#include "commonleftbox/DlgPrintJobSettings.h"

#include "core/Printer.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SecretSettings.h"
#include "properties/SettingText.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/pickers/DateTime.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <set>
#include <sstream>

namespace Qvist {

namespace {

// Rows with one of these ids go to jobTypeRow; the other name labels go to settingRow, so a new
// job type needs an entry here as well as a rule there.
const char* const kJobTypes[] = {"Normal", "Scheduled", "Private", "Hold",
                                 "Proof",  "Overlay",   "Stowage", "Anywhere"};
// The ids whose raw value is a length; settingRow replaces it with the text of lengthText, and
// only when the row is not hidden.
const char* const kLengthRows[] = {"TabPaperExtension",    "TabPaperShift",      "InsertTabPaperExtension",
                                   "InsertTabPaperShift",  "CustomMarginLeft",   "CustomMarginRight",
                                   "CustomMarginTop",      "CustomMarginBottom", "GutterOffset",
                                   "ImageShiftHorizontal", "ImageShiftVertical"};
// For these four a value of "0" still counts as something to show, see showsValue.
const char* const kMarginSides[] = {"CustomMarginLeft", "CustomMarginRight", "CustomMarginTop",
                                    "CustomMarginBottom"};
// In booklet mode bookletText computes the text of these rows from other settings; in the other
// modes isHidden removes them.
const char* const kBookletRows[] = {"BookletPaperSize", "BookletOuterMarginValue", "BookletCenterMarginValue",
                                    "BookletNoCenterMargin", "BookletStaple"};
// The rows that head the detail rows after them: shown with an empty value label.
const char* const kHeadingRows[] = {"FrontCover", "BackCover", "Interleave", "CustomMargin", "Gutter"};
// While HspSelectedPattern holds this text, the row HspSelectedPatternName is hidden.
const char* const kNoPattern = "877D93EC-0EFA-40ac-8DA6-3AB56D48C5D3";

template <size_t N> bool isOneOf(const std::string& id, const char* const (&names)[N]) {
    return std::find_if(std::begin(names), std::end(names), [&](const char* n) { return id == n; }) !=
           std::end(names);
}

// A substring test, so "Gutter" matches both the heading "Gutter" and the detail row
// "GutterOffset".
bool contains(const std::string& id, const char* part) {
    return id.find(part) != std::string::npos;
}

std::string fixed(double value, int decimals) {
    std::ostringstream out;
    // The classic locale keeps a point as decimal separator and adds no digit grouping, whatever
    // the global locale is: fixed(8.5, 2) gives "8.50".
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value;
    return out.str();
}

// The C library's reading of a number at the start of a text; 0 when there is none.
float leadingFloat(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}

// A decimal integer that is the whole text (after white space); nullopt otherwise.
template <class Integer> std::optional<Integer> decimal(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos)
        return std::nullopt;
    Integer value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + start, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// The decimal integer a text starts with (after white space), the rest ignored; 0 when it starts
// with none.
int leadingInteger(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos)
        return 0;
    const char* begin = text.data() + start;
    // from_chars accepts a minus sign but no plus, so the plus is stepped over here.
    if (*begin == '+')
        ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, text.data() + text.size(), value);
    // A number that overflows int reports an error as well and reads as 0.
    return error == std::errc() ? value : 0;
}

// Maps the sheet size to the text naming the booklet page on that sheet. A paper that is not in
// the table, A4 included, gets the A5-on-A4 text.
const char* bookletOutputSize(const std::string& paper) {
    static const std::pair<const char*, const char*> sizes[] = {
        {"A3", "$IDS_CMBCOPSZ_A4ONA3;"},           {"B4", "$IDS_CMBCOPSZ_B5ONB4;"},
        {"B5", "$IDS_CMBCOPSZ_B6ONB5;"},           {"Folio", "$IDS_CMBCOPSZ_HFONF;"},
        {"A5", "$IDS_CMBCOPSZ_A6ONA5;"},           {"Letter", "$IDS_CMBCOPSZ_HLTONLT;"},
        {"Ledger", "$IDS_CMBCOPSZ_LTONLD;"},       {"Legal", "$IDS_CMBCOPSZ_HLGONLG;"},
        {"Statement", "$IDS_CMBCOPSZ_HSTONST;"},   {"Computer", "$IDS_CMBCOPSZ_HCPONCP;"},
        {"Legal13", "$IDS_CMBCOPSZ_H13LGON13LG;"}, {"Square85", "$IDS_CMBCOPSZ_H8PT5SQON8PT5SQ;"},
        {"ROC16K", "$IDS_CMBCOPSZ_32KON16K;"},     {"ROC8K", "$IDS_CMBCOPSZ_16KON8K;"}};
    for (const auto& [name, text] : sizes)
        if (paper == name)
            return text;
    return "$IDS_CMBCOPSZ_A5ONA4;";
}

} // namespace

// One display's walk over the panel's labels.
class DlgPrintJobSettings::Walk {
public:
    // Keeps references to the dialog and the child list, so both must outlive the walk. The
    // enabled plug-ins are collected once, because isHidden asks for them on many rows.
    Walk(DlgPrintJobSettings& dialog, const std::vector<SmartPtr<XUL::Visible>>& children)
        : dialog_(dialog), children_(children), model_(*dialog.getModel()) {
        for (const std::string& plugin : dialog.getHost().getEnabledPlugins())
            plugins_.insert(plugin);
    }

    // Goes through the children with one index: two steps for a name and value pair or a section
    // heading, one step for a child that cannot start a pair. The order of the labels in the panel
    // therefore decides what is paired with what.
    void run() {
        while (index_ < children_.size()) {
            SmartPtr<XUL::Label> name = children_[index_];
            const std::string id = name ? narrow(name->getId()) : std::string();
            if (id.empty()) {
                // A child that is no label, or a label without an id, is passed over by itself.
                ++index_;
                continue;
            }
            // Matches ids that begin with "section"; such a label closes the section before it and
            // opens a new one.
            if (id.rfind("section", 0) == 0) {
                startSection();
                // section_BlankPadding is both a heading and a row: it opens its section and then
                // falls through to settingRow, which fills its value label.
                if (id != "section_BlankPadding") {
                    index_ += 2;
                    continue;
                }
            }
            // A name label without a value label after it ends the walk.
            if (index_ + 1 >= children_.size())
                break;
            SmartPtr<XUL::Label> value = children_[index_ + 1];
            // When the second child of the pair is no label, the pair is skipped without touching
            // the name label.
            if (value) {
                if (isOneOf(id, kJobTypes))
                    jobTypeRow(id, *name, *value);
                else
                    settingRow(id, *name, *value);
            }
            index_ += 2;
        }
    }

private:
    std::string text(const std::string& feature) const { return settingText(model_.getValue(feature)); }
    bool is(const std::string& feature, const char* value) const { return text(feature) == value; }
    bool enabled(const char* plugin) const { return plugins_.count(plugin) != 0; }
    std::string label(const std::string& feature, const std::string& value) {
        return settingText(dialog_.labelTree[feature][value]);
    }

    // Judges the section that ends here by the count of rows shown since its heading, hides its
    // heading pair when that count is zero, then restarts the count for the section at index_.
    void startSection() {
        if (lastSection_ != 0 && shownInSection_ == 0) {
            children_[lastSection_]->hide();
            if (lastSection_ + 1 < children_.size())
                children_[lastSection_ + 1]->hide();
        }
        lastSection_ = index_;
        shownInSection_ = 0;
    }

    static void hideRow(XUL::Visible& name, XUL::Visible& value) {
        for (XUL::Visible* widget : {&name, &value}) {
            widget->disable();
            widget->hide();
        }
    }
    static void show(XUL::Label& value, const std::string& text) { value.setLabel(widen(":" + text)); }

    // For a single job, the one row whose id equals PrintJob is shown. For "Multiple", the rows
    // follow MultiPrintJobType, and Stowage follows its own setting: "ProofHoldPrint" shows Hold
    // and Proof and hides Private, Scheduled, Normal, Overlay and Anywhere.
    void jobTypeRow(const std::string& id, XUL::Label& name, XUL::Label& value) {
        const std::string job = text("PrintJob");
        const bool multiple = job == "Multiple";
        if (id != job && !multiple) {
            hideRow(name, value);
            return;
        }
        std::string caption = label("PrintJob", id);
        if (caption.empty())
            caption = job;
        const std::string kind = multiple ? text("MultiPrintJobType") : std::string();
        // A single job that gets this far has already matched its id, so it starts as shown; a
        // multiple job must earn it below.
        bool shown = !multiple;
        if (multiple) {
            if (id == "Private")
                shown = kind == "PrivatePrint" || kind == "ProofPrivatePrint";
            else if (id == "Hold")
                shown = kind == "HoldPrint" || kind == "ProofHoldPrint";
            else if (id == "Proof")
                shown = kind == "ProofPrint" || kind == "ProofHoldPrint" || kind == "ProofPrivatePrint";
            else if (id == "Scheduled")
                shown = kind == "SchedulePrint";
            else if (id == "Stowage")
                shown = is("MultiPrintJobStowage", "true");
        }
        if (!shown) {
            hideRow(name, value);
            return;
        }
        // Remembered for the rows stowageBoxName and stowageBoxFolder, which show their value only
        // if this row was walked before them.
        if (id == "Stowage")
            stowageShown_ = true;
        // The job type itself is told by the name label; the value label is filled for Scheduled
        // alone.
        name.setLabel(widen(caption));
        if (id == "Scheduled")
            show(value, scheduleText());
        ++shownInSection_;
    }

    // Builds two texts in step: value decides whether the row appears, shown is what it displays.
    // Several steps below change both on purpose, so their order matters: replace the raw value,
    // look up its label, apply isHidden, adjust special rows, then show or hide.
    void settingRow(const std::string& id, XUL::Label& name, XUL::Label& valueLabel) {
        // A secret setting never shows its value (the codes have rules of their own below).
        if (isSecretSetting(id) && id != "DepartmentCode" && id != "ProjectCode") {
            hideRow(name, valueLabel);
            return;
        }
        std::string value = text(id);
        // The display string replaces the option value here, ahead of the label lookup, so it also
        // becomes the text that showsValue judges.
        if (id == "Insert" && value == "Insert")
            value = text("InsertPaperDisplayString");
        // The number comes from ManualScaleValue: "75" becomes "75%". With the percent sign the
        // text is not empty and not "0", so the visibility of this row rests on isHidden.
        if (id == "ManualScalingValue")
            value = text("ManualScaleValue") + "%";
        std::string shown = label(id, value);
        // This label is a marker for a custom size, not a text to show; the name and measures take
        // its place.
        if (shown == "$IDS_ST_CUST_PSIZE;")
            shown = dialog_.customPaperSizeText(id);
        // Evaluated on the value as it stands now, before the booklet and stowage steps overwrite
        // it. Length formatting and the overlay name depend on the result.
        const bool hidden = isHidden(id, value);
        if (isOneOf(id, kLengthRows) && !hidden)
            shown = dialog_.lengthText(id);
        // Without a label of its own the setting shows its raw value, which is how free texts and
        // numbers appear.
        if (shown.empty() || shown == "0")
            shown = value;
        // Taken before masking, because the "-1" test further down needs the code itself and not
        // its asterisks.
        const std::string codeLabel = shown;
        if (id == "DepartmentCode" && shown != "-1")
            shown = dialog_.maskDepartmentCode(shown);
        // "None" would make showsValue drop the row. Using the label as value keeps it, so that
        // switched-off communication is listed.
        if (id == "JobSNMPCommunication" && value == "None" && shown == "$IDS_SETTING_SNMPCOMM_OFF;")
            value = shown;
        // Without a shown Stowage row both texts are emptied, and the empty value makes showsValue
        // hide the row.
        if (id == "stowageBoxName" || id == "stowageBoxFolder") {
            if (stowageShown_)
                shown = value;
            else
                shown = value = std::string();
        }
        // value is replaced too, so the computed text decides visibility. An empty text hides the
        // row, while a margin of 0 becomes "0.00 mm" or "0.00 inch" and stays visible, since it is
        // no longer "0".
        if (isOneOf(id, kBookletRows) && is("_2SidePrinting", "Booklet"))
            shown = value = bookletText(id);
        if (id == "OverlayImage" && !hidden)
            shown = text("OverlayName");
        // For these switches the option value that means active is replaced by the common "on"
        // text.
        if ((id == "Rotate180" && value == "Rotate180") ||
            (id == "Rotate180ForA3LD" && value == "Rotate180") ||
            (id == "MirrorImage" && value == "MirrorImage") ||
            (id == "NegativeImage" && value == "Negative") || (id == "HspOverlay" && value == "True") ||
            (id == "OverlayLayering" && value == "Overlay"))
            shown = "$IDS_ON;";
        // With this configuration flag set, the caption changes too; the value shown stays the
        // "on" text.
        if (id == "Rotate180ForA3LD" && value == "Rotate180" &&
            destringify<bool>(settingText(dialog_.getHost().getConfig()["orvelle.A3LDRotate180.rotation"])))
            name.setLabel(L"$IDS_EFFECT_ROTATE_180_A3_LD_CONTROLLER;");
        if (id == "templateNumberOfCopies" && !is("ChkNumberOfCopies", "False") &&
            !is("OneTouchShowDlg", "True"))
            ++shownInSection_;

        const bool codeHidden = (id == "DepartmentCode" && codeLabel == "-1") ||
                                (id == "ProjectCode" && (is("CvNModel", "False") || codeLabel == "-1"));
        if (hidden || codeHidden) {
            hideRow(name, valueLabel);
            return;
        }
        if (showsValue(id, value)) {
            // A heading row has to pass showsValue like the others, but its value label stays
            // empty because its detail rows carry the values.
            if (isOneOf(id, kHeadingRows))
                valueLabel.setLabel(std::wstring());
            else
                show(valueLabel, shown);
            ++shownInSection_;
        } else if (id == "WatermarkText" && is("Watermark", "Watermark")) {
            // The watermark's wording is free text and may equal a word showsValue rejects, such
            // as "Off" or "0"; with the watermark on it is shown all the same.
            show(valueLabel, shown);
            ++shownInSection_;
        } else if (id == "section_BlankPadding") {
            // Counting the padding as a shown row keeps the section it has just opened from being
            // hidden.
            valueLabel.setLabel(L"     ");
            ++shownInSection_;
        } else if (id == "Gutter" || id == "ImageShift") {
            // These two headings stay visible without a value but are not counted, so by
            // themselves they do not keep a section.
            valueLabel.setLabel(std::wstring());
        } else {
            hideRow(name, valueLabel);
        }
    }

    // Decides whether a value is worth a row. The two codes pass with any text that is not empty,
    // so a code "0" is shown; elsewhere the words for "off" are dropped. A "0" survives for the
    // margin sides: CustomMarginLeft "0" is listed, GutterOffset "0" is not.
    bool showsValue(const std::string& id, const std::string& value) const {
        if (value.empty())
            return false;
        if (id == "ProjectCode" || id == "DepartmentCode")
            return true;
        if (value == "None" || value == "Off" || value == "False" || value == "LetterHeadOff")
            return false;
        return value != "0" || isOneOf(id, kMarginSides);
    }

    // The hiding rules of a setting row.
    // (The codes' "-1" is decided on their final label, in settingRow.)
    bool isHidden(const std::string& id, const std::string& value) const {
        // Poster printing removes the gutter and image shift rows; any text other than "None"
        // counts as poster, an empty one too.
        const bool poster = !is("PosterPrint", "None");
        static const char* const tabPaper[] = {"TabPaperManufacturer", "TabPaperExtension", "TabPaperShift"};
        static const char* const insertTab[] = {"InsertTabPaperManufacturer", "InsertTabPaperExtension",
                                                "InsertTabPaperShift"};
        static const char* const margins[] = {"CustomMargin", "CustomMarginLeft", "CustomMarginRight",
                                              "CustomMarginTop", "CustomMarginBottom"};
        static const char* const imageQuality[] = {"ImageQualityType", "Resolution",   "Halftone",
                                                   "Smoothing",        "AllTextBlack", "DistinguishThinLines",
                                                   "PrinterDarkness"};
        static const char* const effects[] = {"Watermark",     "OverlayImage",     "OverlayOccurance",
                                              "Rotate180",     "Rotate180ForA3LD", "MirrorImage",
                                              "NegativeImage", "FirstPageOnly",    "WatermarkOccurance"};
        static const char* const pageHandling[] = {"FrontCover", "BackCover", "Insert", "Interleave"};
        static const char* const quality[] = {"Halftone", "Smoothing", "AllTextBlack",
                                              "DistinguishThinLines"};
        static const char* const qualityModels[] = {"EX-VQ",   "Corlis",  "EX-TOLV", "Universal",
                                                    "Mervale", "Dunmere", "Lomaris"};
        static const char* const sixModels[] = {"EX-KELVARN", "EX-ISTREL", "Hollet",
                                                "Galwyn",     "Universal", "Brevan"};
        const std::string model = text("ModelSelection");
        const bool gutter = contains(id, "Gutter");
        const bool imageShift = contains(id, "ImageShift");

        if (isOneOf(id, tabPaper) && !is("PrintPaperSize", "LetterTab") && !is("PrintPaperSize", "A4Tab"))
            return true;
        if (isOneOf(id, insertTab) &&
            (is("Insert", "None") || is("InsertTabPaper", "None") || is("TonerMode", "Erasable")))
            return true;
        // With CustomMargin at "None" the gutter and image shift rows go together with the
        // margins.
        if ((isOneOf(id, margins) || gutter || imageShift) && is("CustomMargin", "None"))
            return true;
        if (gutter && (is("GutterOffset", "0") || poster))
            return true;
        // The heading goes when both shifts are zero, a detail row when its own is. A horizontal
        // shift of 5000 and a vertical one of 0 leave the heading and the horizontal row.
        if (id == "ImageShift" &&
            ((is("ImageShiftHorizontal", "0") && is("ImageShiftVertical", "0")) || poster))
            return true;
        if ((id == "ImageShiftHorizontal" || id == "ImageShiftVertical") && (value == "0" || poster))
            return true;
        if ((id == "JobSNMPCommunication" || id == "NickName") && is("ModelNumber", "VYN"))
            return true;
        if (id == "ManualScalingValue" && !is("ManualScaling", "ManualScaling"))
            return true;
        if ((id == "templateNumberOfCopies" || id == "OneTouchShowDlg") && !enabled("onetouch"))
            return true;
        if (isOneOf(id, pageHandling) && !enabled("pagehandling"))
            return true;
        if (isOneOf(id, imageQuality) && !enabled("imagequality"))
            return true;
        if (isOneOf(id, effects) && !enabled("effect"))
            return true;
        // Counterpart of the bookletText step in settingRow: in booklet mode these rows are left
        // to the text computed there.
        if (isOneOf(id, kBookletRows) && !is("_2SidePrinting", "Booklet"))
            return true;
        if (id == "WatermarkText" && is("Watermark", "None"))
            return true;
        if (id == "HspSelectedPatternName" && is("HspSelectedPattern", kNoPattern))
            return true;
        // The image can be set while its name is still the "none" text; the row would then show
        // that name, so either condition hides it.
        if (id == "OverlayImage" && (value == "None" || is("OverlayName", "$IDS_CMBWMARK_NONE;")))
            return true;
        if (id == "Folding" && value == "Unused")
            return true;
        if (id == "DuplexAdjustment" && is("EnableDuplexAdjustmentSupport", "False"))
            return true;
        if (id == "TonerMode" && is("GalwynModel", "False"))
            return true;
        // The model lists overlap: "Universal" is in both, so it loses these four rows,
        // ImageQualityType and, unless CvNModel is "True", Resolution.
        if (isOneOf(id, quality) && isOneOf(model, qualityModels))
            return true;
        if (id == "ImageQualityType" && (isOneOf(model, sixModels) || model == "Ferrow"))
            return true;
        if (id == "Resolution" && isOneOf(model, sixModels) && !is("CvNModel", "True"))
            return true;
        if (id == "Color" && is("MonochromeModel", "True"))
            return true;
        // Ferrow is the one model that lists the darkness; the rule above takes ImageQualityType
        // from it.
        if (id == "PrinterDarkness" && model != "Ferrow")
            return true;
        if (id == "HspOverlay" && value != "True")
            return true;
        if (id == "OverlayLayering" && value != "Overlay")
            return true;
        if (id == "templateNumberOfCopies" &&
            (is("ChkNumberOfCopies", "False") || is("OneTouchShowDlg", "True")))
            return true;
        // Rotation matters for several pages on a sheet, so it remains for N-in-1 and for
        // booklets.
        if (id == "Nin1Rotation" && is("Nin1", "None") && !is("_2SidePrinting", "Booklet"))
            return true;
        return false;
    }

    // Used for booklet mode only. An empty result means that the row is not to appear.
    std::string bookletText(const std::string& id) const {
        if (id == "BookletPaperSize") {
            // "Original" or an empty print size stands for the document's own size: with
            // OriginalPaperSize "A3" the result is the A4-on-A3 text.
            std::string paper = text("PrintPaperSize");
            if (paper == "Original" || paper.empty())
                paper = text("OriginalPaperSize");
            return bookletOutputSize(paper);
        }
        if (id == "BookletNoCenterMargin")
            return is("BookletCenterMargin", "BookletCenterMargin") ? "$IDS_ON;" : "";
        if (id == "BookletStaple")
            return is("Staple", "Saddle") ? "$IDS_ON;" : "";
        // A margin that is no decimal integer reads as 0.
        const double n = leadingInteger(text(id));
        // One unit setting serves both the outer and the center margin.
        std::string unit = text("BookletCenterMarginUnit");
        if (unit == "RegionUnit")
            unit = resolvedRegionUnit();
        // Stored margins are micrometres, and 1000 make a millimetre. The cap depends on the row:
        // 20000 shows as "16.90 mm" for the center margin and "20.00 mm" for the outer one.
        if (unit == "MM")
            return fixed(std::min(n / 1000, id == "BookletCenterMarginValue" ? 16.9 : 29.6), 2) + " mm";
        // 25400 micrometres make an inch, so 12700 shows as "0.50 inch".
        return fixed(n / 25400, 2) + " inch";
    }

    // The schedule as "day/month/year hour:minutes AM|PM" on a 12-hour dial; a stored text that
    // is no time shows as it stands.
    std::string scheduleText() const {
        // Reads the tick count that DlgSchedulePrint stores under this name; "0" shows the current
        // time instead.
        const std::string stored = text("SchedulePrintDateTime");
        XUL::DateTime when;
        if (stored == "0") {
            when = XUL::DateTime::Now();
        } else if (std::optional<int64_t> seconds = decimal<int64_t>(stored)) {
            when = XUL::DateTime(*seconds, XUL::DateTimeKind::Local);
        } else {
            return stored;
        }
        if (!when.isSet())
            return stored;
        const int hour = when.getHour();
        // 15:07 becomes "3:07 PM", and noon keeps its 12.
        const int dial = hour > 12 ? hour - 12 : hour;
        std::ostringstream out;
        // A locale with digit grouping would put a separator into the year.
        out.imbue(std::locale::classic());
        out << when.getDay() << '/' << static_cast<int>(when.getMonth()) << '/' << when.getYear() << ' '
            << dial << ':' << std::setw(2) << std::setfill('0') << when.getMinute()
            << (hour < 12 ? " AM" : " PM");
        return out.str();
    }

    DlgPrintJobSettings& dialog_;
    const std::vector<SmartPtr<XUL::Visible>>& children_;
    Model& model_;
    std::set<std::string> plugins_;
    size_t index_ = 0;
    // Index of the current section's heading; 0 stands for no section so far.
    size_t lastSection_ = 0;
    int shownInSection_ = 0;
    bool stowageShown_ = false;
};

// The label table must be ready before the walk, which looks up its texts there, and the window is
// resized last, when the hidden rows are known.
void DlgPrintJobSettings::preShow() {
    // Drops the list of the previous display, so that papers added since then are found.
    customPapers_.reset();
    buildLabelTable();
    SmartPtr<XUL::Panel> panel = getGUI()->findComponent(L"dlg_settings_main");
    if (!panel)
        return;
    // A named local, because Walk keeps a reference to it.
    const std::vector<SmartPtr<XUL::Visible>> children = panel->getChildren();
    Walk(*this, children).run();
    panel->resizeWindow();
}

const std::vector<std::wstring>& DlgPrintJobSettings::customPapers() {
    if (!customPapers_) {
        // Set to an empty list before the attempt: if reading throws, the list stays empty and
        // counts as read, so the printer is not asked again, nor the warning repeated, until
        // preShow resets it.
        customPapers_.emplace();
        try {
            Printer printer(settingTextW(getHost().getConfig()["orvelle.printer.name"]));
            *customPapers_ = readCustomFormsRegistry(printer);
        } catch (const std::exception& error) {
            getHost().logWarning(
                std::string("Settings summary: the printer's custom papers cannot be read: ") + error.what() +
                "\n");
        }
    }
    return *customPapers_;
}

std::string DlgPrintJobSettings::customPaperSizeText(const std::string& rowId) {
    const bool original = rowId == "OriginalPaperSize";
    Model& model = *getModel();
    auto text = [&](const char* name) { return settingText(model.getValue(name)); };
    const std::string name = text(original ? "CustomOriginalPaperSize" : "CustomPrintPaperSize");
    const float width =
        leadingFloat(text(original ? "CustomOriginalPaperSizeWidth" : "CustomPrintPaperSizeWidth"));
    const float height =
        leadingFloat(text(original ? "CustomOriginalPaperSizeHeight" : "CustomPrintPaperSizeHeight"));
    std::wstring unit = settingTextW(model.getValue("CusPapSizUnit"));
    if (unit == L"RegionUnit")
        unit = isNorthAmericanShipment() ? L"inch" : L"mm";
    // The list alternates name and unit. The bound i + 1 ignores a last name without a unit, and
    // of several equal names the last one decides.
    const std::vector<std::wstring>& papers = customPapers();
    for (size_t i = 0; i + 1 < papers.size(); i += 2)
        if (papers[i] == widen(name))
            unit = papers[i + 1];
    // Width and height are micrometres: 210000 by 297000 gives "(210.0 x 297.0mm)".
    if (unit == L"mm")
        return name + " (" + fixed(width / 1000, 1) + " x " + fixed(height / 1000, 1) + "mm)";
    // Any unit other than "mm" ends up here; 215900 gives "8.50".
    return name + " (" + fixed(width / 25400, 2) + " x " + fixed(height / 25400, 2) + "inch)";
}

} // namespace Qvist
