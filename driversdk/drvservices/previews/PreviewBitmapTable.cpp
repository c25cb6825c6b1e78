/*
 * Fills two nested property tables: one leads from a combination of print settings to a picture's
 * file name, the other from a setting to its label text. A filler per group of settings composes
 * the names from small rules and number tables and stores them through put(), so the order of keys
 * in a path is a contract with the code that looks them up. buildPreviewTables() runs the fillers
 * on a pair of tables unless the marker left by copyHandling() is there. sharedPreviewTables()
 * does this once per process and settles both tables before handing them out read-only.
 */
#include "previews/PreviewBitmapTable.h"

#include "forms/PaperLabels.h"

#include <array>
#include <string>
#include <vector>

namespace Qvist {

namespace {

using Path = std::vector<std::string>;

// Walks from the root down the path and assigns the value to the last node. The non-const
// operator[] has to supply a node for a key not seen before, as nothing else creates the levels. A
// second put on the same path replaces the first value, which nupBorders() relies on. An empty
// path would assign to the root itself.
void put(Property& root, const Path& path, const std::string& value) {
    // A pointer, because it moves down one level per key; assigning through a reference would
    // overwrite the node instead.
    Property* node = &root;
    for (const std::string& key : path)
        node = &(*node)[key];
    *node = PropertyValue(value);
}

// Walked by name only, so the order carries no meaning here, unlike in the next three arrays,
// whose positions match columns of the tables below.
const std::array<const char*, 2> kOrientations{"Portrait", "Landscape"};
// The column order of the suffixes in holePunch(), which indexes both with the same i. Booklet is
// left out because it gets its own entry there.
const std::array<const char*, 3> kPlainSides{"LongEdge", "ShortEdge", "None"};
// The column order of the files in staple(). overlay() walks it too, but tests the modes by name.
const std::array<const char*, 4> kAllSides{"LongEdge", "ShortEdge", "Booklet", "None"};
// Positions matter: nupBorders() uses them as column numbers, while paperMain() and watermark()
// take positions 2 to 5 as the counts that have one picture whatever the direction.
const std::array<const char*, 6> kNups{"_2in1", "_4in1", "_6in1", "_8in1", "_9in1", "_16in1"};
// Used for the direction level and, in booklets, for the order level below it as well. Booklet
// names take the first character, L or R.
const std::array<const char*, 2> kOrders{"L2R", "R2L"};

// Anything but the exact text Portrait counts as landscape, here and in letter().
std::string shortOrientation(const std::string& orientation) {
    return orientation == "Portrait" ? "Port" : "Land";
}
std::string letter(const std::string& orientation) {
    return orientation == "Portrait" ? "P" : "L";
}
std::string countPart(const std::string& nup) {
    return nup.substr(1); // "_4in1" -> "4in1"
}
// Booklet and None both give an empty part. The callers test for that and drop the underscore with
// it, or the name would have a doubled one.
std::string sidePart(const std::string& sides) {
    return sides == "LongEdge" ? "Long" : sides == "ShortEdge" ? "Short" : "";
}

// Both tab sizes share one picture per orientation, and the path has no level for colour or
// two-sided mode.
void tabPaper(Property& t) {
    for (const char* size : {"A4Tab", "LetterTab"}) {
        put(t, {"TabPaper", "Portrait", size}, "Port_TabPaper_374.bmp");
        put(t, {"TabPaper", "Landscape", size}, "Land_TabPaper_370.bmp");
    }
}

// The picture numbers of the plain and n-up main paper pictures, by colour, orientation and
// two-sided mode: plain, _2in1 L2R, R2L, _4in1 L2R, R2L, L2RC, R2LC, _6in1, _8in1, _9in1, _16in1.
struct MainNumbers {
    const char* colour;
    const char* orientation;
    const char* sides;
    std::array<int, 11> numbers;
};

// paperMain() reads the columns by position: 0 is the plain picture, 1 and 2 are _2in1, 3 to 6 are
// _4in1, and 7 to 10 are _6in1 to _16in1. A number ends up in the file name, so it must match the
// picture's own. Booklet has no rows, as its names are built by rule.
const MainNumbers kMainNumbers[] = {
    {"Colour", "Portrait", "LongEdge", {160, 165, 172, 180, 190, 177, 187, 198, 208, 217, 152}},
    {"Colour", "Portrait", "ShortEdge", {161, 164, 171, 181, 192, 178, 188, 197, 207, 218, 153}},
    {"Colour", "Portrait", "None", {149, 163, 170, 179, 189, 176, 186, 196, 206, 216, 151}},
    {"Colour", "Landscape", "LongEdge", {21, 24, 30, 40, 52, 37, 48, 57, 66, 77, 13}},
    {"Colour", "Landscape", "ShortEdge", {20, 25, 31, 39, 50, 36, 47, 58, 67, 76, 12}},
    {"Colour", "Landscape", "None", {9, 23, 29, 38, 49, 35, 46, 57, 65, 75, 11}},
    {"Black-White", "Portrait", "LongEdge", {334, 338, 341, 346, 352, 342, 349, 356, 359, 361, 332}},
    {"Black-White", "Portrait", "ShortEdge", {335, 337, 340, 347, 353, 344, 350, 355, 358, 362, 333}},
    {"Black-White", "Portrait", "None", {330, 336, 339, 345, 351, 342, 348, 354, 357, 360, 331}},
    {"Black-White", "Landscape", "LongEdge", {298, 300, 303, 310, 316, 307, 313, 318, 321, 325, 296}},
    {"Black-White", "Landscape", "ShortEdge", {297, 301, 303, 309, 315, 306, 312, 319, 322, 324, 295}},
    {"Black-White", "Landscape", "None", {293, 299, 302, 308, 314, 305, 311, 317, 320, 323, 294}},
};

// Joins colour, orientation, count, direction, side and number with underscores and leaves out the
// empty parts. The first row of the number table gives Color_Port_Long_160.bmp for the plain
// picture and Color_Port_2in1_LR_Long_165.bmp for _2in1 with L2R. With None as the two-sided mode
// the side falls out, as in BW_Land_293.bmp.
std::string mainName(const MainNumbers& m, const std::string& count, const std::string& direction,
                     int number) {
    // The key Colour becomes Color in file names and Black-White becomes BW. The std::string on
    // one side makes this a comparison of text; two plain char pointers would be compared by
    // address.
    std::string name = std::string(m.colour == std::string("Colour") ? "Color" : "BW") + "_" +
                       shortOrientation(m.orientation);
    if (!count.empty())
        name += "_" + count;
    if (!direction.empty())
        name += "_" + direction;
    if (!sidePart(m.sides).empty())
        name += "_" + sidePart(m.sides);
    return name + "_" + std::to_string(number) + ".bmp";
}

// The direction part of a _4in1 picture by column.
std::string fourUpByColumn(const MainNumbers& m, bool rightToLeft) {
    const bool colour = m.colour == std::string("Colour");
    // Black-white landscape from right to left has a direction part of its own: with None as the
    // two-sided mode the name is BW_Land_4in1_RLLRByCol_311.bmp.
    if (rightToLeft && !colour && m.orientation == std::string("Landscape"))
        return "RLLRByCol";
    // The case of the first letter differs by colour, LRbyCol for colour and LRByCol for
    // black-white, and has to be kept as it is part of the file name.
    return std::string(rightToLeft ? "RL" : "LR") + (colour ? "byCol" : "ByCol");
}

void paperMain(Property& t) {
    // Posters hang directly under the colour, beside the two-sided modes, so a poster lookup has
    // no two-sided level.
    for (const char* orientation : kOrientations)
        for (const char* colour : {"Colour", "Black-White"}) {
            const std::string g = colour == std::string("Black-White") ? "G" : "";
            for (int size = 1; size <= 4; ++size) {
                // Size 1 is the exception _1x2; sizes 2 to 4 are square, so 3 gives _3x3.
                const std::string poster =
                    size == 1 ? "_1x2" : "_" + std::to_string(size) + "x" + std::to_string(size);
                // Colour portrait at size 1 is stored as 0001_PPP1.bmp, black-white landscape at
                // size 3 as 0001_GLPP3.bmp.
                put(t, {"PaperMain", orientation, colour, poster},
                    "0001_" + g + letter(orientation) + "PP" + std::to_string(size) + ".bmp");
            }
        }
    for (const MainNumbers& m : kMainNumbers) {
        const Path base{"PaperMain", m.orientation, m.colour, m.sides};
        const bool portrait = m.orientation == std::string("Portrait");
        // For _2in1 the landscape names say TB and BT where the portrait ones say LR and RL. The
        // keys stay L2R and R2L in both orientations.
        const std::string twoLR = portrait ? "LR" : "TB", twoRL = portrait ? "RL" : "BT";
        // The plain picture is the value of the two-sided node itself, and the n-up pictures hang
        // below that same node, so such a node has both a value and children.
        put(t, base, mainName(m, "", "", m.numbers[0]));
        // Stores one n-up picture below the base path. The direction is the key, while part is the
        // piece of the file name, and the two differ (L2R against LR or TB). With an empty
        // direction the picture sits on the count node itself, so a lookup of _6in1 and up must
        // not add a direction level.
        auto nup = [&](const std::string& n, const std::string& direction, const std::string& part,
                       int number) {
            Path path = base;
            path.push_back(n);
            if (!direction.empty())
                path.push_back(direction);
            put(t, path, mainName(m, countPart(n), part, number));
        };
        nup("_2in1", "L2R", twoLR, m.numbers[1]);
        nup("_2in1", "R2L", twoRL, m.numbers[2]);
        // The column-wise keys of _2in1 have no pictures of their own: they take the numbers of
        // L2R and R2L, so a lookup with either kind of key finds a picture.
        nup("_2in1", "L2RC", twoLR, m.numbers[1]);
        nup("_2in1", "R2LC", twoRL, m.numbers[2]);
        nup("_4in1", "L2R", "LR", m.numbers[3]);
        nup("_4in1", "R2L", "RL", m.numbers[4]);
        // With four pages the filling order does show. The first row gives
        // Color_Port_4in1_LRbyCol_Long_177.bmp here, against Color_Port_4in1_LR_Long_180.bmp for
        // L2R.
        nup("_4in1", "L2RC", fourUpByColumn(m, false), m.numbers[5]);
        nup("_4in1", "R2LC", fourUpByColumn(m, true), m.numbers[6]);
        // Pairs positions 2 to 5 of kNups with columns 7 to 10 of the numbers: i = 1 stores _8in1
        // from column 8.
        for (int i = 0; i < 4; ++i)
            nup(kNups[static_cast<size_t>(2 + i)], "", "", m.numbers[static_cast<size_t>(7 + i)]);
    }
    for (const char* orientation : kOrientations)
        for (const char* colour : {"Colour", "Black-White"}) {
            const bool bw = colour == std::string("Black-White");
            const std::string g = bw ? "G" : "";
            // Booklet is a sibling of the plain two-sided modes but has other levels below it:
            // count, direction, then order. Only _2in1 and None are filled as counts.
            const Path booklet{"PaperMain", orientation, colour, "Booklet"};
            for (const char* direction : kOrders)
                for (const char* order : kOrders) {
                    Path path = booklet;
                    path.insert(path.end(), {"_2in1", direction, order});
                    // The path has the direction before the order, the name has them the other way
                    // round: black-white portrait with direction L2R and order R2L is stored as
                    // 0005_GPBR_2L.bmp.
                    put(t, path,
                        "0005_" + g + letter(orientation) + "B" + std::string(1, order[0]) + "_2" +
                            std::string(1, direction[0]) + ".bmp");
                }
            const std::string plain = "0006_" + g + letter(orientation) + "B.bmp";
            const std::string reverse = "0006_" + g + letter(orientation) + "B_R.bmp";
            // None is a direction key here too, so a booklet without n-up has a picture whether or
            // not a direction is set.
            for (const char* direction : {"L2R", "R2L", "None"})
                for (const char* order : kOrders) {
                    // In black-white the order alone decides. With direction R2L and order L2R,
                    // colour portrait gets 0006_PB_R.bmp while black-white portrait keeps
                    // 0006_GPB.bmp.
                    const bool r2lOrder = order == std::string("R2L");
                    // In colour a right-to-left direction takes the reversed picture too.
                    const bool reversed = r2lOrder || (!bw && direction == std::string("R2L"));
                    Path path = booklet;
                    path.insert(path.end(), {"None", direction, order});
                    put(t, path, reversed ? reverse : plain);
                }
        }
}

// Borders are keyed by orientation, two-sided mode and count, with no level for colour or
// direction.
void nupBorders(Property& t) {
    struct Row {
        const char* orientation;
        const char* sides;
        std::array<int, 6> numbers;
    };
    // The zeros are not picture numbers. The loop does build names from them, such as
    // Land_16in1_Border_Short_0.bmp, and the two puts after it replace those entries, so they have
    // to stay behind the loop.
    const Row rows[] = {
        {"Portrait", "LongEdge", {169, 183, 201, 211, 219, 154}},
        {"Portrait", "ShortEdge", {167, 185, 199, 209, 221, 156}},
        {"Portrait", "None", {162, 175, 195, 205, 215, 150}},
        {"Landscape", "LongEdge", {27, 44, 59, 68, 80, 16}},
        {"Landscape", "ShortEdge", {28, 42, 61, 70, 78, 0}},
        {"Landscape", "None", {22, 34, 55, 64, 74, 0}},
    };
    for (const Row& r : rows)
        for (size_t i = 0; i < kNups.size(); ++i) {
            const std::string side = sidePart(r.sides);
            // The first row and column give Port_2in1_Border_Long_169.bmp. With None as the
            // two-sided mode the side part goes, as in Port_2in1_Border_162.bmp.
            put(t, {"NupBorders", r.orientation, r.sides, kNups[i]},
                shortOrientation(r.orientation) + "_" + countPart(kNups[i]) + "_Border" +
                    (side.empty() ? "" : "_" + side) + "_" + std::to_string(r.numbers[i]) + ".bmp");
        }
    // Two pictures whose names follow no rule.
    put(t, {"NupBorders", "Landscape", "ShortEdge", "_16in1"}, "Land_16in1Border__Short_14.bmp");
    put(t, {"NupBorders", "Landscape", "None", "_16in1"}, "Land_16in1Border_10.bmp");
    for (const char* orientation : kOrientations) {
        const std::string l = letter(orientation);
        // Below Booklet the last key is a folding state instead of a count, so it needs a lookup
        // of its own. None and Unused share one picture.
        put(t, {"NupBorders", orientation, "Booklet", "Folding"}, "0005_" + l + "B2B_F.bmp");
        put(t, {"NupBorders", orientation, "Booklet", "None"}, "0005_" + l + "B2B.bmp");
        put(t, {"NupBorders", orientation, "Booklet", "Unused"}, "0005_" + l + "B2B.bmp");
    }
}

// The flag changes the picture for booklets alone: portrait gives 0002_PBF.bmp with Disabled and
// 0002_PB_2_F.bmp with Enabled. The other modes store the same file under both flags, so a lookup
// can use one path depth for the four modes.
void folding(Property& t) {
    for (const char* orientation : kOrientations) {
        const std::string l = letter(orientation);
        for (const char* flag : {"Disabled", "Enabled"}) {
            put(t, {"Folding", orientation, "LongEdge", flag}, "0002_" + l + "FL.bmp");
            put(t, {"Folding", orientation, "ShortEdge", flag}, "0002_" + l + "F.bmp");
            put(t, {"Folding", orientation, "None", flag}, "0002_" + l + "F.bmp");
        }
        put(t, {"Folding", orientation, "Booklet", "Disabled"}, "0002_" + l + "BF.bmp");
        put(t, {"Folding", orientation, "Booklet", "Enabled"}, "0002_" + l + "B_2_F.bmp");
    }
}

// The path runs orientation, two-sided mode, position, although the rows name the position first.
// In a booklet the positions other than Saddle hold red.bmp, so the entry exists and a lookup
// still gets a file name.
void staple(Property& t) {
    struct Row {
        const char* position;
        const char* orientation;
        std::array<const char*, 4> files; // LongEdge, ShortEdge, Booklet, None
    };
    const Row rows[] = {
        {"UL",
         "Portrait",
         {"Port_Staple_UL_277.bmp", "Port_Staple_UL_277.bmp", "red.bmp", "Port_Staple_UL_277.bmp"}},
        {"UL",
         "Landscape",
         {"Land_Staple_UL_137.bmp", "Land_Staple_UL_137.bmp", "red.bmp", "Land_Staple_UL_137.bmp"}},
        {"UR",
         "Portrait",
         {"Port_Staple_UR_Long_279.bmp", "Port_Staple_UR_ExceptLong_278.bmp", "red.bmp",
          "Port_Staple_UR_ExceptLong_278.bmp"}},
        {"UR",
         "Landscape",
         {"Land_Staple_UR_ExceptShort_138.bmp", "Land_Staple_UR_Short_139.bmp", "red.bmp",
          "Land_Staple_UR_ExceptShort_138.bmp"}},
        {"CT",
         "Portrait",
         {"Port_Staple_CT_Long_275.bmp", "Port_Staple_CT_ExceptLong_274.bmp", "red.bmp",
          "Port_Staple_CT_ExceptLong_274.bmp"}},
        {"CT",
         "Landscape",
         {"Land_Staple_CT_134.bmp", "Land_Staple_CT_134.bmp", "red.bmp", "Land_Staple_CT_134.bmp"}},
        {"ML",
         "Portrait",
         {"Port_Staple_ML_276.bmp", "Port_Staple_ML_276.bmp", "red.bmp", "Port_Staple_ML_276.bmp"}},
        {"ML",
         "Landscape",
         {"Land_Staple_ML_Long_136.bmp", "Land_Staple_ML_ExceptLong_135.bmp", "red.bmp",
          "Land_Staple_ML_ExceptLong_135.bmp"}},
        {"Saddle",
         "Portrait",
         {"Port_Staple_CD_Long_273.bmp", "Port_Staple_CD_ExceptLong_272.bmp",
          "Port_Staple_CD_Booklet_271.bmp", "Port_Staple_CD_ExceptLong_272.bmp"}},
        {"Saddle",
         "Landscape",
         {"Land_Staple_CD_Long_133.bmp", "Land_Staple_CD_ExceptLong_132.bmp",
          "Land_Staple_CD_Booklet_131.bmp", "Land_Staple_CD_ExceptLong_132.bmp"}},
    };
    // Column i of a row belongs to kAllSides[i]. The row for UR and Portrait thus stores
    // Port_Staple_UR_Long_279.bmp under LongEdge and Port_Staple_UR_ExceptLong_278.bmp under
    // ShortEdge and None. Reordering either array alone would shift the pictures to other modes.
    for (const Row& r : rows)
        for (size_t i = 0; i < kAllSides.size(); ++i)
            put(t, {"Staple", r.orientation, kAllSides[i], r.position}, r.files[i]);
    // The booklet fold's Enabled pictures are the other orientation's.
    put(t, {"Staple", "Portrait", "Booklet", "Folding", "Saddle", "Disabled"}, "0002_PBF.bmp");
    // folding() keeps the sheet's own orientation for Enabled, 0002_PB_2_F.bmp under Portrait, so
    // these entries cannot be taken over from its table although the Disabled ones are equal.
    put(t, {"Staple", "Portrait", "Booklet", "Folding", "Saddle", "Enabled"}, "0002_LB_2_F.bmp");
    put(t, {"Staple", "Landscape", "Booklet", "Folding", "Saddle", "Disabled"}, "0002_LBF.bmp");
    put(t, {"Staple", "Landscape", "Booklet", "Folding", "Saddle", "Enabled"}, "0002_PB_2_F.bmp");
}

// The path runs orientation, unit, two-sided mode, edge. The suffix tells apart pictures that
// depend on the two-sided mode; rows with three empty suffixes use one picture for the three plain
// modes.
void holePunch(Property& t) {
    struct Row {
        const char* orientation;
        const char* unit;
        const char* edge;
        std::array<const char*, 3> suffixes; // LongEdge, ShortEdge, None; "" for none
    };
    // Two orientations, four units and two edges make the sixteen rows. A combination without a
    // row would get no entries, not even the booklet's red.bmp.
    const Row rows[] = {
        {"Portrait", "_2Holes", "Left", {"", "", ""}},
        {"Portrait", "_2Holes", "Top", {"", "", ""}},
        {"Portrait", "_23Holes", "Left", {"", "", ""}},
        {"Portrait", "_23Holes", "Top", {"Long", "ExceptLong", "ExceptLong"}},
        {"Portrait", "_4FHoles", "Left", {"ExceptShort", "Short", "ExceptShort"}},
        {"Portrait", "_4FHoles", "Top", {"Long", "ExceptLong", "ExceptLong"}},
        {"Portrait", "_4SHoles", "Left", {"ExceptShort", "Short", "ExceptShort"}},
        {"Portrait", "_4SHoles", "Top", {"Long", "ExceptLong", "ExceptLong"}},
        {"Landscape", "_2Holes", "Left", {"", "", ""}},
        {"Landscape", "_2Holes", "Top", {"", "", ""}},
        {"Landscape", "_23Holes", "Left", {"Long", "ExceptLong", "ExceptLong"}},
        {"Landscape", "_23Holes", "Top", {"", "", ""}},
        {"Landscape", "_4FHoles", "Left", {"Long", "ExceptLong", "ExceptLong"}},
        {"Landscape", "_4FHoles", "Top", {"ExceptShort", "Short", "ExceptShort"}},
        {"Landscape", "_4SHoles", "Left", {"Long", "ExceptLong", "ExceptLong"}},
        {"Landscape", "_4SHoles", "Top", {"ExceptShort", "Short", "ExceptShort"}},
    };
    // The last branch takes whatever is not one of the first three, so a further unit needs a
    // branch of its own or it would be named 4holesS. Note that _23Holes becomes 3holes.
    auto unitPart = [](const std::string& unit) {
        return unit == "_2Holes"    ? "2holes"
               : unit == "_23Holes" ? "3holes"
               : unit == "_4FHoles" ? "4holesF"
                                    : "4holesS";
    };
    for (const Row& r : rows) {
        put(t, {"HolePunch", r.orientation, r.unit, "Booklet", r.edge}, "red.bmp");
        for (size_t i = 0; i < kPlainSides.size(); ++i) {
            const std::string suffix = r.suffixes[i];
            // Portrait, _23Holes, ShortEdge and Top give Port_Punch_3holes_Top_ExceptLong.bmp. An
            // empty suffix takes its underscore along, as in Port_Punch_2holes_Left.bmp.
            put(t, {"HolePunch", r.orientation, r.unit, kPlainSides[i], r.edge},
                shortOrientation(r.orientation) + "_Punch_" + unitPart(r.unit) + "_" + r.edge +
                    (suffix.empty() ? "" : "_" + suffix) + ".bmp");
        }
    }
}

// The picture depends on the job type alone. labels() has texts under the same nine types, so a
// type added here needs a text there too.
void printJob(Property& t) {
    const std::pair<const char*, const char*> files[] = {
        {"Normal", "0004_PJNP.bmp"},  {"Scheduled", "0004_PJSP.bmp"}, {"Private", "0004_PJPv.bmp"},
        {"Proof", "0004_PJPf.bmp"},   {"Hold", "0004_PJHP.bmp"},      {"Anywhere", "0004_PJANY.bmp"},
        {"Overlay", "0004_PJOF.bmp"}, {"Stowage", "0004_PJSe.bmp"},   {"Multiple", "0004_PJMJ.bmp"},
    };
    for (const auto& [type, file] : files)
        put(t, {"PrintJob", type}, file);
}

void copyHandling(Property& t) {
    put(t, {"CopyHandling", "Portrait", "Sort"}, "Preview_CH_Port_Sort_241.bmp");
    put(t, {"CopyHandling", "Portrait", "Group"}, "Preview_CH_Port_Group_240.bmp");
    put(t, {"CopyHandling", "Portrait", "RotatedSort"}, "Preview_CH_Port_RSort_239.bmp");
    put(t, {"CopyHandling", "Landscape", "Sort"}, "Preview_CH_Land_Sort_101.bmp");
    put(t, {"CopyHandling", "Landscape", "Group"}, "Preview_CH_Land_Group_100.bmp");
    // This entry doubles as the mark of a built table: buildPreviewTables() compares it with the
    // same constant. With another text stored here, each call would fill both tables again.
    put(t, {"CopyHandling", "Landscape", "RotatedSort"}, kPreviewTableSentinel);
}

// Pictures for a watermark by orientation, two-sided mode, flag, count and direction, with the
// order as a further level for booklets. The flag True leads to the pictures with 1stPage or W1 in
// their names, except that the plain one-page picture is the same for both flags.
void watermark(Property& t) {
    struct Row {
        const char* orientation;
        const char* flag;
        const char* sides;
        // _2in1 L2R, R2L, _4in1 L2R, R2L, _6in1, _8in1, _9in1, _16in1 (the last four for both directions)
        std::array<const char*, 8> files;
    };
    // In the rows with False the two columns of _2in1 are equal, and so are those of _4in1,
    // because the direction does not change these pictures. They are still written out, as the
    // lookup path has a direction level.
    const Row rows[] = {
        {"Portrait",
         "True",
         "LongEdge",
         {"WTM_Port_2in1_LR_1stPage_166.bmp", "WTM_Port_2in1_RL_1stPage_173.bmp",
          "WTM_Port_4in1_LR_1stPage_182.bmp", "WTM_Port_4in1_RL_Long_1stPage_191.bmp",
          "WTM_Port_6in1_1stPage_203.bmp", "WTM_Port_8in1_1stPage_213.bmp", "WTM_Port_9in1_1stPage_222.bmp",
          "WTM_Port_16in1_1stPage_158.bmp"}},
        {"Portrait",
         "True",
         "ShortEdge",
         {"WTM_Port_2in1_LR_1stPage_166.bmp", "WTM_Port_2in1_RL_1stPage_173.bmp",
          "WTM_Port_4in1_LR_1stPage_182.bmp", "WTM_Port_4in1_RL_Long_1stPage_191.bmp",
          "WTM_Port_6in1_1stPage_203.bmp", "WTM_Port_8in1_1stPage_213.bmp", "WTM_Port_9in1_1stPage_222.bmp",
          "WTM_Port_16in1_1stPage_158.bmp"}},
        {"Portrait",
         "True",
         "None",
         {"WTM_Port_2in1_LR_1stPage_166.bmp", "WTM_Port_2in1_RL_1stPage_173.bmp",
          "WTM_Port_4in1_LR_1stPage_182.bmp", "WTM_Port_4in1_RL_ExceptLong_1stPage_193.bmp",
          "WTM_Port_6in1_1stPage_203.bmp", "WTM_Port_8in1_1stPage_213.bmp", "WTM_Port_9in1_1stPage_222.bmp",
          "WTM_Port_16in1_1stPage_158.bmp"}},
        {"Portrait",
         "False",
         "LongEdge",
         {"WTM_Port_2in1_LR_ExeptShort_174.bmp", "WTM_Port_2in1_LR_ExeptShort_174.bmp",
          "WTM_Port_4in1_Long_184.bmp", "WTM_Port_4in1_Long_184.bmp", "WTM_Port_6in1_Long_202.bmp",
          "WTM_Port_8in1_Long_212.bmp", "WTM_Port_9in1_Long_220.bmp", "WTM_Port_16in1_Long_155.bmp"}},
        {"Portrait",
         "False",
         "ShortEdge",
         {"WTM_Port_2in1_LR_Short_168.bmp", "WTM_Port_2in1_LR_Short_168.bmp", "WTM_Port_4in1_194.bmp",
          "WTM_Port_4in1_194.bmp", "WTM_Port_6in1_Short_200.bmp", "WTM_Port_8in1_Short_210.bmp",
          "WTM_Port_9in1_ExceptLong_223.bmp", "WTM_Port_16in1_Short_157.bmp"}},
        {"Portrait",
         "False",
         "None",
         {"WTM_Port_2in1_LR_ExeptShort_174.bmp", "WTM_Port_2in1_LR_ExeptShort_174.bmp",
          "WTM_Port_4in1_194.bmp", "WTM_Port_4in1_194.bmp", "WTM_Port_6in1_204.bmp", "WTM_Port_8in1_214.bmp",
          "WTM_Port_9in1_ExceptLong_223.bmp", "WTM_Port_16in1_159.bmp"}},
        {"Landscape",
         "True",
         "LongEdge",
         {"WTM_Land_2in1_LR_1stPage_26.bmp", "WTM_Land_2in1_RL_1stPage_32.bmp",
          "WTM_Land_4in1_LR_1stPage_41.bmp", "WTM_Land_4in1_RL_1stPage_ExceptShort_53.bmp",
          "WTM_Land_6in1_1stPage_62.bmp", "WTM_Land_8in1_1stPage_72.bmp", "WTM_Land_9in1_1stPage_83.bmp",
          "WTM_Land_16in1_1stPage_18.bmp"}},
        {"Landscape",
         "True",
         "ShortEdge",
         {"WTM_Land_2in1_LR_1stPage_26.bmp", "WTM_Land_2in1_RL_1stPage_32.bmp",
          "WTM_Land_4in1_LR_1stPage_41.bmp", "WTM_Land_4in1_RL_1stPage_Short_51.bmp",
          "WTM_Land_6in1_1stPage_62.bmp", "WTM_Land_8in1_1stPage_72.bmp", "WTM_Land_9in1_1stPage_83.bmp",
          "WTM_Land_16in1_1stPage_18.bmp"}},
        {"Landscape",
         "True",
         "None",
         {"WTM_Land_2in1_LR_1stPage_26.bmp", "WTM_Land_2in1_RL_1stPage_32.bmp",
          "WTM_Land_4in1_LR_1stPage_41.bmp", "WTM_Land_4in1_RL_1stPage_ExceptShort_53.bmp",
          "WTM_Land_6in1_1stPage_62.bmp", "WTM_Land_8in1_1stPage_72.bmp", "WTM_Land_9in1_1stPage_83.bmp",
          "WTM_Land_16in1_1stPage_18.bmp"}},
        {"Landscape",
         "False",
         "LongEdge",
         {"WTM_Land_2in1_33.bmp", "WTM_Land_2in1_33.bmp", "WTM_Land_4in1_Long_45.bmp",
          "WTM_Land_4in1_Long_45.bmp", "WTM_Land_6in1_Long_60.bmp", "WTM_Land_8in1_Long_69.bmp",
          "WTM_Land_9in1_Long_81.bmp", "WTM_Land_16in1_Long_17.bmp"}},
        {"Landscape",
         "False",
         "ShortEdge",
         {"WTM_Land_2in1_33.bmp", "WTM_Land_2in1_33.bmp", "WTM_Land_4in1_LR_43.bmp",
          "WTM_Land_4in1_LR_43.bmp", "WTM_Land_6in1_ExceptLong_63.bmp", "WTM_Land_8in1_Short_71.bmp",
          "WTM_Land_9in1_Short_79.bmp", "WTM_Land_16in1_Short_15.bmp"}},
        {"Landscape",
         "False",
         "None",
         {"WTM_Land_2in1_33.bmp", "WTM_Land_2in1_33.bmp", "WTM_Land_4in1_54.bmp", "WTM_Land_4in1_54.bmp",
          "WTM_Land_6in1_ExceptLong_63.bmp", "WTM_Land_8in1_73.bmp", "WTM_Land_9in1_83.bmp",
          "WTM_Land_16in1_19.bmp"}},
    };
    for (const Row& r : rows) {
        // The path has the two-sided mode before the flag, the reverse of the order in which a row
        // lists them.
        const Path base{"Watermark", r.orientation, r.sides, r.flag};
        auto at = [&](const char* nup, const char* direction) {
            Path path = base;
            path.insert(path.end(), {nup, direction});
            return path;
        };
        put(t, at("_2in1", "L2R"), r.files[0]);
        put(t, at("_2in1", "R2L"), r.files[1]);
        put(t, at("_4in1", "L2R"), r.files[2]);
        put(t, at("_4in1", "R2L"), r.files[3]);
        // _2in1 and _4in1 take two columns each, so kNups[i] goes with files[2 + i]: _6in1 at i =
        // 2 reads files[4]. Unlike in the main paper table, these counts do have a direction
        // level, filled alike for L2R and R2L.
        for (size_t i = 2; i < kNups.size(); ++i)
            for (const char* direction : kOrders)
                put(t, at(kNups[i], direction), r.files[2 + i]);
        // Without n-up both the count and the direction key are None. A lookup that keeps a set
        // direction here would miss the entry.
        put(t, at("None", "None"), "WTM_1Page_290.bmp");
    }
    for (const char* orientation : kOrientations) {
        const std::string l = letter(orientation), o = shortOrientation(orientation);
        for (const char* flag : {"True", "False"}) {
            const bool on = flag == std::string("True");
            const Path booklet{"Watermark", orientation, "Booklet", flag};
            for (const char* direction : kOrders)
                for (const char* order : kOrders) {
                    Path path = booklet;
                    path.insert(path.end(), {"_2in1", direction, order});
                    // For portrait with direction L2R and order R2L the flag True gives
                    // 0008_PBR_2L_W1.bmp. With False the four combinations share 0008_PB_2_W.bmp.
                    put(t, path,
                        on ? "0008_" + l + "B" + std::string(1, order[0]) + "_2" +
                                 std::string(1, direction[0]) + "_W1.bmp"
                           : "0008_" + l + "B_2_W.bmp");
                }
            // Without n-up neither direction nor order changes the picture, so the loop after this
            // stores one name under six combinations. Portrait has
            // WTM_Port_Booklet_LR_1stPage_371.bmp with the flag True and WTM_Port_Booklet_373.bmp
            // with False.
            const std::string single =
                on ? "WTM_" + o + "_Booklet_LR_1stPage_" +
                         (orientation == std::string("Portrait") ? "371" : "367") + ".bmp"
                   : "WTM_" + o + "_Booklet_" + (orientation == std::string("Portrait") ? "373" : "369") +
                         ".bmp";
            for (const char* direction : {"L2R", "R2L", "None"})
                for (const char* order : kOrders) {
                    Path path = booklet;
                    path.insert(path.end(), {"None", direction, order});
                    put(t, path, single);
                }
        }
    }
}

// The path ends at the count: there is no direction level, even for booklets.
void overlay(Property& t) {
    for (const char* orientation : kOrientations) {
        const std::string l = letter(orientation);
        for (const char* sides : kAllSides) {
            const Path base{"Overlay", orientation, sides};
            auto at = [&](const char* nup) {
                Path path = base;
                path.push_back(nup);
                return path;
            };
            // A booklet has one picture without n-up and a second one shared by the six counts.
            // The continue is needed because the names below are those of the plain modes and
            // would replace these entries.
            if (sides == std::string("Booklet")) {
                put(t, at("None"), "0007_" + l + "B_O.bmp");
                for (const char* nup : kNups)
                    put(t, at(nup), "0007_" + l + "B_2_O.bmp");
                continue;
            }
            const bool longEdge = sides == std::string("LongEdge"),
                       shortEdge = sides == std::string("ShortEdge");
            put(t, at("None"), "Overlay_1Page_144.bmp");
            put(t, at("_2in1"), "0007_" + l + "2O.bmp");
            put(t, at("_4in1"), "0007_" + l + "4O.bmp");
            put(t, at("_6in1"), "0007_" + l + "6O.bmp");
            // _8in1 has a variant for ShortEdge and the next count one for LongEdge: portrait
            // gives 0007_P8O_S.bmp with ShortEdge and 0007_P9O_L.bmp with LongEdge, and the
            // unmarked name otherwise.
            put(t, at("_8in1"), "0007_" + l + (shortEdge ? "8O_S.bmp" : "8O.bmp"));
            put(t, at("_9in1"), "0007_" + l + (longEdge ? "9O_L.bmp" : "9O.bmp"));
            // Landscape short-edge sixteen-up has a picture of its own.
            const bool landscape = orientation == std::string("Landscape");
            // LongEdge is tested first and gives the _L picture in both orientations. Portrait
            // with ShortEdge falls through to 0007_P16O.bmp, the same as None.
            put(t, at("_16in1"),
                "0007_" + l +
                    (longEdge                 ? "16O_L.bmp"
                     : landscape && shortEdge ? "16O_S.bmp"
                                              : "16O.bmp"));
        }
    }
}

void covers(Property& t) {
    // Main, Sub and Book by orientation and two-sided mode; each Blank, _1Side, _2Sides.
    struct Row {
        const char* orientation;
        const char* sides;
        std::array<const char*, 9> files;
    };
    // Fills the cells that have no picture, so each combination of the front cover table leads to
    // a file name. The booklet rows are red outside the Book group and the other rows are red
    // inside it.
    const char* red = "red.bmp";
    const Row rows[] = {
        {"Portrait",
         "LongEdge",
         {"Port_FCover_ExceptShort_Blank_244.bmp", "Port_FCover_ExceptShort_Blank_244.bmp",
          "Port_FCover_ExceptShort_Blank_244.bmp", red, "Port_FCover_ExceptShort_1sided_246.bmp",
          "Port_FCover_ExceptShort_2sided_245.bmp", red, red, red}},
        {"Portrait",
         "ShortEdge",
         {"Port_FCover_Short_Blank_247.bmp", "Port_FCover_Short_Blank_247.bmp",
          "Port_FCover_Short_Blank_247.bmp", red, "Port_FCover_Short_1sided_249.bmp",
          "Port_FCover_Short_2sided_248.bmp", red, red, red}},
        {"Portrait",
         "Booklet",
         {red, red, red, red, red, red, "Port_FCover_Booklet_Blank_242.bmp",
          "Port_FCover_Booklet_Blank_243.bmp", "Port_FCover_Booklet_Blank_243.bmp"}},
        {"Portrait",
         "None",
         {"Port_FCover_ExceptShort_Blank_244.bmp", "Port_FCover_ExceptShort_Blank_244.bmp", red, red,
          "Port_FCover_ExceptShort_1sided_246.bmp", red, red, red, red}},
        {"Landscape",
         "LongEdge",
         {"Land_FCover_OnlyLong_Blank_107.bmp", "Land_FCover_OnlyLong_Blank_107.bmp",
          "Land_FCover_OnlyLong_Blank_107.bmp", red, "Land_FCover_OnlyLong_1sided_109.bmp",
          "Land_FCover_OnlyLong_2sided_108.bmp", red, red, red}},
        {"Landscape",
         "ShortEdge",
         {"Land_FCover_ExceptLong_Blank_104.bmp", "Land_FCover_ExceptLong_Blank_104.bmp",
          "Land_FCover_ExceptLong_Blank_104.bmp", red, "Land_FCover_ExceptLong_1sided_106.bmp",
          "Land_FCover_ExceptLong_2sided_105.bmp", red, red, red}},
        {"Landscape",
         "Booklet",
         {red, red, red, red, red, red, "Land_FCover_Booklet_Blank_102.bmp",
          "Land_FCover_Booklet_Print_103.bmp", "Land_FCover_Booklet_Print_103.bmp"}},
        {"Landscape",
         "None",
         {"Land_FCover_ExceptLong_Blank_104.bmp", "Land_FCover_ExceptLong_Blank_104.bmp", red, red,
          "Land_FCover_ExceptLong_1sided_106.bmp", red, red, red, red}},
    };
    // The order of groups and styles fixes the columns of a row: group times 3 plus style. For
    // Landscape and Booklet, FrontCoverBook with _1Side is 2 * 3 + 1 = 7, which is
    // Land_FCover_Booklet_Print_103.bmp.
    const char* groups[] = {"FrontCoverMain", "FrontCoverSub", "FrontCoverBook"};
    // Also indexes the back cover columns below, so a change of order here has to be made in both
    // tables.
    const char* styles[] = {"Blank", "_1Side", "_2Sides"};
    for (const Row& r : rows)
        for (size_t g = 0; g < 3; ++g)
            for (size_t s = 0; s < 3; ++s)
                put(t, {groups[g], r.orientation, r.sides, styles[s]}, r.files[g * 3 + s]);

    struct Back {
        const char* orientation;
        const char* sides;
        std::array<const char*, 6> files; // Blank, _1Side, _2Sides with True; then with False
    };
    // There are no Booklet rows, so BackCover has no entries for that mode, not even red.bmp. The
    // _2Sides cells are red where the two-sided mode is None.
    const Back backs[] = {
        {"Portrait",
         "LongEdge",
         {"Port_BCover_ExceptShort_Blank_withIS-IL_227.bmp",
          "Port_BCover_ExceptShort_1sided_withIS-IL_229.bmp",
          "Port_BCover_ExceptShort_2sided_withIS-IL_226.bmp", "Port_BCover_ExceptShort_Blank_224.bmp",
          "Port_BCover_ExceptShort_1sided_228.bmp", "Port_BCover_ExceptShort_2sided_225.bmp"}},
        {"Portrait",
         "ShortEdge",
         {"Port_BCover_Short_Blank_withIS-IL_233.bmp", "Port_BCover_Short_1sided_withIS-IL_235.bmp",
          "Port_BCover_Short_2sided_withIS-IL_232.bmp", "Port_BCover_Short_Blank_230.bmp",
          "Port_BCover_Short_1sided_234.bmp", "Port_BCover_Short_2sided_231.bmp"}},
        {"Portrait",
         "None",
         {"Port_BCover_ExceptShort_Blank_withIS-IL_227.bmp",
          "Port_BCover_ExceptShort_1sided_withIS-IL_229.bmp", red, "Port_BCover_ExceptShort_Blank_224.bmp",
          "Port_BCover_ExceptShort_1sided_228.bmp", red}},
        {"Landscape",
         "LongEdge",
         {"Land_BCover_Long_Blank_withIS+IL_93.bmp", "Land_BCover_Long_1sided_withIS+IL_95.bmp",
          "Land_BCover_Long_2sided_withIS+IL_92.bmp", "Land_BCover_Long_Blank_90.bmp",
          "Land_BCover_Long_1sided_94.bmp", "Land_BCover_Long_2sided_91.bmp"}},
        {"Landscape",
         "ShortEdge",
         {"Land_BCover_ExceptLong_Blank_withIS+IL_87.bmp", "Land_BCover_ExceptLong_1sided_withIS+IL_89.bmp",
          "Land_BCover_ExceptLong_2sided_withIS+IL_86.bmp", "Land_BCover_ExceptLong_Blank_84.bmp",
          "Land_BCover_ExceptLong_1sided_88.bmp", "Land_BCover_ExceptLong_2sided_85.bmp"}},
        {"Landscape",
         "None",
         {"Land_BCover_ExceptLong_Blank_withIS+IL_87.bmp", "Land_BCover_ExceptLong_1sided_withIS+IL_89.bmp",
          red, "Land_BCover_ExceptLong_Blank_84.bmp", "Land_BCover_ExceptLong_1sided_88.bmp", red}},
    };
    for (const Back& b : backs)
        for (size_t s = 0; s < 3; ++s) {
            // The flag is the last key, and False reads the second half of the row. Portrait,
            // ShortEdge and _1Side take files[1], Port_BCover_Short_1sided_withIS-IL_235.bmp, with
            // True and files[4], Port_BCover_Short_1sided_234.bmp, with False.
            put(t, {"BackCover", b.orientation, b.sides, styles[s], "True"}, b.files[s]);
            put(t, {"BackCover", b.orientation, b.sides, styles[s], "False"}, b.files[3 + s]);
        }
}

// Fills the label table. The texts in the form $IDS_...; are stored as they stand; nothing here
// turns them into display text.
void labels(Property& t) {
    // A group's own name used again as a key inside it holds the caption of the group, as PrintJob
    // does here. A single space makes an entry that exists but shows no text.
    const std::pair<const char*, const char*> jobs[] = {
        {"PrintJob", "$IDS_SETTING_PJ;"},
        {"Normal", " "},
        {"Scheduled", " "},
        {"Private", "$IDS_ST_RELEASE_COPIER;"},
        {"Proof", "$IDS_ST_RELEASE_COPIER;"},
        {"Hold", "$IDS_ST_RELEASE_COPIER;"},
        {"Anywhere", "$IDS_ST_RELEASE_COPIER;"},
        {"Overlay", " "},
        {"Stowage", " "},
        {"Multiple", "$IDS_DLG_MULJOB_TITLE;"},
    };
    for (const auto& [key, label] : jobs)
        put(t, {"PrintJob", key}, label);
    // The driver's shared paper captions, with the preview's own envelope names.
    const std::vector<PaperLabel> papers = paperLabels({{"EnvelopeCom10", "$IDS_PREVIEW_COM10;"},
                                                        {"EnvelopeMonarch", "$IDS_PREVIEW_MONARCH;"},
                                                        {"EnvelopeDL", "$IDS_PREVIEW_DL;"},
                                                        {"EnvelopeCHO3", "$IDS_PREVIEW_CHO3;"},
                                                        {"EnvelopeCHO4", "$IDS_PREVIEW_CHO4;"},
                                                        {"EnvelopeYOU4", "$IDS_PREVIEW_YOU4;"},
                                                        {"EnvelopeC4", "$IDS_PREVIEW_C4;"},
                                                        {"EnvelopeC6", "$IDS_PREVIEW_C6;"},
                                                        {"PRC3", "$IDS_PREVIEW_PRC_3;"},
                                                        {"EnvelopeKaku2", "$IDS_PREVIEW_KAKU2;"},
                                                        {"EnvelopeKaku3", "$IDS_PREVIEW_KAKU3;"},
                                                        {"Custom", "$IDS_CMBPTD_CUST;"}});
    // Both paper size groups start from the same captions. The puts after this loop come second on
    // purpose of order: should the shared list hold one of their keys, their text is the one that
    // stays.
    for (const char* group : {"OriginalPaperSize", "PrintPaperSize"})
        for (const auto& [key, label] : papers)
            put(t, {group, key}, label);
    put(t, {"OriginalPaperSize", "OriginalPaperSize"}, "$IDS_SETTING_OPS;");
    // A0 to A2 are put for the original size only; the print size group gets no entry from these
    // lines.
    put(t, {"OriginalPaperSize", "A0"}, "$IDS_CMBPS_CONFIG_A0;");
    put(t, {"OriginalPaperSize", "A1"}, "$IDS_CMBPS_CONFIG_A1;");
    put(t, {"OriginalPaperSize", "A2"}, "$IDS_CMBPS_CONFIG_A2;");
    put(t, {"PrintPaperSize", "PrintPaperSize"}, "$IDS_SETTING_PPS;");
    // The choice Original belongs to the print size group and has a blank label.
    put(t, {"PrintPaperSize", "Original"}, " ");
}

// Reads every node once: a read sets a node's link to its parent where it is not yet set, so the
// previews of several threads read the settled tables without writing.
void settle(const Property& node) {
    // Goes depth first and ends at nodes without children. The child is fetched with node[...]
    // instead of taken from the entry, because it is this indexed read on a const node that sets
    // the link.
    for (const auto& entry : node)
        settle(node[entry.first]);
}

} // namespace

// Fills both tables, or leaves both alone if the bitmap table is already built. Only the bitmap
// table is tested, so the two must be passed as a fixed pair: a built bitmap table together with
// an empty label table would leave the labels empty.
void buildPreviewTables(PropertyManager& bitmapList, PropertyManager& labelList) {
    // The const reference selects the const operator[], so the test does not go through the access
    // that put() uses to create nodes.
    const Property& built = bitmapList;
    // On a table not yet built this has to compare unequal. The constant is wrapped in std::string
    // so that the value is made from the same type as in put().
    if (built["CopyHandling"]["Landscape"]["RotatedSort"] ==
        PropertyValue(std::string(kPreviewTableSentinel)))
        return;
    // The fillers write under separate top-level keys, so their order among themselves does not
    // matter.
    tabPaper(bitmapList);
    paperMain(bitmapList);
    nupBorders(bitmapList);
    folding(bitmapList);
    staple(bitmapList);
    holePunch(bitmapList);
    printJob(bitmapList);
    copyHandling(bitmapList);
    watermark(bitmapList);
    overlay(bitmapList);
    covers(bitmapList);
    // Labels need a table of their own: PrintJob with its job types is a key in both, and in one
    // shared table the texts would replace the picture names.
    labels(labelList);
}

// Returns the process-wide tables and builds them on the first call. The language runs the
// initializer of a local static once, and threads that arrive meanwhile wait for it, so no caller
// sees half-filled tables.
const PreviewTables& sharedPreviewTables() {
    // Kept to the process's end: previews may outlive the statics destroyed before them.
    static const PreviewTables* const tables = [] {
        auto* made = new PreviewTables();
        buildPreviewTables(made->bitmaps, made->labels);
        // Settling has to follow the build, since nodes added afterwards would still have their
        // links unset, and has to happen before the pointer is published, as from then on other
        // threads may read.
        settle(made->bitmaps);
        settle(made->labels);
        return made;
    }();
    return *tables;
}

} // namespace Qvist
