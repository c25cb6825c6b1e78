#include "forms/Forms.h"

#include "core/TextConv.h"
#include "qvplatform/Spooler.h"
#include "testing/BuiltinForms.h"
#include "testing/Golden.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

namespace Sp = QvPlatform::Spooler;
using Qvist::Form2;

namespace {

TEST(Form2, KeysCompareBySizeThenDriverNameThenFormNameThenNumber) {
    const Form2 a4("A4", L"A4", 210000, 297000, FORM_BUILTIN, 9, false);
    EXPECT_TRUE(a4 == Form2::bySizeInMM(2100, 2970));
    EXPECT_TRUE(a4 == Form2::bySizeInMicrons(211000, 296000)) << "1000 either way is still equal";
    EXPECT_FALSE(a4 == Form2::bySizeInMicrons(211001, 297000));
    EXPECT_FALSE(a4 == Form2::bySizeInMM(210, 297));
    EXPECT_TRUE(a4 == Form2::byWinName(L"A4"));
    EXPECT_FALSE(a4 == Form2::byWinName(L"a4"));
    EXPECT_TRUE(a4 == Form2::byWqzName("A4"));
    EXPECT_TRUE(a4 == Form2::byId(9));
    EXPECT_FALSE(a4 == Form2::byId(8));
    // A size key ignores names; a driver-name key compared with a form-name key compares driver names.
    EXPECT_TRUE(Form2("Other", L"Other", 210500, 297500, 0, 70, false) == Form2::bySizeInMM(2100, 2970));
    EXPECT_FALSE(Form2::byWqzName("A4") == Form2::byWinName(L"A4"));
    EXPECT_TRUE(Form2::byWqzName("") == Form2::byWinName(L"A4"));
}

class FormsTest : public QvTesting::SpoolerFixture {
protected:
    static void add(const std::wstring& name, uint32_t flags, int32_t cx, int32_t cy,
                    const std::wstring& server = L"") {
        Sp::addForm(QvTesting::sheetForm(name, flags, cx, cy), server);
    }
    // One line a record: number, flags, driver name, form name, size, whether a built-in has it.
    static std::string listing(const std::list<Form2>& forms) {
        std::string out;
        for (const Form2& form : forms)
            out += std::to_string(form.id) + " " + std::to_string(form.flags) + " " + form.wqzName + " \"" +
                   Qvist::narrow(form.winName) + "\" " + std::to_string(form.width) + "x" +
                   std::to_string(form.height) + (form.matchesBuiltinSize() ? " builtin-size" : "") + "\n";
        return out;
    }
};

TEST_F(FormsTest, CustomFormsAreTheUserFormsWithoutPlaceholderSlots) {
    add(L"Letter", FORM_BUILTIN, 215900, 279400);
    add(L"Square100", FORM_USER, 100000, 100000);
    add(L"custom paper size 03", FORM_USER, 210000, 297000); // a slot still holding A4
    add(L"Custom Paper Size 04", FORM_USER, 210001, 297000); // resized: a real paper
    add(L"Custom Paper Size 4", FORM_USER, 215900, 279400);  // no slot name
    add(L"Custom Paper Size 21", FORM_USER, 215900, 279400);
    add(L"Tiny", FORM_USER, 10000, 10000);
    std::vector<std::wstring> names;
    for (const Qvist::Form& form : Qvist::getCustomForms(Qvist::Printer(L"Office")))
        names.push_back(form.name + L" " + std::to_wstring(form.width) + L"x" + std::to_wstring(form.height));
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"Square100 100000x100000", L"Custom Paper Size 04 210001x297000",
                                         L"Custom Paper Size 4 215900x279400",
                                         L"Custom Paper Size 21 215900x279400", L"Tiny 10000x10000"}));
}

TEST_F(FormsTest, AllFormsNumberBuiltInFormsByPositionAndUserFormsAsCustom) {
    add(L"Letter", FORM_BUILTIN, 215900, 279400);
    add(L"Letter Small", FORM_BUILTIN, 215900, 279400); // 2: no driver paper
    add(L"Tabloid", FORM_BUILTIN, 279400, 431800);      // 3: "Ledger"
    add(L"Nearly Letter", FORM_USER, 216500, 279000);
    add(L"Poster", FORM_USER, 300000, 400000);
    add(L"Too Narrow", FORM_USER, 63999, 200000);
    std::vector<std::string> rows;
    for (const Form2& form : Qvist::getAllForms(Qvist::Printer(L"Office")))
        rows.push_back(form.wqzName + "/" + Qvist::narrow(form.winName) + "/" + std::to_string(form.id) +
                       "/" + (form.matchesBuiltinSize() ? "builtin-size" : "own-size"));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Letter/Letter/1/own-size", "Ledger/Tabloid/3/own-size",
                                        "Custom/Nearly Letter/4/builtin-size", "Custom/Poster/5/own-size"}));
}

