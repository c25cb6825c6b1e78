// The image-quality settings in print tickets. The fragment's mapping does the generic part;
// around it, settings to ticket derives the ticket-only values (pure black per object kind, auto
// trapping, red seal), writes the adjustment levels in their ticket form, offsets the colour
// management indices and drops what the model or the level leaves out, all on a copy of the
// caller's settings that the fragment maps. Ticket to settings undoes those forms into a tree of
// its own and merges it.
#include "ImageQualityPlugin.h"

#include "TicketLevel.h"
#include "dom/Node.h"
#include "model/ColourBalanceSettings.h"
#include "model/ImageQualityTicketModels.h"
#include "properties/NumberText.h"
#include "properties/SettingText.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace Qvist;

namespace {

// A setting's text; a missing one reads as the empty text.
std::string textOf(const Property& settings, const char* name) {
    return settingText(settings[name]);
}

bool isText(const Property& settings, const char* name, const char* text) {
    return settings.exists(name) && textOf(settings, name) == text;
}

// A setting's integer reading, as settings convert their values.
int64_t integerOf(const Property& settings, const char* name) {
    return static_cast<int>(static_cast<const PropertyValue&>(settings[name]));
}

// A ticket value's integer reading: the one rule of every ticket reader.
int64_t ticketIntegerOf(const Property& values, const char* name) {
    return destringifySaturating(textOf(values, name));
}

bool isTwoColourMode(const std::string& colour) {
    return colour == "Black-White" || colour == "TwinColor";
}

// The colour whose text value drives a colour-balance range ("CyanText" for "CyanLow"); empty
// for the four adjustments, which have no ranges.
std::string rangeTextOf(std::string_view range) {
    for (std::string_view band : {"Low", "Mid", "High"})
        if (range.size() > band.size() && range.substr(range.size() - band.size()) == band)
            return std::string(range.substr(0, range.size() - band.size())) + "Text";
    return std::string();
}

// How the pure-black choice reaches the ticket: the job's mode, and the three object kinds'
// levels ("1" pure black keeping grey, "255" pure black only) for the manual choices.
struct PureBlackRow {
    const char* pureBlack;
    const char* job;
    const char* objects; // the kinds in pure black: text, graphics, images; null: none set
};

constexpr PureBlackRow kPureBlackRows[] = {
    {"None", "None", nullptr},
    {"Auto", nullptr, nullptr}, // "Automatic" with pure grey, else
                                // "AutomaticBlackOnly"
    {"Text", "Manual", "100"},
    {"Text_Graphics", "Manual", "110"},
    {"Text_Graphics_Images", "Manual", "111"},
};

void derivePureBlack(const Property& settings, Property& work) {
    if (!settings.exists("PureBlack"))
        return;
    if (isTwoColourMode(textOf(settings, "Color"))) {
        work["JobPureBlackGray"] = "Automatic";
        return;
    }
    const std::string pureBlack = textOf(settings, "PureBlack");
    const bool pureGray = isText(settings, "PureGray", "True");
    for (const PureBlackRow& row : kPureBlackRows) {
        if (pureBlack != row.pureBlack)
            continue;
        work["JobPureBlackGray"] = row.job ? row.job : pureGray ? "Automatic" : "AutomaticBlackOnly";
        if (row.objects) {
            const char* level = pureGray ? "1" : "255";
            const char* kinds[] = {"PageTextPureBlack", "PageGraphicsPureBlack", "PageImagePureBlack"};
            for (int i = 0; i < 3; ++i)
                work[kinds[i]] = row.objects[i] == '1' ? level : "0";
        }
        return;
    }
}

// An index of a colour-management list as the ticket counts it (`offset` less), or the setting
// left out for 0, "nothing chosen"; `none` is the text of the index 1 when the list has one.
void offsetIndex(const Property& settings, Property& work, const char* name, int offset, const char* none) {
    const int64_t index = integerOf(settings, name);
    if (index == 0)
        work.remove(name);
    else if (none && index == 1)
        work[name] = none;
    else
        work[name] = std::to_string(index - offset);
}

void deriveColourManagement(const Property& settings, Property& work) {
    if (textOf(settings, "ImageQualityType") != "Advanced") {
        if (settings.exists("RedSealMode"))
            work["RedSealFeature"] = isText(settings, "RedSealMode", "True") ? "01" : "00";
        return;
    }
    const int64_t custom = integerOf(settings, "CustRgbSrcProfile");
    if (custom != -1) {
        // A custom RGB profile stands for the whole colour management.
        for (const char* name :
             {"RenderingIntent", "RgbSrcProfile", "DestinationProfile", "CmykSrcProfile", "DeviceColourOnly"})
            work.remove(name);
        work["RedSealFeature"] = custom == 0 ? std::string("DEFAULT") : std::to_string(custom);
        return;
    }
    work.remove("CustRgbSrcProfile");
    work["RedSealFeature"] = "00";
    if (isText(settings, "RenderingIntent", "Default"))
        work.remove("RenderingIntent");
    offsetIndex(settings, work, "RgbSrcProfile", 1, nullptr);
    offsetIndex(settings, work, "DestinationProfile", 1, nullptr);
    offsetIndex(settings, work, "CmykSrcProfile", 2, "None");
}

// The settings of a ticket's colour-management indices back from the ticket's count.
void restoreIndex(Property& values, const char* name, int offset, const char* none) {
    if (!values.exists(name))
        values[name] = 0;
    else if (none && textOf(values, name) == none)
        values[name] = 1;
    else
        values[name] = std::to_string(ticketIntegerOf(values, name) + offset);
}

} // namespace

