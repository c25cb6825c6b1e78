// Any bytes as the device-picture table: every layer handler and a region rebuild over a fixed
// fitting of each family, then presses over the picture. Nothing may crash or throw, and every
// region made comes from a rectangle text of the table's region branches that splits into exactly
// four parts, each beginning with a number.
#include "fuzz/support/FuzzSupport.h"
#include "model/UIHost.h"
#include "previews/MFPBitmap.h"
#include "properties/SettingText.h"
#include "services/logger/NullLogger.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/ProfileRuleHost.h"
#include "ui/components/base/Visible.h"
#include "ui/xul/GUI.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvist;

// A picture whose table is the fuzzer's input; its handlers run as the model would run them.
class FuzzedPicture : public MFPBitmap {
public:
    void load(const std::string& bytes) { pictureTable.load(QvTesting::storeWithText(bytes)); }
    void runAll(Model& model) {
        auto run = [&](Handler handler, const char* feature) {
            // Each handler is given an empty value and then the value the model holds at that
            // moment, so what it works on is the fitting written to the model before runAll.
            ModelSelectionChange change(model, feature, PropertyValue(), model.getValue(feature));
            (this->*handler)(change);
        };
        run(&FuzzedPicture::updateMFP, "ModelSelection");
        run(&FuzzedPicture::updateFinisher, "ModelSelection");
        run(&FuzzedPicture::updateDrawers, "Drawers");
        run(&FuzzedPicture::updateRegions, "ModelSelection");
        run(&FuzzedPicture::updateELCF, "ExternalLCF");
        run(&FuzzedPicture::updateCustomSizeMarks, "Drawers");
        for (const char* f : {"Drawer1_PaperType", "LCF_PaperType"})
            run(&FuzzedPicture::updateDrawerPaperType, f);
        for (const char* f : {"Drawer2_PaperSize", "LCF_PaperSize"})
            run(&FuzzedPicture::updateDrawerPaperSize, f);
        run(&FuzzedPicture::updateCustomDrawerPaperSize, "CustomDrawer1_PaperSize");
        run(&FuzzedPicture::updateELCFPaperType, "ExternalLCF_PaperType");
        run(&FuzzedPicture::updateELCFPaperSize, "ExternalLCF_PaperSize");
        run(&FuzzedPicture::updateAttributeImage, "Drawer1_Attribute");
        run(&FuzzedPicture::updatePaperSource, "PaperSource");
        run(&FuzzedPicture::updateDestination, "Destination");
    }
    void press(int x, int y) {
        // The component is looked up by the id the page in setting() declares, so setup must have
        // handed the picture its gui first. The handler is then called directly, with no event
        // dispatch in between.
        XUL::MouseEventArg arg(gui->findComponent(L"basic_mfp_bitmap_region"));
        arg.x = x;
        arg.y = y;
        regionClicked(arg);
    }
    // Every region's edges are those of a well-formed rectangle text of the region branches.
    void checkRegions() const {
        // Only membership is tested: equal rectangles collapse in the set, and a rectangle that
        // gave no region is no failure. With neither branch in the table the set stays empty, and
        // a single region fails the check.
        std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> wellFormed;
        for (const char* branch : {"DrawerRegions", "DestinationRegions"})
            if (pictureTable.exists(branch))
                collect(pictureTable[branch], wellFormed, 0);
        for (const Region& r : regions) {
            QvFuzz::check(r.feature == "PaperSource" || r.feature == "Destination");
            QvFuzz::check(wellFormed.count({r.left, r.top, r.right, r.bottom}) == 1);
        }
    }

private:
    using Handler = void (MFPBitmap::*)(ModelSelectionChange&);

    // The four numbers a text begins its four parts with, when it has exactly four non-empty
    // parts that each begin (after blanks) with an optional sign and a digit.
    static void collect(const Property& node, std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>>& out,
                        int depth) {
        // The branch itself is depth 0, so nodes down to depth 64 are read. The limit bounds the
        // recursion on a deeply nested input, and a rectangle below it does not count as well
        // formed.
        if (depth > 64)
            return;
        if (node.propertyType() != PropertyValue::Empty) {
            std::vector<int64_t> numbers;
            const std::string text = settingText(node);
            size_t at = 0;
            bool ok = true;
            // Here at is the start of the next part, and one past the size ends the loop. For
            // "0,0,10,20", nine characters long, it takes the values 0, 2, 4 and 7, then 10, and
            // the numbers are 0, 0, 10 and 20.
            while (ok && at <= text.size()) {
                const size_t comma = text.find(',', at);
                const std::string part =
                    text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
                at = comma == std::string::npos ? text.size() + 1 : comma + 1;
                // An empty part is passed over and not refused, so "1,,2,3,4" still gives four
                // numbers. A part of blanks alone is not empty and is refused further down.
                if (part.empty())
                    continue;
                size_t i = part.find_first_not_of(" \t\r\n\v\f");
                bool negative = false;
                if (i != std::string::npos && (part[i] == '-' || part[i] == '+'))
                    negative = part[i++] == '-';
                // The npos test has to come first, because a part of blanks has no character to
                // look at. The cast keeps a negative char away from isdigit, whose behaviour is
                // undefined for it.
                if (i == std::string::npos || i >= part.size() ||
                    !std::isdigit(static_cast<unsigned char>(part[i]))) {
                    ok = false;
                    break;
                }
                int64_t n = 0;
                // No more digits are taken once n reaches 2^40, so n * 10 + 9 stays far inside
                // int64_t however long the number is. Text after the digits is ignored: "12px"
                // counts as 12.
                for (; i < part.size() && std::isdigit(static_cast<unsigned char>(part[i])) &&
                       n < (int64_t(1) << 40);
                     ++i)
                    n = n * 10 + (part[i] - '0');
                numbers.push_back(negative ? -n : n);
            }
            if (ok && numbers.size() == 4)
                out.insert({numbers[0], numbers[1], numbers[2], numbers[3]});
        }
        // Children are visited even when the node has a text of its own, accepted or not, so a
        // rectangle counts at whichever level of the branch it sits.
        for (const auto& [name, child] : node)
            collect(child, out, depth + 1);
    }
};

