// A print ticket back into the Basic settings: the schema document's features set their
// settings, then the values that exist only in tickets become the tab's own again, and the parts
// the tab wrote itself (media size, collation) are read. A part of the ticket that is not shaped
// as written is passed over, so a ticket never leaves the settings half read.
#include "basic/BasicPlugin.h"

#include "core/Scramble.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "dom/Attribute.h"
#include "model/ModelIdentifiers.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "ticket/BasicTicket.h"
#include "ticket/TicketSettings.h"
#include "ui/components/pickers/DateTime.h"

#include <cstdint>

using namespace Qvist;
using namespace Qvist::TicketSettings;

namespace {

std::string nameOf(const SmartPtr<Dom::INode>& node) {
    return node && node->containsAttr("name") ? node->getAttr("name").toString() : std::string();
}

// The text after the first colon of an option name; the whole name without one.
std::string localName(const std::string& name) {
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

void copy(Property& settings, const char* to, const char* from) {
    settings[to] = static_cast<const PropertyValue&>(settings[from]);
}

std::string twinColourFromTicket(const std::string& mode) {
    static const std::pair<const char*, const char*> modes[] = {
        {"TwinColor_2KG", "TwinColorGreen"},  {"TwinColor_2KB", "TwinColorBlue"},
        {"TwinColor_2KC", "TwinColorCyan"},   {"TwinColor_2KM", "TwinColorMagenta"},
        {"TwinColor_2KY", "TwinColorYellow"}, {"TwinColor_2KW", "TwinColorWhite"},
    };
    for (const auto& [ticket, setting] : modes)
        if (mode == ticket)
            return setting;
    return "TwinColorRed";
}

const char* nupOf(int pages) {
    switch (pages) {
    case 2:
        return "_2in1";
    case 4:
        return "_4in1";
    case 6:
        return "_6in1";
    case 8:
        return "_8in1";
    case 9:
        return "_9in1";
    case 16:
        return "_16in1";
    default:
        return "None";
    }
}

// The "value" of the scored property's only child when that child is a Value; none otherwise
// (a parameter reference, or a property of another shape).
std::optional<std::string> scoredValue(const SmartPtr<Dom::INode>& scored) {
    if (!scored || scored->getNumChildren() != 1)
        return std::nullopt;
    SmartPtr<Dom::INode> value = scored->getChild(0);
    if (value->getName() != "Value" || !value->containsAttr("value"))
        return std::nullopt;
    return value->getAttr("value").toString();
}

void readCollation(const SmartPtr<Dom::INode>& root, Property& settings) {
    if (settings.exists("CopyHandling"))
        return;
    SmartPtr<Dom::INode> feature = findNamedChild(root, "psk:JobCollateAllDocuments");
    if (!feature || feature->getNumChildren() == 0 || !feature->getChild(0)->containsAttr("name"))
        return;
    const std::string option = localName(nameOf(feature->getChild(0)));
    settings["CopyHandling"] = option == "Uncollated"    ? "Group"
                               : option == "RotatedSort" ? "RotatedSort"
                                                         : "Sort";
}

void readMediaSize(const SmartPtr<Dom::INode>& root, Property& settings) {
    SmartPtr<Dom::INode> feature = findNamedChild(root, "psk:PageMediaSize");
    if (!feature)
        return;
    SmartPtr<Dom::INode> option = feature->getNumChildren() > 0 ? feature->getChild(0) : nullptr;
    const std::string name = nameOf(option);
    const bool named = name.find("UserForm") != std::string::npos;
    if (named || name.find("CustomMediaSize") != std::string::npos) {
        settings["PaperSize"] = "Custom";
        settings["PrintPaperSize"] = "Custom";
        settings["CustomPrintPaperSize"] = named ? localName(name) : std::string("CustomMediaSize");
        const std::pair<const char*, std::pair<const char*, const char*>> sides[] = {
            {"psk:MediaSizeWidth", {"CustomPrintPaperSizeWidth", "CustomPaperSizeWidth"}},
            {"psk:MediaSizeHeight", {"CustomPrintPaperSizeHeight", "CustomPaperSizeHeight"}},
        };
        for (const auto& [scored, features] : sides)
            if (const std::optional<std::string> value = scoredValue(findNamedChild(option, scored))) {
                settings[features.first] = *value;
                copy(settings, features.second, features.first);
            }
        if (named) {
            copy(settings, "UserFormName", "CustomPrintPaperSize");
            copy(settings, "UserFormWidth", "CustomPrintPaperSizeWidth");
            copy(settings, "UserFormHeight", "CustomPrintPaperSizeHeight");
        }
    }
    if (!settings.exists("OriginalPaperSize")) {
        settings["OriginalPaperSize"] = isNorthAmericanShipment() ? "Letter" : "A4";
        settings["CustomOriginalPaperSize"] = "";
        settings["CustomOriginalPaperSizeWidth"] = 1;
        settings["CustomOriginalPaperSizeHeight"] = 1;
    }
    if (!settings.exists("PrintPaperSize")) {
        settings["PrintPaperSize"] = "Original";
        settings["CustomPrintPaperSize"] = "";
        settings["CustomPrintPaperSizeWidth"] = 1;
        settings["CustomPrintPaperSizeHeight"] = 1;
    }
    // Tab paper only comes in the two tab sizes.
    if (is(settings, "PaperType", "Tab")) {
        if (is(settings, "PaperSize", "A4"))
            settings["PaperSize"] = "A4Tab";
        else if (is(settings, "PaperSize", "Letter"))
            settings["PaperSize"] = "LetterTab";
        else
            settings["PaperType"] = "Plain";
    }
}

void readJobType(Property& settings) {
    if (text(settings, "PrintJob").find(';') != std::string::npos)
        for (const std::string& part : tokenize(text(settings, "PrintJob"), std::string(";"))) {
            if (part == "Stowage")
                settings["PrintJob"] = "Stowage";
            else if (part == "Normal")
                settings["stowageBoxPrint"] = "true";
        }
    if (settings.exists("Multiple")) {
        if (is(settings, "PrintJob", "Stowage"))
            settings["MultiPrintJobStowage"] = "true";
        settings["PrintJob"] = "Multiple";
        settings.remove("Multiple");
        const bool hold = settings.exists("Hold");
        const bool proof = settings.exists("Proof");
        const bool isPrivate = settings.exists("Private");
        removeIfExists(settings, "Hold");
        removeIfExists(settings, "Proof");
        if (isPrivate)
            privatePrintFromTicket(settings);
        if (proof && hold)
            settings["MultiPrintJobType"] = "ProofHoldPrint";
        else if (proof && isPrivate)
            settings["MultiPrintJobType"] = "ProofPrivatePrint";
        else if (proof)
            settings["MultiPrintJobType"] = "ProofPrint";
        else if (hold)
            settings["MultiPrintJobType"] = "HoldPrint";
        else if (isPrivate)
            settings["MultiPrintJobType"] = "PrivatePrint";
        else if (settings.exists("Scheduled")) {
            settings["MultiPrintJobType"] = "SchedulePrint";
            scheduleFromTicket(settings);
        }
        return;
    }
    if (settings.exists("Scheduled")) {
        settings["PrintJob"] = "Scheduled";
        scheduleFromTicket(settings);
    } else if (settings.exists("Private")) {
        settings["PrintJob"] = "Private";
        privatePrintFromTicket(settings);
    } else if (settings.exists("Hold")) {
        settings.remove("Hold");
        settings["PrintJob"] = "Hold";
    } else if (settings.exists("Proof")) {
        settings.remove("Proof");
        settings["PrintJob"] = "Proof";
    }
}

void readColour(Property& settings) {
    if (!settings.exists("Color"))
        return;
    const std::string colour = text(settings, "Color");
    if (colour == "Color" && settings.exists("ColorRenderMode")) {
        const std::string mode = text(settings, "ColorRenderMode");
        if (mode == "Automatic" || mode == "Auto" || mode == "Black-White") {
            settings["Color"] = "Auto";
        } else if (mode.find("Twin") != std::string::npos) {
            settings["Color"] = "TwinColor";
            settings["ColorRenderMode"] = twinColourFromTicket(mode);
        }
    } else if (colour == "Black-White") {
        settings["ColorRenderMode"] = "Black-White";
    }
}

// Digits only, exactly `count` of them.
std::optional<unsigned> digits(const std::string& text, size_t from, size_t count) {
    unsigned value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
    }
    return value;
}

} // namespace

