/*
 * Maps print-schema option names to localised texts and writes those texts into a capabilities
 * tree. Rows pairing an option with a text identifier come first, from a fixed table for sizes and
 * from code for media types, whose rows depend on driver technology and model family. The host's
 * localiser then turns each identifier into text, giving a map keyed by option name. A recursive
 * walk looks up the Option nodes of a tree in that map. The list of bare identifiers is drawn from
 * the same rows and needs no host, so a new row reaches both uses.
 */
#include "CapabilityDisplayNames.h"

#include "TicketLookup.h"

#include "core/TextConv.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "services/Localise.h"
#include "ui/components/Toolkit.h"

#include <set>
#include <utility>

namespace Qvist {

namespace {

// Options may share an identifier, as psk:ISOSRA3 and ns0000:SRA3 do, but an option name must
// appear once: the map built from these rows would keep only the last text.
const DisplayNameRow kMediaSizes[] = {
    {"psk:NorthAmericaLetter", L"$IDS_CMBPS_LT;"},
    {"psk:NorthAmericaTabloid", L"$IDS_CMBPS_LEDGER;"},
    {"psk:NorthAmericaLegal", L"$IDS_CMBPS_LEGAL;"},
    {"psk:NorthAmericaStatement", L"$IDS_CMBPS_STATEMENT;"},
    {"psk:ISOA3", L"$IDS_CMBPS_A3;"},
    {"psk:ISOA4", L"$IDS_CMBPS_A4;"},
    {"psk:ISOA5", L"$IDS_CMBPS_A5;"},
    {"psk:JISB4", L"$IDS_CMBPS_B4;"},
    {"psk:JISB5", L"$IDS_CMBPS_B5;"},
    {"psk:NorthAmericaNumber10Envelope", L"$IDS_CMBPS_ENV_COM10;"},
    {"psk:ISODLEnvelope", L"$IDS_CMBPS_ENV_DL;"},
    {"psk:ISOC5Envelope", L"$IDS_CMBPS_ENVELOPEC5;"},
    {"psk:ISOB5Envelope", L"$IDS_CMBPS_ENVELOPEISO-B5;"},
    {"psk:NorthAmericaMonarchEnvelope", L"$IDS_CMBPS_ENV_MARCH;"},
    {"psk:NorthAmericaGermanLegalFanfold", L"$IDS_CMBPS_3INCH_LG;"},
    {"psk:JapanHagakiPostcard", L"$IDS_CMBPS_JPOST_CARD;"},
    {"psk:JapanDoubleHagakiPostcardRotated", L"$IDS_CMBPS_JPOSTDR_CARD;"},
    {"psk:OtherMetricA4Plus", L"$IDS_CMBPS_FOLIO;"},
    {"psk:ISOA2", L"$IDS_CMBPS_A2;"},
    {"psk:ISOA6", L"$IDS_CMBPS_A6;"},
    {"psk:JapanKaku2Envelope", L"$IDS_CMBPS_ENV_KAKU2;"},
    {"psk:JapanChou3Envelope", L"$IDS_CMBPS_ENV_CHO_3;"},
    {"psk:JapanChou4Envelope", L"$IDS_CMBPS_ENV_CHO_4;"},
    {"psk:JapanYou4Envelope", L"$IDS_CMBPS_ENV_YOU_3;"},
    {"psk:NorthAmericaExecutive", L"$IDS_CMBPS_EXECUTIVE;"},
    {"psk:NorthAmericaNumber9Envelope", L"$IDS_CMBPS_ENV_COM9;"},
    {"psk:ISOA0", L"$IDS_CMBPS_A0;"},
    {"psk:ISOA1", L"$IDS_CMBPS_A1;"},
    {"ns0000:Computer", L"$IDS_CMBPS_COMPUTER;"},
    {"ns0000:Square85", L"$IDS_CMBPS_8PT5_INCH_SQ;"},
    {"ns0000:_13x19inch", L"$IDS_CMPPS_13X19;"},
    {"psk:NorthAmericaArchitectureBSheet", L"$IDS_CMBPS_A3WIDE;"},
    {"ns0000:A3Wide", L"$IDS_CMBPS_A3WIDE;"},
    {"ns0000:ROC8K", L"$IDS_CMBPS_8K;"},
    {"ns0000:ROC16K", L"$IDS_CMBPS_16K;"},
    {"psk:ISOSRA3", L"$IDS_CMBPS_CONFIG_SRA3;"},
    {"ns0000:SRA3", L"$IDS_CMBPS_CONFIG_SRA3;"},
    {"ns0000:_320x460mm", L"$IDS_CONFIG_CMBPS_320X460;"},
    {"ns0000:Legal135", L"$IDS_CMBPS_135INCH_LG;"},
    {"ns0000:IndexCard", L"$IDS_CMBPS_INDEXCARD;"},
};

// Bounds both the user-type rows and the device settings read for their names, so the two stay in
// step.
constexpr int kUserTypes = 10;

// "$IDS_X;" as "$IDS_X_WGT;".
std::wstring withWgt(const std::wstring& id) {
    // Cuts the last character unchecked, so the identifier must end in its semicolon.
    return id.substr(0, id.size() - 1) + L"_WGT;";
}

// Appends one row for each number from `from` to `to`, both included. The number goes between stem
// and tail, and the closing semicolon is added here, so `id` comes without one. With
// "ns0000:WaterProof", 1 to 3, "Back" and "_BACK", the first row is "ns0000:WaterProof1Back" with
// "$IDS_CMBPTC_SPECIAL1_BACK;".
void numbered(std::vector<DisplayNameRow>& rows, const std::string& option, const std::wstring& id, int from,
              int to, const std::string& optionTail = "", const std::wstring& idTail = L"") {
    for (int n = from; n <= to; ++n)
        rows.push_back({option + std::to_string(n) + optionTail, id + std::to_wstring(n) + idTail + L";"});
}

// The media-type rows without user types, identifiers as listed.
std::vector<DisplayNameRow> plainMediaTypeRows(const std::string& driverTech) {
    // An exact match: every other technology, the empty text included, takes the psk names. The
    // choice changes three option names and no identifier.
    const bool pscript = driverTech == "PSCRIPT";
    const std::string plain = pscript ? "ns0000:Plain" : "psk:Plain";
    const std::string transparency = pscript ? "ns0000:Transparency" : "psk:Transparency";
    const std::string envelope = pscript ? "ns0000:Envelope" : "psk:EnvelopePlain";
    std::vector<DisplayNameRow> rows = {
        {plain, L"$IDS_INR_CMBPT_PLAIN;"},
        {"ns0000:PlainThin", L"$IDS_INR_CMBPT_PLAIN_THIN;"},
        {"ns0000:RecycledPaper", L"$IDS_CMBPTC_RECYCLED;"},
        {"ns0000:Thick", L"$IDS_CMBPTC_THICK;"},
    };
    numbered(rows, "ns0000:Thick", L"$IDS_CMBPTC_THICK", 1, 5);
    numbered(rows, "ns0000:WaterProof", L"$IDS_CMBPTC_SPECIAL", 1, 6);
    rows.insert(rows.end(), {
                                {transparency, L"$IDS_CMBPTC_TRANS;"},
                                {"ns0000:Plain1", L"$IDS_CMBPTC_PLAIN1TYPE;"},
                                {"ns0000:Plain2", L"$IDS_CMBPTC_PLAIN2;"},
                                {"ns0000:PlainBack", L"$IDS_CMBPTC_PLAIN_BACK;"},
                                {"ns0000:RecycledPaperBack", L"$IDS_CMBPTC_RECYCLED_BACK;"},
                                {"ns0000:ThickBack", L"$IDS_CMBPTC_THICK_BACK;"},
                                {"ns0000:Thick1Back", L"$IDS_CMBPTC_THICK1_BACK;"},
                                {"ns0000:Thick2Back", L"$IDS_THICK2_BACK;"},
                                {"ns0000:Thick3Back", L"$IDS_THICK3_BACK;"},
                                {"ns0000:Thick4Back", L"$IDS_CMBPTC_THICK4_BACK;"},
                            });
    numbered(rows, "ns0000:WaterProof", L"$IDS_CMBPTC_SPECIAL", 1, 3, "Back", L"_BACK");
    rows.insert(rows.end(), {
                                {"ns0000:Tab", L"$IDS_CMBPTC_TAB;"},
                                {"ns0000:Thin", L"$IDS_CMBPTC_THIN;"},
                                {"ns0000:ThinBack", L"$IDS_CMBPTC_THIN_BACK;"},
                                {envelope, L"$IDS_CMBPTC_ENVELOPE;"},
                                {"ns0000:EnvelopePlainBack", L"$IDS_CMBPTC_ENVELOPE_BACK;"},
                            });
    numbered(rows, "ns0000:Envelope", L"$IDS_CMBPTC_ENVELOPE", 1, 4);
    return rows;
}

Services::Localise& localiser(UIHost& host) {
    return host.getToolkit()->getLocalise();
}

std::string localised(UIHost& host, const std::wstring& id) {
    return narrow(localiser(host).localiseString(id));
}

// A device setting as text; a missing one is empty and is not created.
std::wstring deviceSetting(UIHost& host, const std::string& name) {
    // Asked for existence first, because the setting is read only when it is there.
    const PropertyManager& settings = host.getInitialDevSettings();
    return settings.exists(name) ? settingTextW(settings[name]) : std::wstring();
}

} // namespace

std::vector<DisplayNameRow> mediaSizeRows() {
    return {std::begin(kMediaSizes), std::end(kMediaSizes)};
}

std::vector<DisplayNameRow> mediaTypeRows(const std::string& driverTech, bool cvnModel) {
    std::vector<DisplayNameRow> rows = plainMediaTypeRows(driverTech);
    // Added before the suffix step below, so the user types get it too: "$IDS_CMBPTC_USERTYPE3;"
    // becomes "$IDS_CMBPTC_USERTYPE3_WGT;".
    numbered(rows, "ns0000:UserType", L"$IDS_CMBPTC_USERTYPE", 1, kUserTypes);
    if (cvnModel)
        for (DisplayNameRow& row : rows)
            row.id = withWgt(row.id);
    return rows;
}

DisplayNames mediaSizeDisplayNames(UIHost& host) {
    DisplayNames table;
    for (const DisplayNameRow& row : kMediaSizes)
        table[row.option] = localised(host, row.id);
    return table;
}

DisplayNames mediaTypeDisplayNames(UIHost& host) {
    const PropertyManager& config = host.getConfig();
    // Without the configuration entry the technology is empty, which selects the psk names.
    const std::string tech =
        config.exists("orvelle.driver.tech") ? settingText(config["orvelle.driver.tech"]) : "";
    // Only the exact text "True" counts; a missing setting reads as empty and gives the ordinary
    // identifiers.
    const bool cvnModel = deviceSetting(host, "CvNModel") == L"True";
    DisplayNames table;
    for (const DisplayNameRow& row : mediaTypeRows(tech, cvnModel))
        table[row.option] = localised(host, row.id);
    if (cvnModel)
        // The family names its user types itself; an unnamed one shows the identifier's text.
        for (int n = 1; n <= kUserTypes; ++n) {
            // Runs after the localised texts are in, so that a name from the device replaces the
            // entry of the same key. If "UserType3" holds a name, it becomes the text of
            // "ns0000:UserType3"; if it is empty, the localised text stays.
            const std::wstring name = deviceSetting(host, "UserType" + std::to_string(n));
            if (!name.empty())
                table["ns0000:UserType" + std::to_string(n)] = narrow(name);
        }
    return table;
}

namespace {

// Walks depth first and changes the tree in place. The start node's own name is never tested, only
// those of its descendants.
void applyBelow(Dom::INode& start, const DisplayNames& table) {
    for (size_t i = 0; i < start.getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = start.getChild(i);
        if (child->getName() == "Option") {
            // An Option without a name looks up the empty key, which neither table built in this
            // file contains, so it is left alone.
            const std::string key = child->containsAttr("name") ? child->getAttr("name").toString() : "";
            auto row = table.find(key);
            if (row != table.end())
                if (SmartPtr<Dom::INode> display = findNodeByName(child, "psk:DisplayName"))
                    if (SmartPtr<Dom::INode> value = display->getFirstChild())
                        value->setAttr("value", Dom::Attribute(row->second));
        }
        // Descends into every child, a matched Option included, so Options nested at any depth are
        // reached.
        applyBelow(*child, table);
    }
}

} // namespace

// A null tree is accepted and nothing happens.
void applyDisplayNames(SmartPtr<Dom::INode> start, DisplayNames table) {
    if (start)
        applyBelow(*start, table);
}

std::vector<std::wstring> displayNameTextIds() {
    // The set drops identifiers shared between rows or repeated by the loops below, and leaves the
    // result sorted.
    std::set<std::wstring> ids;
    // Strips the leading "$" and the closing semicolon: "$IDS_CMBPS_A4;" has 14 characters, and
    // the 12 from position 1 give "IDS_CMBPS_A4".
    auto bare = [](const std::wstring& id) { return id.substr(1, id.size() - 2); };
    for (const DisplayNameRow& row : kMediaSizes)
        ids.insert(bare(row.id));
    // Covers both outcomes of the technology test and both identifier forms. "UNIDRV" stands for
    // any technology other than "PSCRIPT".
    for (const char* tech : {"PSCRIPT", "UNIDRV"})
        for (bool wgt : {false, true})
            for (const DisplayNameRow& row : mediaTypeRows(tech, wgt))
                ids.insert(bare(row.id));
    return {ids.begin(), ids.end()};
}

} // namespace Qvist
