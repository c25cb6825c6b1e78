/*
 * Checks a single paper form: comparison by name, conversion to the spooler's FORM_INFO_1W record,
 * reference counting across copies, and adding, changing and removing it in a printer's form
 * database. The first three tests work on plain objects. The last two use the spooler fixture and
 * read the result back through getCustomForms, so they see what a caller would see after the
 * change. They also look at the stored records directly where that listing leaves something out,
 * such as flags and built-in forms.
 */
#include "forms/Form.h"

#include "core/SmartPtr.h"
#include "forms/Forms.h"
#include "testing/BuiltinForms.h"
#include "testing/SpoolerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Qvist::Form;
namespace Sp = QvPlatform::Spooler;

// Names compare and order by UTF-16 units with case; sizes play no part.
TEST(Form, ComparesAndOrdersByNameAlone) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        bool equal;
        bool less; // a < b
    };
    // The surrogate row tells units from code points: 0xD83D is below 0xFFFF, although the
    // character the pair encodes, U+1F600, lies above it.
    const Case cases[] = {
        {L"A4", L"A4", true, false},
        {L"A4", L"a4", false, true}, // upper case orders before lower
        {L"A4", L"B5", false, true},
        {L"Custom", L"Custom2", false, true}, // a proper prefix first
        {L"Custom", L"CustomPaper", false, true},
        {L"", L"A", false, true},
        {L"\u00e9", L"z", false, false},           // units unsigned: 0xE9 after 'z'
        {L"\xd83d\xde00", L"\xffff", false, true}, // a surrogate pair by its units
    };
    for (const Case& c : cases) {
        // The two sizes differ on purpose: if size took part, the row with "A4" twice would no
        // longer be equal.
        const Form a(c.a, 210000, 297000), b(c.b, 100, 100);
        // The row's index is printed on failure. This needs c to be a reference into the array, as
        // a copy would have an unrelated address.
        EXPECT_EQ(a == b, c.equal) << &c - cases;
        EXPECT_EQ(b == a, c.equal);
        EXPECT_EQ(a < b, c.less);
        // Sorting and ordered containers rely on two names never being less than each other in
        // both directions.
        EXPECT_FALSE(a < b && b < a);
        EXPECT_EQ(a == std::wstring(c.b), c.equal);
        EXPECT_TRUE(a == std::wstring(c.a));
    }
}

TEST(Form, TheSpoolersRecordIsAUserFormWhoseWholeSheetIsImageable) {
    const Form sized(L"Poster", 300000, 400000), zero(L"Zero", 0, 0), empty;
    struct Case {
        const Form& form;
        const wchar_t* name;
        int32_t cx, cy;
    };
    for (const Case& c :
         {Case{sized, L"Poster", 300000, 400000}, Case{zero, L"Zero", 0, 0}, Case{empty, L"", 0, 0}}) {
        // The conversion copies no text: pName points into the form's name, so the record is
        // usable only while the form lives and its name is unchanged.
        const FORM_INFO_1W record = c.form;
        EXPECT_EQ(record.Flags, static_cast<DWORD>(FORM_USER));
        // Stops here on null, because building a wstring from a null pointer below would be
        // undefined. A form without a name must still give an empty string.
        ASSERT_NE(record.pName, nullptr);
        EXPECT_EQ(std::wstring(record.pName), c.name);
        EXPECT_EQ(record.pName, c.form.name.c_str()) << "the form's own text";
        EXPECT_EQ(record.Size.cx, c.cx);
        EXPECT_EQ(record.Size.cy, c.cy);
        EXPECT_EQ(record.ImageableArea.left, 0);
        EXPECT_EQ(record.ImageableArea.top, 0);
        EXPECT_EQ(record.ImageableArea.right, c.cx);
        EXPECT_EQ(record.ImageableArea.bottom, c.cy);
    }
}

// The count belongs to the object and not to its value. Here held and second make 2, while the
// stack copy has no holder and starts at 0. Had the assignment copied the count, target would show
// 2 with a single holder and would never be freed.
TEST(Form, CopiesStartWithoutReferencesAndAssignmentKeepsTheTargetsCount) {
    Qvist::SmartPtr<Form> held(new Form(L"Held", 1, 2));
    const Qvist::SmartPtr<Form> second(held);
    const Form copy(*held);
    EXPECT_EQ(held->getRefCount(), 2u);
    EXPECT_EQ(copy.getRefCount(), 0u);
    EXPECT_EQ(copy.name, L"Held");

    const Qvist::SmartPtr<Form> target(new Form(L"Target", 3, 4));
    *target = *held;
    EXPECT_EQ(target->getRefCount(), 1u);
    EXPECT_EQ(target->name, L"Held");
    EXPECT_EQ(target->width, 1);
    EXPECT_EQ(target->height, 2);
}