void BasicPlugin::convertPTtoPM(SmartPtr<Dom::INode> ticket, Property& settings) {
    readPropertiesFromSchema(ticket, settings);
    leftBox->PTtoPM(ticket, settings);
    SmartPtr<Dom::INode> root = ticket;
    if (root && root->getName() == "ROOT")
        root = root->getFirstChild();
    if (existsAndIs(settings, "Rotate180", "Rotate180") && settings.exists("Orientation")) {
        if (is(settings, "Orientation", "Portrait"))
            settings["Orientation"] = "ReversePortrait";
        else if (is(settings, "Orientation", "Landscape"))
            settings["Orientation"] = "ReverseLandscape";
    }
    if (settings.exists("Nin1PagesPerSheet"))
        settings["Nin1"] =
            nupOf(static_cast<int>(static_cast<const PropertyValue&>(settings["Nin1PagesPerSheet"])));
    if (root) {
        readCollation(root, settings);
        readMediaSize(root, settings);
    }
    readJobType(settings);
    // A password the ticket carries for another job type is stored the same way: its clear
    // form never stays in the settings.
    privatePasswordFromTicket(settings);
    if (settings.exists("stowageBoxPasswordEx")) {
        copy(settings, "stowageBoxPassword", "stowageBoxPasswordEx");
        settings.remove("stowageBoxPasswordEx");
    }
    readColour(settings);
    if (settings.exists("PageOrder")) {
        if (is(settings, "PageOrder", "LeftToRight"))
            settings["PageOrder"] = "L2R";
        else if (is(settings, "PageOrder", "RightToLeft"))
            settings["PageOrder"] = "R2L";
    }
    if (is(settings, "Destination", "Inner")) {
        std::string family;
        modelFamilyOf(text(settings, "ModelNumber"), family);
        if (family == "EX-VQ" || family == "Corlis" || family == "Brevan")
            settings["Destination"] = "UpperExit";
    }
    if (settings.exists("DuplexMode")) {
        if (!is(settings, "_2SidePrinting", "Booklet"))
            copy(settings, "_2SidePrinting", "DuplexMode");
        settings.remove("DuplexMode");
    }
    if ((is(settings, "PaperType", "Tab") || is(settings, "PaperSize", "A4Tab") ||
         is(settings, "PaperSize", "LetterTab")) &&
        settings.exists("TabPaperManufacturer")) {
        const std::string maker = text(settings, "TabPaperManufacturer");
        if (maker == "Blanks-USA-Copy-5Tab")
            settings["TabPaperManufacturer"] = "Blanks-USA-Copy-5";
        else if (maker == "Blanks-USA-Copy-8Tab")
            settings["TabPaperManufacturer"] = "Blanks-USA-Copy-8";
        else if (maker == "CustomTab")
            settings["TabPaperManufacturer"] = "Custom";
        removeIfExists(settings, "BasicTabPaper");
    }
}

