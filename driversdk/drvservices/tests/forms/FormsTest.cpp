#include "forms/Forms.h"

#include "core/TextConv.h"
#include "qvplatform/Spooler.h"
#include "testing/SpoolerFixture.h"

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
    static void add(const std::wstring& name, uint32_t flags, int32_t cx, int32_t cy) {
        Sp::FormSpec form;
        form.name = name;
        form.flags = flags;
        form.cx = cx;
        form.cy = cy;
        Sp::addForm(form);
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

} // namespace