class FormSpoolerTest : public QvTesting::SpoolerFixture {
protected:
    // Gives lines such as "Poster 300000x400000", so one comparison covers names, sizes and order.
    // Built-in forms do not appear here.
    static std::vector<std::wstring> customForms() {
        std::vector<std::wstring> out;
        for (const Form& form : Qvist::getCustomForms(Qvist::Printer(L"Office")))
            out.push_back(form.name + L" " + std::to_wstring(form.width) + L"x" +
                          std::to_wstring(form.height));
        return out;
    }
};

TEST_F(FormSpoolerTest, AddSetAndRemoveShowInTheCustomForms) {
    const Qvist::Printer office(L"Office");
    EXPECT_TRUE(Form(L"Poster", 300000, 400000).addForm(office));
    EXPECT_TRUE(Form(L"Card", 100000, 150000).addForm(office));
    EXPECT_EQ(customForms(), (std::vector<std::wstring>{L"Poster 300000x400000", L"Card 100000x150000"}));
    // The record the spooler keeps is the form's own: a user form with the whole sheet imageable.
    const std::vector<Sp::FormSetup> stored = Sp::forms();
    // Stops the test if the count is wrong, since the lines below index into the vector.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].flags, static_cast<uint32_t>(FORM_USER));
    EXPECT_EQ(stored[0].right, 300000);
    EXPECT_EQ(stored[0].bottom, 400000);

    // The form is found by its name and takes the new size, keeping its place before "Card".
    EXPECT_TRUE(Form(L"Poster", 310000, 410000).setForm(office));
    EXPECT_EQ(customForms(), (std::vector<std::wstring>{L"Poster 310000x410000", L"Card 100000x150000"}));

    // Removal goes by name as well: the size 0x0 does not match the stored 310000x410000 and does
    // not matter.
    EXPECT_TRUE(Form(L"Poster", 0, 0).removeForm(office));
    EXPECT_EQ(customForms(), (std::vector<std::wstring>{L"Card 100000x150000"}));
}

TEST_F(FormSpoolerTest, RefusedCallsGiveFalseAndLeaveTheFormAsItWas) {
    const Qvist::Printer office(L"Office");
    // Put into the database directly, because addForm would store it as a user form.
    Sp::addForm(QvTesting::sheetForm(L"Letter", FORM_BUILTIN, 215900, 279400));
    ASSERT_TRUE(Form(L"Card", 100000, 150000).addForm(office));

    struct Case {
        const char* what;
        Form form;
        // A pointer to member lets one table drive addForm, setForm and removeForm, which share
        // this signature.
        bool (Form::*call)(Qvist::Printer) const;
        const wchar_t* printer = L"Office";
    };
    // The row adding "letter" is refused because of the stored "Letter": the database ignores case
    // in names, unlike Form's own comparison. Each form is 1x2, so a change that got through would
    // be easy to spot, for example as "Card 1x2".
    const Case cases[] = {
        {"adding an existing name", Form(L"Card", 1, 2), &Form::addForm},
        {"adding a built-in name", Form(L"letter", 1, 2), &Form::addForm},
        {"setting a missing name", Form(L"Missing", 1, 2), &Form::setForm},
        {"setting a built-in form", Form(L"Letter", 1, 2), &Form::setForm},
        {"removing a missing name", Form(L"Missing", 1, 2), &Form::removeForm},
        {"removing a built-in form", Form(L"Letter", 1, 2), &Form::removeForm},
        {"a printer that does not exist", Form(L"New", 1, 2), &Form::addForm, L"Nowhere"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE((c.form.*c.call)(Qvist::Printer(c.printer))) << c.what;
        EXPECT_EQ(c.form.width, 1) << c.what;
        EXPECT_EQ(c.form.height, 2) << c.what;
    }
    EXPECT_EQ(customForms(), (std::vector<std::wstring>{L"Card 100000x150000"}));
    // Index 0 is "Letter", which was added first; it has to be read from the database since
    // customForms leaves it out.
    EXPECT_EQ(Sp::forms()[0].cx, 215900) << "the built-in form is untouched";
}

} // namespace
