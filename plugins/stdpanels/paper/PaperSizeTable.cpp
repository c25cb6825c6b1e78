/*
 * Answers paper size lookups by exact name from two maps that never mix: a constant one built on
 * first use, and one each table fills from custom forms. Both lookups go through one helper, which
 * gives no value for an unknown name instead of a zero size. The constant map has no rows for
 * rotated names such as "A4R", so those have to pass through unrotatedPaperName before they are
 * looked up.
 */
#include "paper/PaperSizeTable.h"

#include "core/TextConv.h"

namespace Qvist {

namespace {

const std::map<std::string, PaperSize>& standardRows() {
    static const std::map<std::string, PaperSize> rows = {
        {"A0", {841, 1189}},
        {"A1", {594, 841}},
        {"A2", {420, 594}},
        {"A3", {297, 420}},
        {"A4", {210, 297}},
        {"A5", {148, 210}},
        {"A6", {105, 148}},
        {"B4", {257, 364}},
        {"B5", {182, 257}},
        {"SRA3", {320, 450}},
        {"A3Wide", {304.8, 457.2}},
        {"Letter", {215.9, 279.4}},
        {"Legal", {215.9, 355.6}},
        {"Legal13", {215.9, 330.2}},
        {"Legal135", {215.9, 342.9}},
        {"Ledger", {279.4, 431.8}},
        {"Statement", {139.7, 215.9}},
        {"Executive", {184.1, 266.7}},
        {"Computer", {257.1, 355.6}},
        {"IndexCard", {76.2, 127}},
        {"Square85", {215.9, 215.9}},
        {"LetterTab", {215.9, 279.4}},
        {"EnvelopeCom10", {104.775, 241.3}},
        {"EnvelopeMonarch", {98.425, 190.5}},
        {"EnvelopeCom9", {98.4, 225.4}},
        {"EnvelopeDL", {110, 220}},
        {"EnvelopeC4", {229, 324}},
        {"EnvelopeC5", {162, 229}},
        {"EnvelopeC6", {114, 162}},
        {"EnvelopeCHO3", {120, 235}},
        {"EnvelopeCHO4", {90, 205}},
        {"EnvelopeYOU4", {105, 235}},
        {"EnvelopeKaku2", {240, 332}},
        {"EnvelopeKaku3", {216, 277}},
        {"PRC3", {125, 176}},
        {"Postcard", {100, 148}},
        {"PostcardDR", {148, 200}},
        {"ROC16K", {195, 270}},
        {"ROC8K", {270, 390}},
        {"Folio", {210, 330}},
        {"_13x19inch", {330.2, 482.6}},
        {"_320x460mm", {320, 460}},
        {"A4Tab", {210, 297}},
    };
    return rows;
}

// Uses find because operator[] would add a zero-sized row for an unknown name and cannot be used
// on a const map.
std::optional<PaperSize> rowOf(const std::map<std::string, PaperSize>& rows, const std::string& name) {
    auto row = rows.find(name);
    return row == rows.end() ? std::nullopt : std::optional(row->second);
}

} // namespace

std::optional<PaperSize> PaperSizeTable::standard(const std::string& name) {
    return rowOf(standardRows(), name);
}

void PaperSizeTable::addCustomForms(const std::vector<Form>& forms) {
    // The division comes before the cast, so a width of 215900 micrometres is stored as 215, not
    // 215.9. Of forms with the same narrowed name the last one wins, and rows from earlier calls
    // stay.
    for (const Form& form : forms)
        customRows_[narrow(form.name)] = {static_cast<double>(form.width / 1000),
                                          static_cast<double>(form.height / 1000)};
}

std::optional<PaperSize> PaperSizeTable::custom(const std::string& name) const {
    return rowOf(customRows_, name);
}

std::string unrotatedPaperName(std::string name) {
    static const std::map<std::string, std::string> rotated = {
        {"A4R", "A4"}, {"LetterR", "Letter"}, {"B5R", "B5"}, {"ROC16KR", "ROC16K"}};
    // The whole name has to match; no trailing "R" is cut off, so a name such as "A3R" comes back
    // unchanged.
    auto it = rotated.find(name);
    return it == rotated.end() ? name : it->second;
}

} // namespace Qvist