namespace {

constexpr const wchar_t* kFragment = L"chrome://imagequality/content/schema_imgquality.xml";

} // namespace

SmartPtr<Dom::INode> ImageQualityPlugin::getSchema() {
    return getSchemaFromURL(kFragment);
}

SmartPtr<Dom::INode> ImageQualityPlugin::convertPMtoPT(Property& settings, PTLevel level) {
    const Property& in = settings;
    // The fragment is read once for the call; the ticket is built from the settings it maps.
    SmartPtr<Dom::INode> fragment = sharedSchemaFromURL(kFragment);
    Property work = mappedSettings(*fragment, in);

    if (textOf(in, "Color") != "Black-White" && isText(in, "CvNModel", "True")) {
        if (isText(in, "AutoTrappingSetForCvNModel", "True"))
            work["AutoTrappingFeature"] = "True";
        else
            work["AutoTrappingFeature"] = Property(in["AutoTrapping"]);
    }
    derivePureBlack(in, work);
    if (isTwoColourMode(textOf(in, "Color"))) {
        if (!textOf(in, "BlackOverPrint").empty())
            work["BlackOverPrint"] = "Text_Graphics";
        if (!textOf(in, "PostscriptOverPrint").empty())
            work["PostscriptOverPrint"] = "False";
    }
    // The colour balance without its details: each colour's one value for all its ranges.
    const bool oneValuePerColour =
        in.exists("ColourBalanceDetail") && !isText(in, "ColourBalanceDetail", "True");
    for (const char* name : kColourBalanceSettings) {
        const std::string colourText = rangeTextOf(name);
        const bool fromColour = oneValuePerColour && !colourText.empty();
        work[name] = encodeTicketLevel(fromColour ? textOf(in, colourText.c_str()) : textOf(in, name));
    }
    work["Sharpness"] =
        isText(in, "SharpnessOn", "False") ? std::string("OFF") : encodeTicketLevel(textOf(in, "Sharpness"));
    deriveColourManagement(in, work);

    const std::string model = textOf(in, "ModelNumber");
    if (in.exists("Smoothing") && !isSmoothingTicketModel(model))
        work.remove("Smoothing");
    if (in.exists("PrinterDarknessOn") && !isDarknessTicketModel(model)) {
        work.remove("PrinterDarknessOn");
        work.remove("PrinterDarkness");
    }
    if (level == PTLevelJob) {
        // Until the user changes the setting, these models print thin lines and no smoothing.
        if (isEcoThinLineModel(model) && isText(in, "DistinguishThinLinesSetForEcoIstrel", "False"))
            work["DistinguishThinLines"] = "True";
        work.remove("DistinguishThinLinesSetForEcoIstrel");
        if (isDarknessTicketModel(model) && isText(in, "SmoothingSetForFerrow", "False"))
            work["Smoothing"] = "False";
        work.remove("SmoothingSetForFerrow");
    }
    if (level != PTLevelDefault)
        work.remove("ImageQualityProfile");

    SmartPtr<Dom::INode> ticket(new Dom::Node("PrintTicket", "psk", "psk"));
    addFragmentsFromSchema(ticket, fragment, work, level);
    settings.remove("RedSealFeature");
    settings.remove("AutoTrappingFeature");
    return ticket;
}

void ImageQualityPlugin::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) {
    Property read;
    readPropertiesFromSchema(ticket, sharedSchemaFromURL(kFragment), read);
    if (read.exists("AutoTrappingFeature"))
        read["AutoTrapping"] = Property(read["AutoTrappingFeature"]);
    for (const char* name : kColourBalanceSettings)
        if (read.exists(name))
            read[name] = decodeTicketLevel(textOf(read, name));
    if (read.exists("Sharpness")) {
        if (textOf(read, "Sharpness") == "OFF") {
            read["SharpnessOn"] = "False";
            read["Sharpness"] = "0";
        } else {
            read["Sharpness"] = decodeTicketLevel(textOf(read, "Sharpness"));
        }
    }
    if (isText(read, "ImageQualityType", "Advanced")) {
        if (read.exists("RedSealFeature")) {
            // The number the ticket was written with: "DEFAULT" the device's own, "00" none.
            const std::string redSeal = textOf(read, "RedSealFeature");
            read["CustRgbSrcProfile"] = redSeal == "DEFAULT" ? 0
                                        : redSeal == "00"
                                            ? -1
                                            : static_cast<int>(ticketIntegerOf(read, "RedSealFeature"));
        }
        if (!read.exists("RenderingIntent"))
            read["RenderingIntent"] = "Default";
        restoreIndex(read, "RgbSrcProfile", 1, nullptr);
        restoreIndex(read, "DestinationProfile", 1, nullptr);
        restoreIndex(read, "CmykSrcProfile", 2, "None");
    } else if (read.exists("RedSealFeature")) {
        const std::string redSeal = textOf(read, "RedSealFeature");
        if (redSeal == "01" || redSeal == "00")
            read["RedSealMode"] = redSeal == "01" ? "True" : "False";
    }
    settings.merge(read);
}
