#include "DevicePictures.h"

#include "model/DevicePictureModels.h"
#include "properties/SettingText.h"

#include <cairo.h>

#include <map>
#include <set>
#include <sstream>

namespace DevicePictures {

namespace {

using Qvist::Property;
using Qvist::PropertyValue;

// The made-up families: the values of their variant feature that have a body of their own, and
// the drawer fittings ("Drawers") each offers.
struct Family {
    const char* name;
    uint32_t colour;
    std::vector<const char*> variants;
    std::vector<const char*> fittings;
};

const Family kFamilies[] = {
    {"Universal", 0xB0B0B0, {}, {"Drawer1", "Drawer1_2", "Drawer1_2_3", "Drawer1_2_3_4"}},
    {"EX-ISTREL", 0x6080C0, {"LOW"}, {"Drawer1_2_3", "Drawer1_2_3_4"}},
    {"Mervale", 0xC08040, {"HIGH2"}, {"Drawer1_2", "Drawer1_2_3_4"}},
    {"Lomaris", 0x40A080, {}, {"Drawer1_LCF", "Drawer1_2_LCF"}},
    {"Galwyn", 0xA060A0, {}, {"Drawer1_2", "Drawer1_2_LCF"}},
    {"EX-KELVARN", 0x808040, {"CvX"}, {"Drawer1_2"}},
};

const char* const kSlots[] = {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF"};
const char* const kPaperTypes[] = {"Plain", "Thick1", "Transparency", "Tab", "UserType1", "Heavy_WGT"};
const char* const kTrays[] = {"Inner", "Tray1", "Tray2"};

const std::map<std::string, Rect> kPlaces = {
    {"Drawer1", {40, 60, 140, 72}},  {"Drawer2", {40, 72, 140, 84}}, {"Drawer3", {40, 84, 140, 96}},
    {"Drawer4", {40, 96, 140, 108}}, {"LCF", {140, 60, 168, 108}},   {"ExternalLCF", {170, 40, 198, 108}},
    {"Bypass", {132, 36, 140, 56}},  {"Inner", {60, 26, 120, 34}},   {"Tray1", {2, 24, 14, 34}},
    {"Tray2", {2, 48, 14, 58}},      {"Body", {40, 10, 140, 60}},    {"Finisher", {8, 14, 38, 96}},
    {"Inserter", {8, 4, 38, 14}},    {"Punch", {26, 60, 36, 70}},    {"Joint", {38, 28, 42, 50}},
};

// The short names of the paper sizes shown on the drawers.
const std::pair<const char*, const char*> kShortNames[] = {
    {"A4", "A4"},           {"A4R", "A4R"},    {"A3", "A3"},         {"A5", "A5"},     {"B5", "B5"},
    {"B5R", "B5R"},         {"Letter", "LTR"}, {"LetterR", "LTR-R"}, {"Legal", "LGL"}, {"Ledger", "LDG"},
    {"LetterTab", "LTR-T"}, {"A4Tab", "A4-T"}, {"Custom", "CUST"},
};

// The paper sources of a fitting: "Drawer1_2_LCF" holds Drawer1, Drawer2 and the LCF.
std::vector<std::string> sourcesOf(const std::string& fitting) {
    // The bypass tray comes with every fitting.
    std::vector<std::string> sources = {"Bypass"};
    std::stringstream in(fitting);
    for (std::string part; std::getline(in, part, '_');) {
        if (part == "LCF")
            sources.push_back("LCF");
        else
            sources.push_back("Drawer" + part.substr(part.rfind('r') + 1));
    }
    return sources;
}

Property& at(Property& root, const std::vector<std::string>& path) {
    Property* node = &root;
    for (const std::string& key : path)
        node = &(*node)[key];
    return *node;
}

void put(Property& root, const std::vector<std::string>& path, const std::string& value) {
    at(root, path) = PropertyValue(value);
}

std::string rectText(const Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// What a family or variant node holds for the markers: the paper types of every source, the
// custom-size marks, the external LCF and its paper types.
void markers(Property& node, const Family& f) {
    for (const char* type : kPaperTypes) {
        for (const char* slot : kSlots)
            put(node, {std::string(slot) + "_PaperType", type},
                std::string("mfp_type_") + slot + "_" + type + ".bmp");
        if (std::string(f.name) == "Lomaris")
            for (const char* key : {"LCF1_PaperType", "LCF2_PaperType"})
                put(node, {key, type}, std::string("mfp_type_LCF_") + type + ".bmp");
        put(node, {"ELCF_PaperType", type}, std::string("mfp_type_ExternalLCF_") + type + ".bmp");
    }
    for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4"})
        put(node, {std::string(slot) + "_PaperSize", "Custom"}, std::string("mfp_custom_") + slot + ".bmp");
    put(node, {"ExternalLCF", "ExternalLCF"}, "mfp_elcf.bmp");
}

// The finisher with and without punch and inserter; `punched` names the picture of the punched
// finisher without inserter when the node has one of its own.
void finisher(Property& node, const std::string& punched = "") {
    for (const char* punch : {"None", "Punch"})
        for (const char* inserter : {"False", "Inserter"}) {
            const bool ownPicture =
                !punched.empty() && punch == std::string("Punch") && inserter == std::string("False");
            put(node, {"FinisherModel", "Fin1", punch, inserter},
                ownPicture ? punched
                           : std::string("mfp_fin") + (punch == std::string("Punch") ? "_punch" : "") +
                                 (inserter == std::string("Inserter") ? "_ins" : "") + ".bmp");
        }
}

void family(Property& t, const Family& f) {
    const std::string name = f.name;
    Property& root = t[name];
    root = PropertyValue("mfp_body_" + name + ".bmp");
    markers(root, f);
    for (const char* v : f.variants) {
        Property& variant = root[v];
        variant = PropertyValue("mfp_body_" + name + "_" + v + ".bmp");
        markers(variant, f);
    }
    // The drawers' bodies; Mervale's second generation draws its own.
    for (const char* fitting : f.fittings)
        for (const std::string& source : sourcesOf(fitting)) {
            if (source != "Bypass") {
                put(root, {source, fitting}, "mfp_drawer_" + source + ".bmp");
                if (name == "Mervale")
                    put(root, {"HIGH2", source, fitting}, "mfp_drawer_" + source + "_HIGH2.bmp");
            }
            put(t, {"DrawerAvailability", name, fitting, source}, "true");
            for (const char* v : f.variants)
                put(t, {"DrawerAvailability", name, v, fitting, source}, "true");
        }
    // The finisher and the joint unit, also below each variant, whose nodes hold a picture of
    // their own that a path ending early would show.
    finisher(root);
    put(root, {"JointUnit", "Fin1"}, "mfp_joint.bmp");
    for (const char* v : f.variants)
        finisher(root[v]);
    // Clicks: the drawers, the bypass and the external LCF; the trays by the fitted finisher.
    Property& drawers = name == "EX-KELVARN" ? t["DrawerRegions"][name]["CvX"] : t["DrawerRegions"][name];
    std::set<std::string> sources = {"Bypass", "ExternalLCF"};
    for (const char* fitting : f.fittings)
        for (const std::string& source : sourcesOf(fitting))
            sources.insert(source);
    for (const std::string& source : sources) {
        if (source == "LCF" && name == "Lomaris") {
            drawers["LCF1"] = PropertyValue(rectText(placeOf("LCF")));
            drawers["LCF2"] = PropertyValue(rectText(placeOf("LCF")));
        } else {
            drawers[source] = PropertyValue(rectText(placeOf(source)));
        }
        put(t, {"PaperSource", name, source}, "mfp_source_" + source + ".bmp");
    }
    if (name == "Lomaris")
        for (const char* key : {"LCF1", "LCF2"})
            put(t, {"PaperSource", name, key}, "mfp_source_LCF.bmp");
    put(t, {"DestinationRegions", name, "Inner"}, rectText(placeOf("Inner")));
    for (const char* punch : {"None", "Punch"})
        for (const char* inserter : {"False", "Inserter"})
            for (const char* tray : {"Tray1", "Tray2"})
                put(t, {"DestinationRegions", name, "Fin1", inserter, punch, tray}, rectText(placeOf(tray)));
    for (const char* tray : kTrays)
        put(t, {"Destination", name, tray}, std::string("mfp_tray_") + tray + ".bmp");
}

Qvist::PropertyManager build() {
    Qvist::PropertyManager t;
    for (const Family& f : kFamilies)
        family(t, f);
    // Mervale's second generation (HIGH2, or HIGH as the clicks read it) has every drawer of its
    // fittings; the first generation's four-drawer fitting lacks the fourth.
    for (const char* v : {"HIGH2", "HIGH"})
        for (const char* fitting : kFamilies[2].fittings)
            for (const std::string& source : sourcesOf(fitting))
                put(t, {"DrawerAvailability", "Mervale", v, fitting, source}, "true");
    put(t, {"DrawerAvailability", "Mervale", "Drawer1_2_3_4", "Drawer4"}, "false");
    // EX-ISTREL: the third drawer of its drawer-3 models is the low variant's; its finisher has a
    // picture of its own for the low variant and another for its Cv3 age.
    for (const char* model : Qvist::kDrawer3Models) {
        put(t, {"EX-ISTREL", "LOW", model}, "mfp_body_EX-ISTREL_LOW.bmp");
        finisher(t["EX-ISTREL"]["LOW"][model]);
        for (const char* fitting : {"Drawer1_2_3", "Drawer1_2_3_4"})
            put(t, {"EX-ISTREL", "LOW", model, "Drawer3", fitting}, "mfp_drawer_Drawer3_LOW.bmp");
    }
    finisher(t["EX-ISTREL"]["LOW"], "mfp_fin_punch_LOW.bmp");
    put(t, {"EX-ISTREL", "LOW", "Cv3", "FinisherModel", "Fin1", "Punch", "False"}, "mfp_fin_punch_Cv3.bmp");
    put(t, {"Mervale", "HIGH2", "JointUnit", "Fin1"}, "mfp_joint_HIGH2.bmp");
    // Galwyn's reuse markers.
    for (const char* slot : kSlots)
        put(t, {"Galwyn", std::string(slot) + "_Attribute", "Reuse"},
            std::string("mfp_reuse_") + slot + ".bmp");
    for (const auto& [size, name] : kShortNames)
        put(t, {"AbbrPaperName", size}, name);
    put(t, {"AbbrPaperName", "Statement"}, "STMT");
    put(t, {"AbbrPaperName", "Statement", "Lomaris"}, "ST-L");
    put(t, {"AbbrPaperName", "undef", "ShipmentCulture", "USA"}, "LTR?");
    put(t, {"AbbrPaperName", "undef", "ShipmentCulture", "Europe"}, "A4?");
    return t;
}

void collect(const Property& node, std::set<std::string>& names) {
    if (node.propertyType() != PropertyValue::Empty) {
        const std::string text = Qvist::settingText(node);
        if (text.size() > 4 && text.compare(text.size() - 4, 4, ".bmp") == 0)
            names.insert(text);
    }
    for (const auto& [key, child] : node)
        collect(child, names);
}

uint32_t familyColour(const std::string& name) {
    for (const Family& f : kFamilies)
        if (name == f.name)
            return f.colour;
    return 0x909090;
}

constexpr uint32_t kInk = 0x202020;

struct Canvas {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    Canvas() {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        fill({0, 0, kWidth, kHeight}, PreviewPictures::kMask);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    void colour(uint32_t c) {
        cairo_set_source_rgb(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0);
    }
    void fill(const Rect& r, uint32_t c) {
        colour(c);
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_fill(cr);
    }
    void frame(const Rect& r, uint32_t c) {
        colour(c);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
        cairo_stroke(cr);
    }
    // A part: filled, framed, with a handle for drawers.
    void unit(const Rect& r, uint32_t c) {
        fill(r, c);
        frame(r, kInk);
    }
    PreviewPictures::Picture picture() {
        cairo_surface_flush(surface);
        PreviewPictures::Picture p;
        p.width = kWidth;
        p.height = kHeight;
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                p.pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
        return p;
    }
};

// A small square marker in the corner of a part: the paper type's, the reuse and custom-size
// marks beside it, the chosen source's and tray's at the other end.
Rect markerOf(const std::string& part, int slot) {
    const Rect r = placeOf(part);
    const int size = 6;
    if (slot < 0) // at the right end
        return {r.right - size - 2, r.top + 2, r.right - 2, r.top + 2 + size};
    const int left = r.left + 2 + slot * (size + 2);
    return {left, r.top + 2, left + size, r.top + 2 + size};
}

std::vector<std::string> split(const std::string& name) {
    std::vector<std::string> parts;
    std::stringstream in(name.substr(0, name.size() - 4));
    for (std::string part; std::getline(in, part, '_');)
        parts.push_back(part);
    return parts;
}

std::string joinFrom(const std::vector<std::string>& parts, size_t first) {
    std::string out;
    for (size_t i = first; i < parts.size(); ++i)
        out += (i > first ? "_" : "") + parts[i];
    return out;
}

} // namespace

Rect placeOf(const std::string& part) {
    const auto it = kPlaces.find(part);
    return it == kPlaces.end() ? Rect{0, 0, 0, 0} : it->second;
}

uint32_t paperTypeColour(const std::string& paperType) {
    static const std::map<std::string, uint32_t> colours = {
        {"Plain", 0xF0F0F0}, {"Thick1", 0x804000},    {"Transparency", 0x80E0FF},
        {"Tab", 0xFFC000},   {"UserType1", 0x0080FF}, {"Heavy_WGT", 0x400000},
    };
    const auto it = colours.find(paperType);
    return it == colours.end() ? 0x000000 : it->second;
}

Qvist::PropertyManager table() {
    return build();
}

std::vector<std::string> allNames() {
    // The document's layers start empty, at the picture's size.
    std::set<std::string> names = {"mfp_none.bmp"};
    collect(build(), names);
    return {names.begin(), names.end()};
}

PreviewPictures::Picture draw(const std::string& name) {
    const std::vector<std::string> parts = split(name);
    Canvas c;
    const std::string kind = parts.size() > 1 ? parts[1] : "";
    const std::string what = parts.size() > 2 ? parts[2] : "";
    if (kind == "body") {
        const uint32_t colour = familyColour(what);
        c.unit(placeOf("Body"), colour);
        c.frame({44, 12, 136, 22}, kInk); // the scanner's lid
        c.fill(placeOf("Inner"), 0xFFFFFF);
        c.frame(placeOf("Inner"), kInk);
        c.unit(placeOf("Bypass"), 0xE0E0E0);
        if (parts.size() > 3) // a variant of its own: a band across the body
            c.fill({40, 50, 140, 54}, 0x303030);
    } else if (kind == "drawer") {
        const Rect r = placeOf(what);
        c.unit(r, parts.size() > 3 ? 0x9090C0 : 0xC8C8C8);
        c.fill({r.centreX() - 8, r.bottom - 4, r.centreX() + 8, r.bottom - 2}, kInk); // the handle
    } else if (kind == "elcf") {
        c.unit(placeOf("ExternalLCF"), 0xC8C8C8);
    } else if (kind == "fin") {
        c.unit(placeOf("Finisher"), 0xD8D8D8);
        for (const char* tray : {"Tray1", "Tray2"})
            c.unit(placeOf(tray), 0xFFFFFF);
        for (size_t i = 2; i < parts.size(); ++i) {
            if (parts[i] == "punch")
                c.unit(placeOf("Punch"), 0x606060);
            else if (parts[i] == "ins")
                c.unit(placeOf("Inserter"), 0xA0A0A0);
            else // a variant's or age's own finisher: a band
                c.fill({10, 80, 36, 84}, 0x303030);
        }
    } else if (kind == "joint") {
        c.unit(placeOf("Joint"), parts.size() > 2 ? 0x303030 : 0x808080);
    } else if (kind == "type") {
        const Rect r = markerOf(what, 0);
        c.fill(r, paperTypeColour(joinFrom(parts, 3)));
        c.frame(r, kInk);
    } else if (kind == "reuse") {
        c.fill(markerOf(what, 1), 0x00A060);
    } else if (kind == "custom") {
        c.frame(markerOf(what, 2), 0xC00000);
    } else if (kind == "source") {
        c.fill(markerOf(what, -1), kSourceMarker);
    } else if (kind == "tray") {
        const Rect r = placeOf(what);
        c.fill({r.left + 2, r.top + 2, r.left + 8, r.top + 8}, kTrayMarker);
    }
    return c.picture();
}

} // namespace DevicePictures