void Qvist::privatePrintFromTicket(Property& settings) {
    removeIfExists(settings, "Private");
    privatePasswordFromTicket(settings);
}

void Qvist::privatePasswordFromTicket(Property& settings) {
    const bool wide = is(settings, "ExtendCharsforPassword", "True");
    if (settings.exists("PrivatePrintPswd")) {
        settings["PrivatePrintPassword"] = wide ? encryptUTF16(settingTextW(settings["PrivatePrintPswd"]))
                                                : Encrypt(text(settings, "PrivatePrintPswd"));
        settings.remove("PrivatePrintPswd");
    } else if (settings.exists("PrivatePrintPswdEx")) {
        // A marked form is the ticket's own scramble: the stored form is made from its text.
        const std::string ticketForm = text(settings, "PrivatePrintPswdEx");
        if (isMarkedUTF8(ticketForm)) {
            const std::string clear = decryptUTF8(ticketForm);
            settings["PrivatePrintPassword"] = wide ? encryptUTF16(widen(clear)) : Encrypt(clear);
        } else {
            settings["PrivatePrintPassword"] = ticketForm;
        }
        settings.remove("PrivatePrintPswdEx");
    }
}

void Qvist::scheduleFromTicket(Property& settings) {
    const std::string date = text(settings, "SchedulePrintDate");
    const std::string time = text(settings, "SchedulePrintTime");
    // Read only when the text has the field's length; an empty text gives no value.
    auto field = [](const std::string& text, size_t length, size_t from, size_t count) {
        return text.size() == length ? digits(text, from, count) : std::optional<unsigned>();
    };
    const std::optional<unsigned> year = field(date, 8, 0, 4), month = field(date, 8, 4, 2),
                                  day = field(date, 8, 6, 2), hour = field(time, 4, 0, 2),
                                  minute = field(time, 4, 2, 2);
    removeIfExists(settings, "Scheduled");
    if (!year || !month || !day || !hour || !minute || *year < 1970 || *year > 2105 || *month < 1 ||
        *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59) {
        Services::Logger::getInstance()->print(Services::Logger::kWarning,
                                               "Basic tab: a ticket's scheduled time \"" + date + " " + time +
                                                   "\" is not a date and time; no schedule was set\n");
        return;
    }
    XUL::DateTime when = XUL::DateTime::TimeZero();
    when.setYear(static_cast<int>(year.value_or(0)))
        .setMonth(static_cast<XUL::Month>(month.value_or(1)))
        .setDay(static_cast<int>(day.value_or(1)))
        .setHour(static_cast<int>(hour.value_or(0)))
        .setMinute(static_cast<int>(minute.value_or(0)))
        .setSecond(0);
    settings["SchedulePrintDateTime"] = static_cast<unsigned int>(static_cast<uint32_t>(when.getTicks()));
}

void Qvist::modelFamilyOf(const std::string& modelNumber, std::string& family) {
    if (const ModelIdentifier* model = findModelIdentifier(widen(modelNumber)))
        family = model->selection;
}

SmartPtr<Dom::INode> Qvist::findNamedChild(SmartPtr<Dom::INode> parent, const std::string& name) {
    if (!parent)
        return nullptr;
    for (size_t i = 0; i < parent->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = parent->getChild(i);
        if (child->containsAttr("name") && child->getAttr("name").toString() == name)
            return child;
    }
    return nullptr;
}