// A server's database as it looks in use: the built-in forms, the printer driver's forms (one
// of them in another case, since the database keeps one form a name without case, and one the
// driver does not name) and user forms at and past each bound.
// The printer is a connection, so its own server's database is read, not the local one.
TEST_F(FormsTest, AllFormsOfAConnectionComeFromItsServersDatabase) {
    const std::wstring server = L"\\\\print1";
    addPrinter(L"Remote", L"IP_10.0.0.9", PRINTER_ATTRIBUTE_NETWORK, server);
    add(L"Local Only", FORM_USER, 100000, 200000); // the local server's database
    QvTesting::addBuiltinForms(server);
    std::vector<Sp::FormSetup> more;
    const std::pair<const wchar_t*, std::pair<int32_t, int32_t>> printerForms[] = {
        {L"A0", {841000, 1189000}},
        {L"A1", {594000, 841000}},
        {L"A3Wide", {305000, 457000}},
        {L"Computer", {257100, 355600}},
        {L"Square85", {215900, 215900}},
        {L"13x19inch", {330200, 482600}},
        {L"ROC16K", {195000, 270000}},
        {L"ROC8K", {270000, 390000}},
        {L"SRA3", {320000, 450000}},
        {L"320x460mm", {320000, 460000}},
        {L"Legal135", {215900, 342900}},
        {L"Indexcard", {76200, 127000}}, // the driver's "IndexCard" in another case
        {L"Other Driver Form", {100000, 200000}},
    };
    for (const auto& [name, size] : printerForms)
        more.push_back(QvTesting::sheetForm(name, FORM_PRINTER, size.first, size.second));
    const std::pair<const wchar_t*, std::pair<int32_t, int32_t>> userForms[] = {
        {L"Smallest", {64000, 127000}},   {L"Largest", {313400, 1320800}},  {L"Too Narrow", {63999, 200000}},
        {L"Too Wide", {313401, 200000}},  {L"Too Short", {100000, 126999}}, {L"Too Long", {100000, 1320801}},
        {L"Office A4", {210000, 297000}}, {L"Nearly B5", {183000, 256000}}, {L"Square", {250000, 250000}},
    };
    for (const auto& [name, size] : userForms)
        more.push_back(QvTesting::sheetForm(name, FORM_USER, size.first, size.second));
    Sp::addForms(more, server);

    const std::list<Form2> forms = Qvist::getAllForms(Qvist::Printer(L"\\\\print1\\Remote"));
    EXPECT_GOLDEN("driversdk/drvservices/tests/forms/golden/all_forms.txt", listing(forms));

    // The keys find, in list order, the first record equal to them.
    struct Case {
        const char* what;
        Form2 key;
        const wchar_t* found; // form name of the record found; null for none
    };
    const Case cases[] = {
        {"paper number 9", Form2::byId(9), L"A4"},
        {"paper number 2, not taken", Form2::byId(2), nullptr},
        {"a form name", Form2::byWinName(L"Office A4"), L"Office A4"},
        {"a form name in another case", Form2::byWinName(L"office a4"), nullptr},
        {"a form name not in the list", Form2::byWinName(L"Letter Small"), nullptr},
        {"a driver name", Form2::byWqzName("_13x19inch"), L"13x19inch"},
        {"the custom papers' driver name", Form2::byWqzName("Custom"), L"Smallest"},
        {"tenths of a millimetre", Form2::bySizeInMM(2100, 2970), L"A4"},
        {"millimetres are not tenths", Form2::bySizeInMM(210, 297), nullptr},
        {"999 off", Form2::bySizeInMicrons(210999, 297000), L"A4"},
        {"1001 off", Form2::bySizeInMicrons(211001, 297000), nullptr},
    };
    for (const Case& c : cases) {
        const auto it = std::find(forms.begin(), forms.end(), c.key);
        EXPECT_EQ(it == forms.end() ? L"(none)" : it->winName, c.found ? c.found : L"(none)") << c.what;
    }
    // Every custom record equals the "Custom" key.
    const auto customs =
        std::count_if(forms.begin(), forms.end(), [](const Form2& f) { return f.wqzName == "Custom"; });
    EXPECT_EQ(std::count(forms.begin(), forms.end(), Form2::byWqzName("Custom")), customs);
}

TEST_F(FormsTest, ADatabaseThatChangesBetweenTheTwoCallsGivesNoPapers) {
    QvTesting::addBuiltinForms();
    Sp::afterNextCall("EnumFormsW", [] { add(L"Added Meanwhile", FORM_USER, 100000, 200000); });
    EXPECT_TRUE(Qvist::getAllForms(Qvist::Printer(L"Office")).empty());
    Sp::afterNextCall("EnumFormsW", [] { add(L"Added Again", FORM_USER, 100000, 200000); });
    EXPECT_TRUE(Qvist::getCustomForms(Qvist::Printer(L"Office")).empty());
    // Read again, the database gives its papers.
    EXPECT_EQ(Qvist::getAllForms(Qvist::Printer(L"Office")).size(), 27u);
    EXPECT_EQ(Qvist::getCustomForms(Qvist::Printer(L"Office")).size(), 2u);
    // An empty database, or one that cannot be listed, gives nothing either.
    Sp::removeForms();
    EXPECT_TRUE(Qvist::getAllForms(Qvist::Printer(L"Office")).empty());
    add(L"Card", FORM_USER, 100000, 150000);
    Sp::failCall("EnumFormsW", ERROR_ACCESS_DENIED, -1);
    EXPECT_TRUE(Qvist::getAllForms(Qvist::Printer(L"Office")).empty());
    EXPECT_TRUE(Qvist::getCustomForms(Qvist::Printer(L"Office")).empty());
}

// Paper numbers are 16-bit, and the negative ones are the keys' markers: the list ends at 32767.
TEST_F(FormsTest, FormsPastTheLargestPaperNumberAreLeftOut) {
    std::vector<Sp::FormSetup> forms;
    for (int i = 1; i <= 32769; ++i)
        forms.push_back(QvTesting::sheetForm(L"U" + std::to_wstring(i), FORM_USER, 100000, 200000));
    Sp::addForms(forms);
    const std::list<Form2> all = Qvist::getAllForms(Qvist::Printer(L"Office"));
    ASSERT_EQ(all.size(), 32767u);
    EXPECT_EQ(all.back().id, 32767);
    EXPECT_EQ(all.back().winName, L"U32767");
    EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const Form2& f) { return f.id < 1; }));
    EXPECT_EQ(std::count(all.begin(), all.end(), Form2::byId(-1)), 0) << "no record is taken for a key";
}

} // namespace
