/*
 * Translates between the public fields of a DEVMODE and the driver's named settings, in both
 * directions. Loading turns each flagged field into setting texts, and the settings already
 * present influence the outcome. Writing does the reverse, but it also collects feature and option
 * pairs that go to the core driver in one pass at the end, when a core is given. Paper is the
 * hardest part: a size may be known by number, by form name or only by its dimensions, and these
 * are tried in turn. Records measure paper in tenths of a millimetre, while forms and the size
 * settings use units a hundred times finer.
 */
#include "devmode/PublicDevMode.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "core/UnitArray.h"
#include "devmode/DevmodeRecord.h"
#include "forms/Forms.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include <wingdi.h>

#include <cstddef>
#include <cstring>

namespace Qvist {

namespace {

using Log = Services::Logger;

constexpr size_t kMaxOptionLength = 255; // an option keyword from the core is read this far at most

// Looks the name up with find on a const tree, so asking about a missing setting does not create
// it. A missing setting gives false.
bool existsAndEquals(const Property& settings, const char* name, const char* text) {
    auto found = settings.find(std::string(name));
    return found != settings.end() && settingIs(found->second, text);
}

// Not the negation of existsAndEquals: a missing setting gives false here too. Callers rely on
// this, so that a booklet setting that is absent does not count as a booklet.
bool existsAndIsNot(const Property& settings, const char* name, const char* text) {
    auto found = settings.find(std::string(name));
    return found != settings.end() && !settingIs(found->second, text);
}

// The PostScript variant of the core, held for one call and released on every way out.
class PostScriptCore {
public:
    // A null core leaves the pointer null, and a failed query resets it, so the destructor
    // releases only an interface that was really obtained.
    explicit PostScriptCore(IPrintCoreHelper* core) {
        if (core && core->QueryInterface(IID_IPrintCoreHelperPS, reinterpret_cast<void**>(&ps_)) != S_OK)
            ps_ = nullptr;
    }
    ~PostScriptCore() {
        if (ps_)
            ps_->Release();
    }
    // A copy would hold the same interface without a reference of its own, and the two destructors
    // would release it twice.
    PostScriptCore(const PostScriptCore&) = delete;
    PostScriptCore& operator=(const PostScriptCore&) = delete;
    explicit operator bool() const { return ps_ != nullptr; }

private:
    IPrintCoreHelperPS* ps_ = nullptr;
};

// Gives an empty text when the record is too short to hold a form name, so callers need no length
// check of their own.
std::string formNameOf(const DEVMODEW* devmode) {
    return QV_IN_RECORD(devmode, dmFormName) ? narrow(fromUnitArray(devmode->dmFormName, CCHFORMNAME))
                                             : std::string();
}

// Has no length check because dmDeviceName is the first member of a DEVMODE; callers have already
// established that the later dmFields lies inside the record.
std::string deviceNameOf(const DEVMODEW* devmode) {
    return narrow(fromUnitArray(devmode->dmDeviceName, CCHDEVICENAME));
}

// The name of the first custom form of the printer whose size in tenths of a millimetre is
// width by length; empty when none is.
std::string customFormOfSize(Property& settings, int width, int length) {
    // The division brings form sizes down to the record's tenths of a millimetre and drops the
    // remainder: 210000 becomes 2100, and so does 210099. Both dimensions must match in the given
    // order, so a rotated form is not found.
    for (const Form& form : getCustomForms(Printer(settingText(settings["orvelle.printer.name"]))))
        if (form.width / 100 == width && form.height / 100 == length)
            return narrow(form.name);
    return std::string();
}

} // namespace

// The lookup tables are taken once here and used by the later calls. isPostScript stays false
// until writeProperties is first given a core.
PublicDevMode::PublicDevMode(SmartPtr<Services::Logger>, int32_t)
    : paperNames(PaperNames::paperNames()), binNames(PaperNames::binNames()),
      mediaNames(PaperNames::mediaNames()), binOptions(PaperNames::binOptions()) {}

PublicDevMode::~PublicDevMode() {}

// Windows numbers the lower bin 2 and the middle bin 3, which is why 2 gives Drawer3 and 3 gives
// Drawer2. Codes from 257 up lie in the range Windows leaves to drivers. An unlisted code gives an
// empty text. The mapping is fixed here and does not consult binNames.
std::string PublicDevMode::paperSourceToString(const int16_t& source) {
    switch (source) {
    case 1:
        return "Drawer1";
    case 2:
        return "Drawer3";
    case 3:
        return "Drawer2";
    case 4:
        return "Bypass";
    case 7:
    case 15:
        return "Auto";
    case 11:
        return "ExternalLCF";
    case 257:
        return "Drawer4";
    case 258:
        return "LCF";
    case 259:
        return "Inserter";
    default:
        return std::string();
    }
}

// Each group below runs only when its dmFields bit is set and its field lies inside the record;
// otherwise the settings of that group keep their values. The check is made on the furthest field
// a group needs, which covers the ones before it.
void PublicDevMode::loadProperties(DEVMODEW* devmode, IPrintCoreHelper* core, Property& settings) {
    if (!devmode || !QV_IN_RECORD(devmode, dmFields))
        return;
    const DWORD fields = devmode->dmFields;

    if ((fields & DM_ORIENTATION) && QV_IN_RECORD(devmode, dmOrientation)) {
        // The public record knows only portrait and landscape, so the reversed variants come from
        // the Rotate180 setting. With it, a portrait record loads as ReversePortrait.
        const bool reversed = existsAndEquals(settings, "Rotate180", "Rotate180");
        if (devmode->dmOrientation == DMORIENT_PORTRAIT)
            settings["Orientation"] = reversed ? "ReversePortrait" : "Portrait";
        else
            settings["Orientation"] = reversed ? "ReverseLandscape" : "Landscape";
    }

    // A user-defined size may arrive with only width and length flagged, without DM_PAPERSIZE. It
    // is accepted when no form name is flagged and the paper number is DMPAPER_USER.
    const bool userSize = !(fields & DM_FORMNAME) && (fields & DM_PAPERWIDTH) && (fields & DM_PAPERLENGTH) &&
                          QV_IN_RECORD(devmode, dmPaperWidth) && devmode->dmPaperSize == DMPAPER_USER;
    // dmPaperWidth follows dmPaperSize and dmPaperLength in the structure, so this one check
    // admits all three.
    if (((fields & DM_PAPERSIZE) || userSize) && QV_IN_RECORD(devmode, dmPaperWidth)) {
        const int16_t id = devmode->dmPaperSize;
        const int16_t width = devmode->dmPaperWidth;
        const int16_t length = devmode->dmPaperLength;
        std::string name = (fields & DM_FORMNAME) ? formNameOf(devmode) : std::string();
        if (id == DMPAPER_USER) {
            if ((name == "A4" && width != 2100 && length != 2970) ||
                (name == "Letter" && width != 2159 && length != 2794))
                name.clear();
        }
        // With no usable name in the record, the core driver is asked for its current paper
        // option. The feature is called PageSize by the PostScript core and PaperSize otherwise.
        // The length passed covers the public part and the private bytes behind it.
        if (core && name.empty()) {
            const char* feature = PostScriptCore(core) ? "PageSize" : "PaperSize";
            LPCSTR option = nullptr;
            if (!deviceNameOf(devmode).empty() &&
                core->GetOption(devmode, static_cast<DWORD>(devmode->dmSize) + devmode->dmDriverExtra,
                                feature, &option) == S_OK &&
                option)
                name.assign(option, strnlen(option, kMaxOptionLength));
        }
        const bool large = static_cast<bool>(settings["LargePaperSizeSupportInOPS"]);
        const std::wstring wideName = widen(name);
        const bool named = PaperNames::isNamedPaper(wideName, large);

        // Standard numbers are resolved through the table first and then adjusted by the special
        // cases below.
        if (id <= DMPAPER_LAST) {
            settings["OriginalPaperSize"] = "";
            settings["CustomOriginalPaperSize"] = "";
            std::string paper = PaperNames::nameOf(paperNames, id);
            // The table name alone cannot tell these two apart, so the dimensions decide: Folio at
            // 2159 by 3302, that is 215.9 by 330.2 mm, becomes Legal13.
            if (paper == "Folio" && length == 3302 && width == 2159)
                paper = "Legal13";
            // Clearing the name leaves A2 unresolved when large paper is not enabled, which sends
            // it on to the match by size below, unless a recognised name fills it in first.
            if (paper == "A2" && !settingIs(settings["LargePaperSizeSupportInOPS"], "True"))
                paper.clear();
            if (id == 52)
                paper = "A3Wide";
            settings["OriginalPaperSize"] = paper;
            // A recognised name wins over the number, so this must come after the table result has
            // been stored.
            if (named)
                settings["OriginalPaperSize"] = PaperNames::namedPaperToDriverName(wideName);
        } else if (named) {
            settings["OriginalPaperSize"] = "";
            settings["CustomOriginalPaperSize"] = "";
            settings["OriginalPaperSize"] = PaperNames::namedPaperToDriverName(wideName);
        }

        // Reached when neither number nor name settled the paper. For example, number 300 with an
        // unrecognised form name comes here even if an earlier load left a value in
        // OriginalPaperSize.
        if (settingText(settings["OriginalPaperSize"]).empty() || (id > DMPAPER_LAST && !named)) {
            const std::string match = PaperNames::matchFormBySize(name, width, length);
            if (!match.empty()) {
                settings["OriginalPaperSize"] = match;
            } else {
                settings["OriginalPaperSize"] = "Custom";
                settings["CustomOriginalPaperSize"] = "";
                // The form name is read from the record again, whether or not DM_FORMNAME is set,
                // because the name variable may hold an option from the core driver instead.
                if (const std::string formName = formNameOf(devmode); !formName.empty())
                    settings["CustomOriginalPaperSize"] = formName;
                const std::string device = deviceNameOf(devmode);
                // 118 counts as "at most 118" above but as "118 or more" here.
                if (id < DMPAPER_LAST) {
                    if (!device.empty() && device != "PostScript")
                        if (std::string form = customFormOfSize(settings, width, length); !form.empty())
                            settings["CustomOriginalPaperSize"] = form;
                } else if (userSize) {
                    if (!device.empty())
                        if (std::string form = customFormOfSize(settings, width, length); !form.empty())
                            settings["CustomOriginalPaperSize"] = form;
                } else if (settingText(settings["CustomOriginalPaperSize"]).empty()) {
                    // A high number with neither a user size nor a form name has nothing to
                    // identify it, so the regional default replaces Custom. The dimensions are
                    // still stored below.
                    settings["OriginalPaperSize"] = isNorthAmericanShipment() ? "Letter" : "A4";
                }
                // Converts tenths of a millimetre to the finer unit of the settings: a width of
                // 2100 is stored as 210000.
                settings["CustomOriginalPaperSizeWidth"] = width * 100;
                settings["CustomOriginalPaperSizeHeight"] = length * 100;
            }
            settings["PaperSizeWidth"] = width * 100;
            settings["PaperSizeHeight"] = length * 100;
        }

        Property& printPaper = settings["PrintPaperSize"];
        // The paper printed on follows the document's paper unless a different print paper was
        // chosen. This has to run after the original size is resolved, since it copies those
        // results.
        if (settingIs(printPaper, "Original") || settingText(printPaper).empty()) {
            settings["PaperSize"] = settings["OriginalPaperSize"];
            settings["CustomPaperSizeWidth"] = settings["CustomOriginalPaperSizeWidth"];
            settings["CustomPaperSizeHeight"] = settings["CustomOriginalPaperSizeHeight"];
        } else {
            settings["CustomPaperSizeWidth"] = settings["CustomPrintPaperSizeWidth"];
            settings["CustomPaperSizeHeight"] = settings["CustomPrintPaperSizeHeight"];
            settings["PaperSize"] = settings["PrintPaperSize"];
        }
    }

    if ((fields & DM_COPIES) && QV_IN_RECORD(devmode, dmCopies)) {
        // The previous count is saved before the record's value overwrites it; in the other order
        // both settings would hold the new count.
        if (settings.exists("NumberOfCopies"))
            settings["PrivateNumberOfCopies"] = settings["NumberOfCopies"];
        settings["NumberOfCopies"] = static_cast<int>(devmode->dmCopies);
    }

    // The record's source is taken only when OverrideDPS exists and is False; a missing setting
    // leaves PaperSource alone.
    if ((fields & DM_DEFAULTSOURCE) && QV_IN_RECORD(devmode, dmDefaultSource) &&
        existsAndEquals(settings, "OverrideDPS", "False"))
        settings["PaperSource"] = PaperNames::nameOf(binNames, devmode->dmDefaultSource);

    if ((fields & DM_COLOR) && QV_IN_RECORD(devmode, dmColor)) {
        const std::string old = settingText(settings["Color"]);
        if (devmode->dmColor == DMCOLOR_MONOCHROME) {
            settings["Color"] = "Black-White";
            settings["ColorRenderMode"] = "Black-White";
        } else if (old.empty() || old == "Black-White" || old == "Auto") {
            const bool coin = settingIs(settings["CoinController"], "True");
            settings["Color"] = coin ? "Color" : "Auto";
            settings["ColorRenderMode"] = coin ? "FullColor" : "Auto";
        }
    }

    if ((fields & DM_DUPLEX) && QV_IN_RECORD(devmode, dmDuplex)) {
        // The record has no booklet value. Horizontal duplex therefore loads as Booklet when a
        // booklet binding is set, and as ShortEdge otherwise.
        if (devmode->dmDuplex == DMDUP_HORIZONTAL)
            settings["_2SidePrinting"] =
                existsAndIsNot(settings, "DocumentBinding_Booklet", "None") ? "Booklet" : "ShortEdge";
        else if (devmode->dmDuplex == DMDUP_VERTICAL)
            settings["_2SidePrinting"] = "LongEdge";
        else
            settings["_2SidePrinting"] = "None";
    }

    if ((fields & DM_MEDIATYPE) && QV_IN_RECORD(devmode, dmMediaType))
        settings["PaperType"] = PaperNames::nameOf(mediaNames, static_cast<int32_t>(devmode->dmMediaType));
}

// Settings that do not exist leave their fields untouched, apart from the ICM group near the end.
// Some choices go into the record, some become pairs for the core driver and some do both,
// depending on whether a core is present and whether it is PostScript.
void PublicDevMode::writeProperties(DEVMODEW* devmode, IPrintCoreHelper* core, Property& settings) {
    if (!devmode || !QV_IN_RECORD(devmode, dmFields))
        return;
    const PostScriptCore postScript(core);
    // The kind of core is remembered in the object, so a later call without a core still uses the
    // answer from the last call that had one.
    if (core)
        isPostScript = static_cast<bool>(postScript);
    const bool ps = isPostScript;
    std::map<std::string, std::string> pairs;
    const char* const paperFeature = ps ? "PageSize" : "PaperSize";
    const char* const customOption = ps ? "CustomPageSize" : "CUSTOMSIZE";

    if (settings.exists("OriginalPaperSize") && QV_IN_RECORD(devmode, dmFormName)) {
        // Explicit dimensions take precedence over the paper number in a DEVMODE, so flags left
        // from an earlier paper must go first. The branches below set them again only where the
        // dimensions are needed.
        devmode->dmFields &= ~static_cast<DWORD>(DM_PAPERLENGTH | DM_PAPERWIDTH);
        const std::string name = settingText(settings["OriginalPaperSize"]);
        if (name == "Custom") {
            pairs[paperFeature] = customOption;
            const std::string custom = settingText(settings["CustomOriginalPaperSize"]);
            const std::list<Form2> forms =
                getAllForms(Printer(settingText(settings["orvelle.printer.name"])));
            const Form2 key = Form2::byWinName(widen(custom));
            for (auto form = forms.begin(); form != forms.end(); ++form) {
                // Looks for the chosen custom form by name among the printer's forms. Only the
                // first match is used, and if none matches, the record keeps its paper number and
                // form name.
                if (!(*form == key))
                    continue;
                devmode->dmFields |= DM_PAPERSIZE | DM_FORMNAME;
                devmode->dmPaperSize = form->id;
                toUnitArray(widen(custom), devmode->dmFormName, CCHFORMNAME);
                const Form2 size = Form2::bySizeInMM(form->width / 100, form->height / 100);
                bool earlier = false;
                // Searches the forms listed before the chosen one for the same size. Dimensions
                // are flagged only when the size is neither built in nor already taken by an
                // earlier form; otherwise number and name alone describe the paper.
                for (auto before = forms.begin(); before != form && !earlier; ++before)
                    earlier = *before == size;
                if (!form->matchesBuiltinSize() && !earlier) {
                    devmode->dmPaperWidth = static_cast<short>(form->width / 100);
                    devmode->dmPaperLength = static_cast<short>(form->height / 100);
                    devmode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
                }
                break;
            }
        } else {
            devmode->dmFields |= DM_PAPERSIZE;
            std::string option = PaperNames::driverNameToOptionName(name);
            int32_t id = PaperNames::idOfName(paperNames, name);
            // Two table numbers are replaced before they are stored: a name found at 3 is written
            // as 17, and one found at 14 as 60. loadProperties will later look up the written
            // number, not the one found here.
            if (id == 14)
                id = 60;
            else if (id == 3)
                id = 17;
            // Tests what the record held before this call. A record already at number 47 and 220
            // by 220 mm keeps its number and size, and the core driver is given the custom option.
            if (devmode->dmPaperSize == 47 && devmode->dmPaperWidth == 2200 &&
                devmode->dmPaperLength == 2200) {
                option = customOption;
            } else if (id > 0) {
                devmode->dmPaperSize = static_cast<short>(id);
            } else {
                // The table has no number for this paper, so the record describes it by form name
                // and dimensions, all derived from the option name.
                devmode->dmFields |= DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH;
                toUnitArray(widen(option), devmode->dmFormName, CCHFORMNAME);
                devmode->dmPaperWidth = PaperNames::paperWidthOf(option);
                devmode->dmPaperLength = PaperNames::paperLengthOf(option);
            }
            pairs[paperFeature] = option;
        }
    }

    if (settings.exists("Orientation") && QV_IN_RECORD(devmode, dmOrientation)) {
        if (settingIs(settings["Orientation"], "Portrait"))
            devmode->dmOrientation = DMORIENT_PORTRAIT;
        else if (settingIs(settings["Orientation"], "Landscape"))
            devmode->dmOrientation = DMORIENT_LANDSCAPE;
    }

    if (settings.exists("NumberOfCopies") && QV_IN_RECORD(devmode, dmCopies)) {
        devmode->dmFields |= DM_COPIES;
        // The template's count is used only when both its settings exist, its check box is on and
        // the template profile was clicked. If any of these fails, the ordinary count is written.
        const bool fromTemplate = settings.exists("ChkNumberOfCopies") &&
                                  settings.exists("templateNumberOfCopies") &&
                                  settingIs(settings["ChkNumberOfCopies"], "True") &&
                                  settingIs(settings["templateProfileClicked"], "True");
        devmode->dmCopies = static_cast<short>(
            static_cast<int>(settings[fromTemplate ? "templateNumberOfCopies" : "NumberOfCopies"]));
    }

    if (settings.exists("PaperSource")) {
        const std::string source = settingText(settings["PaperSource"]);
        // A core that is not PostScript takes the source as a feature, with an empty option for a
        // source not in the table. In the other cases the bin number goes into the record itself.
        if (!ps && core) {
            auto option = binOptions.find(source);
            pairs["InputBin"] = option == binOptions.end() ? std::string() : option->second;
        } else if (QV_IN_RECORD(devmode, dmDefaultSource)) {
            devmode->dmFields |= DM_DEFAULTSOURCE;
            devmode->dmDefaultSource = static_cast<short>(PaperNames::idOfName(binNames, source));
        }
    }

    if (settings.exists("Collate") && QV_IN_RECORD(devmode, dmCollate)) {
        devmode->dmFields |= DM_COLLATE;
        // Only the exact choice uncollate turns collation off; any other value, even an empty one,
        // turns it on.
        const bool collate = !settingIs(settings["Collate"], "uncollate");
        devmode->dmCollate = collate ? DMCOLLATE_TRUE : DMCOLLATE_FALSE;
        pairs["Collate"] = collate ? "ON" : "OFF";
    }

    if (settings.exists("Resolution") && QV_IN_RECORD(devmode, dmYResolution)) {
        devmode->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
        const std::string resolution = settingText(settings["Resolution"]);
        // 600 by 600 is the default for any unlisted text. When dmYResolution is set,
        // dmPrintQuality holds the horizontal resolution, so _600x1200dpi changes only the
        // vertical value.
        const char* option = "DPI600";
        devmode->dmPrintQuality = 600;
        devmode->dmYResolution = 600;
        if (resolution == "_600x1200dpi") {
            devmode->dmYResolution = 1200;
            option = "DPI600x1200";
        } else if (resolution == "_1200dpi") {
            devmode->dmPrintQuality = 1200;
            devmode->dmYResolution = 1200;
            option = "DPI1200";
        }
        if (!ps)
            pairs["Resolution"] = option;
    }

    if (settings.exists("Color") && QV_IN_RECORD(devmode, dmColor)) {
        devmode->dmFields |= DM_COLOR;
        // Auto is written as colour because the record has no third value. Loading such a record
        // back leaves an existing Auto in place, so the choice survives the round trip.
        devmode->dmColor = settingIs(settings["Color"], "Black-White") ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    }

    if (settings.exists("_2SidePrinting")) {
        const std::string sides = settingText(settings["_2SidePrinting"]);
        // With a core, duplex is set as a feature and dmDuplex is not touched here; without one,
        // the field is written directly. The two kinds of core use different option names for the
        // same edge.
        if (core) {
            if (sides == "ShortEdge" || sides == "Booklet")
                pairs["Duplex"] = ps ? "DuplexTumble" : "HORIZONTAL";
            else if (sides == "LongEdge")
                pairs["Duplex"] = ps ? "DuplexNoTumble" : "VERTICAL";
            else
                pairs["Duplex"] = ps ? "None" : "NONE";
        } else if (QV_IN_RECORD(devmode, dmDuplex)) {
            devmode->dmFields |= DM_DUPLEX;
            // A booklet binding takes priority: the result is horizontal even when the sides
            // setting says LongEdge.
            if (existsAndIsNot(settings, "DocumentBinding_Booklet", "None") || sides == "ShortEdge")
                devmode->dmDuplex = DMDUP_HORIZONTAL;
            else
                devmode->dmDuplex = sides == "LongEdge" ? DMDUP_VERTICAL : DMDUP_SIMPLEX;
        }
    }

    if (settings.exists("PaperType")) {
        std::string type = settingText(settings["PaperType"]);
        const bool mediaField = QV_IN_RECORD(devmode, dmMediaType);
        // For a PostScript core these three types go into dmMediaType by number, while other types
        // are sent as the MediaType feature below.
        if (core && ps && (type == "Plain" || type == "Transparency" || type == "Envelope")) {
            if (mediaField) {
                devmode->dmFields |= DM_MEDIATYPE;
                devmode->dmMediaType = static_cast<DWORD>(PaperNames::idOfName(mediaNames, type));
            }
        } else if (core) {
            // Translates the two setting names that differ from the core's option names; the rest
            // pass through unchanged.
            pairs["MediaType"] = type == "Plain_Auto"     ? "Plain"
                                 : type == "EnvelopeBack" ? "EnvelopePlainBack"
                                                          : type;
        } else if (mediaField) {
            if (type == "Plain_Auto")
                type = "Plain";
            devmode->dmFields |= DM_MEDIATYPE;
            devmode->dmMediaType = static_cast<DWORD>(PaperNames::idOfName(mediaNames, type));
        }
    }

    // Unlike the other groups, this one does not require its setting to exist. A missing
    // ColorIntent switches the ICM method to none in any record long enough to hold the fields.
    if (QV_IN_RECORD(devmode, dmICMIntent)) {
        if (existsAndEquals(settings, "ColorIntent", "AbsoluteColorimetric")) {
            devmode->dmFields |= DM_ICMMETHOD | DM_ICMINTENT;
            devmode->dmICMMethod = DMICMMETHOD_DEVICE;
            devmode->dmICMIntent = DMICM_ABS_COLORIMETRIC;
        } else {
            devmode->dmFields |= DM_ICMMETHOD;
            devmode->dmICMMethod = DMICMMETHOD_NONE;
        }
    }

    // Only the flag is set; dmScale keeps whatever value the record already holds.
    if (existsAndEquals(settings, "XMLCustomisation", "true") &&
        existsAndEquals(settings, "IEPrintMode", "True"))
        devmode->dmFields |= DM_SCALE;

    // Runs last so that the pairs from all groups are complete. Without a core they are dropped.
    if (core)
        writeOptions(core, pairs);
}

// Sends the pairs one at a time, in alphabetical order of feature because they come from a map, so
// Collate precedes Duplex. The structure borrows its text pointers from the map, which must
// therefore stay unchanged during the loop.
void PublicDevMode::writeOptions(IPrintCoreHelper* core, const std::map<std::string, std::string>& pairs) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    log->printf(Log::kInfo, "WriteOptions in PublicDevmode\n");
    for (const auto& [feature, option] : pairs) {
        PRINT_FEATURE_OPTION pair{feature.c_str(), option.c_str()};
        DWORD written = 0, result = 0;
        core->SetOptions(nullptr, 0, TRUE, &pair, 1, &written, &result);
        log->printf(Log::kInfo, "options.pszFeature=%s\n", pair.pszFeature);
        log->printf(Log::kInfo, "options.pszOption=%s\n", pair.pszOption);
    }
}