// The settings a press sets, free text under the host's rules.
std::string pressRules() {
    std::string sql;
    // Each name uses two ids, one for the feature and the next for its atom, hence the step of 2:
    // PaperSource gets 4096 and 4097, PaperSize 4098 and 4099, and so on up to Destination with
    // 4106 and 4107.
    int id = 4096;
    for (const char* name :
         {"PaperSource", "PaperSize", "PrintPaperSize", "PaperType", "CustomPrintPaperSize", "Destination"}) {
        sql += "insert into features values (" + std::to_string(id) + ", '" + name + "', null, 'string', " +
               std::to_string(id + 1) + ");insert into atoms values (" + std::to_string(id + 1) + ", " +
               std::to_string(id) + ", '#value', 1);";
        id += 2;
    }
    return sql;
}

struct Setting {
    SmartPtr<QvistObj> holder;
    SmartPtr<XUL::GUI> gui;
};

Setting& setting() {
    // Built on the first call and kept for the life of the process, so all inputs share one host
    // and one page, and values written to the model outlast the input that wrote them.
    static Setting s = [] {
        Services::Logger::setInstance(SmartPtr<Services::Logger>(new Services::NullLogger));
        Setting made;
        made.holder = QvTesting::profileRuleHost(L"MfpTableFuzz", pressRules(), "<QvPropertyManager/>");
        made.holder->get()->getConfig()["UIMode"] = "DocProp";
        std::string doc = "<vbox><stack id=\"mfp_bitmap_stack\"><image id=\"basic_mfp_bitmap_region\"/>";
        for (const char* id : {"img_MFP", "img_D1", "img_D3", "img_FinPunchUnit", "img_JointUnit", "img_ELCF",
                               "img_PaperSource", "img_Destination", "img_Drawer1_PaperType",
                               "img_LCF_PaperType", "img_Drawer1_Custom", "img_Drawer1_Attribute"})
            doc += std::string("<image id=\"") + id + "\"/>";
        doc += "</stack>";
        for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"})
            doc += std::string("<label id=\"lbl_") + slot + "_PaperSize\" value=\"\"/>";
        made.gui = new XUL::GUI(made.holder->get()->getToolkit(), L"page", nullptr);
        made.gui->addDocumentPart(QvTesting::storeWithText(doc + "</vbox>"));
        made.gui->build();
        return made;
    }();
    return s;
}

// The fittings each input is drawn with: one a family's rules of their own.
const std::vector<std::vector<std::pair<const char*, const char*>>> kFittings = {
    {{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1_LCF"}, {"PaperSource", "LCF"}},
    {{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1_2_LCF"}},
    {{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "ECO"}, {"ModelNumber", "EX-ISTREL 3560"}},
    {{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "LOW"}, {"EX-ISTRELAge", "Cv3"}},
    {{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}, {"Drawers", "Drawer1_2_3_4"}},
    {{"ModelSelection", "Galwyn"}, {"GalwynModel", "True"}, {"Drawer1_Attribute", "Reuse"}},
    {{"ModelSelection", "EX-KELVARN"}, {"ExternalLCF", "ExternalLCF"}},
    {{"ModelSelection", "Hollet"}, {"FinisherModel", "JobSeparator"}, {"ModelNumber", "Hollet 6090"}},
    {{"ModelSelection", "Universal"}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    Setting& s = setting();
    UIHost& host = *s.holder->get();
    PropertyManager& values = host.model()->toPropManager();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const auto& fitting : kFittings) {
        // These common values are written before each fitting, which puts back PaperSource and
        // Destination after the presses of the fitting before.
        for (const auto& [feature, value] :
             {std::pair{"FinisherModel", "Fin1"},
              {"HolePunchUnit", "Punch"},
              {"InserterUnit", "True"},
              {"ExternalLCF", "None"},
              {"Drawers", "Drawer1_2"},
              {"DrawersInitFlag", "True"},
              {"Drawer1_PaperSize", "A4R"},
              {"Drawer2_PaperSize", "Custom"},
              {"PaperSource", "Drawer2"},
              {"Destination", "Tray1"},
              {"CustomDrawer1_PaperSize", "NotSetNotSetNotSetNotSetNotSetNotSet"}})
            values[feature] = PropertyValue(std::string(value));
        // The fitting goes second so that its values win: the first one turns Drawers from
        // Drawer1_2 into Drawer1_LCF and PaperSource from Drawer2 into LCF.
        for (const auto& [feature, value] : fitting)
            values[feature] = PropertyValue(std::string(value));
        // A new picture for each fitting keeps the regions of one family from being checked as
        // those of the next; only the host and the gui are shared.
        FuzzedPicture picture;
        picture.setup(host, s.gui);
        picture.load(input);
        picture.runAll(*host.model());
        // The regions are checked before the presses, while the model still holds the fitting they
        // were built from.
        picture.checkRegions();
        // Besides ordinary points, the list has one with negative coordinates and one at the
        // largest 32-bit int, where a hit test that adds to x would overflow.
        for (const auto& [x, y] : {std::pair{5, 5}, {15, 5}, {35, 5}, {90, 66}, {-1, -1}, {2147483647, 0}})
            picture.press(x, y);
    }
    return 0;
}