// The input is only tested for null and its contents do not matter. dmFormName lies behind the
// other paper fields, so checking it in the output covers every field written here.
void PublicDevMode::validate(Printer, const DEVMODEW* input, DEVMODEW* output) {
    if (!input || !output || !QV_IN_RECORD(output, dmFormName))
        return;
    output->dmFields |= DM_FORMNAME | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_PAPERSIZE;
    output->dmPaperSize = DMPAPER_A4;
    output->dmPaperWidth = 2100;
    output->dmPaperLength = 2970;
    toUnitArray(L"A4", output->dmFormName, CCHFORMNAME);
}

std::string PublicDevMode::getQvPaperSize(DEVMODEW* devmode) {
    if (!devmode || !QV_IN_RECORD(devmode, dmPaperSize))
        return std::string();
    // Numbers up to and including 118 are looked up in the paper table. Higher ones are identified
    // by form name, and the result is empty if the name is missing or not recognised.
    if (devmode->dmPaperSize > DMPAPER_LAST) {
        const std::wstring form = widen(formNameOf(devmode));
        return PaperNames::isNamedPaper(form, false) ? narrow(PaperNames::namedPaperToDriverName(form))
                                                     : std::string();
    }
    return PaperNames::nameOf(paperNames, devmode->dmPaperSize);
}

} // namespace Qvist
