// The peers that run common dialogs: the colour picker's chooser and the file open and save
// dialogs, answered by the scripted user; what each asks the dialog and what reaches the model.
#include "qvplatform/CommonDialogs.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/buttons/ColorPicker.h"
#include "ui/components/peers/win32/Win32ColorPicker.h"
#include "ui/components/peers/win32/Win32FileDialog.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"

#include "fileapi.h"
#include "handleapi.h"

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;
namespace Dialogs = QvPlatform::CommonDialogs;

namespace {

struct Changes : SignalTarget {
    int count = 0;
    void onChange(EventArg<ColorPicker>) { ++count; }
};

class Win32CommonDialogs : public QvTesting::Win32PeerTest {
protected:
    void TearDown() override {
        Win32ColorPicker::customColours().fill(0);
        installUser({});
        QvTesting::Win32PeerTest::TearDown();
    }
    QvTesting::TestBox& shownHost() {
        QvTesting::TestBox& h = keep(host());
        QvTesting::realise(h);
        return h;
    }
    SmartPtr<ColorPicker> picker(const Colour& colour) {
        SmartPtr<ColorPicker> p(new ColorPicker(toolkit));
        p->setColor(colour);
        p->onChange.connect(&changes, &Changes::onChange);
        shownHost().addChild(p);
        return p;
    }
    static void touch(const std::wstring& windowsPath) {
        std::string host = QvPlatform::Paths::toHost(windowsPath);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream(host) << "x";
    }
    // Runs the dialog kind's peer with one answer, keeping the request the dialog saw.
    template <class D> std::wstring run(SmartPtr<D> dialog, std::function<void()> answer) {
        installUser([&, answer](const LoopTurn&) {
            request = Dialogs::fileRequest();
            answer();
        });
        dialog->show();
        installUser({});
        return dialog->getLocation();
    }

    Changes changes;
    std::optional<Dialogs::FileRequest> request;
};

TEST_F(Win32CommonDialogs, AConfirmedColourReachesThePickerOnceEvenWhenUnchanged) {
    SmartPtr<ColorPicker> p = picker(Colour(10, 20, 30));
    std::optional<Dialogs::ColourRequest> asked;
    installUser([&](const LoopTurn&) {
        asked = Dialogs::colourRequest();
        Dialogs::chooseColour(RGB(10, 20, 30));
    });
    p->setAttribute(L"click", L"");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->initial, RGB(10, 20, 30));
    EXPECT_EQ(asked->flags, static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(changes.count, 1);

    installUser([&](const LoopTurn&) { Dialogs::chooseColour(RGB(200, 100, 50)); });
    p->setAttribute(L"click", L"");
    EXPECT_EQ(p->getColor().colour(), Colour(200, 100, 50).colour());
    EXPECT_EQ(changes.count, 2);
}

TEST_F(Win32CommonDialogs, CancellingKeepsTheColourAndTheCustomColoursCarryOver) {
    SmartPtr<ColorPicker> first = picker(Colour(1, 2, 3));
    installUser([&](const LoopTurn&) {
        Dialogs::setCustomColour(4, RGB(9, 8, 7));
        Dialogs::cancelColour();
    });
    first->setAttribute(L"click", L"");
    EXPECT_EQ(first->getColor().colour(), Colour(1, 2, 3).colour());
    EXPECT_EQ(changes.count, 0);

    SmartPtr<ColorPicker> second = picker(Colour(0, 0, 0));
    std::optional<Dialogs::ColourRequest> asked;
    installUser([&](const LoopTurn&) {
        asked = Dialogs::colourRequest();
        Dialogs::cancelColour();
    });
    second->setAttribute(L"click", L"");
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->custom[4], RGB(9, 8, 7));
}

TEST_F(Win32CommonDialogs, TheRequestListsTheFilterAndSplitsTheLocation) {
    struct Case {
        const wchar_t* filter;
        const wchar_t* location;
        std::wstring list; // the list with its two end NULs
        const wchar_t* folder;
        const wchar_t* proposed;
        const wchar_t* extension;
    } cases[] = {
        {L"Settings,*.xml", L"C:\\cfg\\a.xml", std::wstring(L"Settings\0*.xml\0\0", 16), L"C:\\cfg", L"a.xml",
         L"xml"},
        // A location without a backslash is the folder, and nothing is proposed.
        {L"", L"cfg", std::wstring(L"\0\0", 2), L"cfg", L"", L""},
        // The extension comes from the first dot, a description's too.
        {L"v1.2 files,*.cfg", L"", std::wstring(L"v1.2 files\0*.cfg\0\0", 18), L"C:\\start", L"", L"2 f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.filter, c.filter + wcslen(c.filter)));
        FileDialogRequest r(c.filter, L"C:\\start", L"Title", c.location, nullptr, true);
        EXPECT_EQ(std::wstring(r.ofn.lpstrFilter, r.filterList.size() + 1), c.list);
        EXPECT_EQ(std::wstring(r.ofn.lpstrInitialDir), c.folder);
        EXPECT_EQ(std::wstring(r.ofn.lpstrFile), c.proposed);
        EXPECT_EQ(std::wstring(r.ofn.lpstrDefExt), c.extension);
        EXPECT_EQ(r.ofn.Flags, 0x802u) << "saving does not ask for an existing file";
    }
    FileDialogRequest load(L"a,b", L"", L"", L"C:\\cfg\\a.xml", nullptr, false);
    EXPECT_EQ(load.ofn.Flags, 0x1800u);
    EXPECT_EQ(load.ofn.lpstrDefExt, nullptr);
    EXPECT_EQ(load.ofn.lStructSize, 152u);
    EXPECT_EQ(load.ofn.nMaxFile, 520u);

    // A name that does not fit the buffer is not proposed; the folder still is.
    FileDialogRequest longName(L"", L"", L"", L"C:\\d\\" + std::wstring(600, L'n'), nullptr, false);
    EXPECT_EQ(std::wstring(longName.ofn.lpstrFile), L"");
    EXPECT_EQ(std::wstring(longName.ofn.lpstrInitialDir), L"C:\\d");
    // 519 units and the terminator fill the buffer; one more does not fit.
    for (const auto& [length, proposed] : {std::pair{519u, true}, std::pair{520u, false}}) {
        const std::wstring name(length, L'n');
        FileDialogRequest r(L"", L"", L"", L"C:\\d\\" + name, nullptr, true);
        EXPECT_EQ(std::wstring(r.ofn.lpstrFile, wcsnlen(r.ofn.lpstrFile, r.ofn.nMaxFile)),
                  proposed ? name : L"")
            << length;
        EXPECT_EQ(std::wstring(r.ofn.lpstrInitialDir), L"C:\\d") << length;
    }
}

TEST_F(Win32CommonDialogs, TheLoadDialogGivesTheChosenFileUnlessAnotherHandleHoldsIt) {
    touch(L"C:\\cfg\\a.xml");
    SmartPtr<LoadDialog> dialog(
        new LoadDialog(toolkit, L"Settings,*.xml", L"C:\\other", L"Open", &shownHost()));
    dialog->setLocation(L"C:\\cfg\\a.xml");
    EXPECT_EQ(run(dialog, [] { Dialogs::chooseFile(L"C:\\cfg\\a.xml"); }), L"C:\\cfg\\a.xml");
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->save);
    EXPECT_EQ(request->filter, (std::vector<std::wstring>{L"Settings", L"*.xml"}));
    EXPECT_EQ(request->folder, L"C:\\cfg") << "the location's folder, not the start folder";
    EXPECT_EQ(request->proposed, L"a.xml");
    EXPECT_EQ(request->title, L"Open");
    EXPECT_EQ(request->flags, static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST));

    HANDLE other = CreateFileW(L"C:\\cfg\\a.xml", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    EXPECT_EQ(run(dialog, [] { Dialogs::chooseFile(L"C:\\cfg\\a.xml"); }), L"");
    CloseHandle(other);

    // A file that does not exist is refused and the dialog stays open; cancel empties.
    std::vector<std::wstring> refused;
    EXPECT_EQ(run(dialog,
                  [&] {
                      if (!Dialogs::chooseFile(L"C:\\cfg\\missing.xml")) {
                          refused = Dialogs::refusedNames();
                          Dialogs::cancelFile();
                      }
                  }),
              L"");
    EXPECT_EQ(refused, (std::vector<std::wstring>{L"C:\\cfg\\missing.xml"}));
}

TEST_F(Win32CommonDialogs, ALocationWhoseNameIsTooLongProposesOnlyItsFolder) {
    SmartPtr<LoadDialog> dialog(
        new LoadDialog(toolkit, L"Settings,*.xml", L"C:\\other", L"Open", &shownHost()));
    dialog->setLocation(L"C:\\cfg\\" + std::wstring(600, L'n'));
    EXPECT_EQ(run(dialog, [] { Dialogs::cancelFile(); }), L"");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->folder, L"C:\\cfg");
    EXPECT_EQ(request->proposed, L"");
    EXPECT_EQ(request->bufferSize, 520u);
}

TEST_F(Win32CommonDialogs, TheSaveDialogTakesANewNameAndCancelEmptiesTheLocation) {
    touch(L"C:\\cfg\\old.xml");
    SmartPtr<SaveDialog> dialog(
        new SaveDialog(toolkit, L"Settings,*.xml", L"C:\\cfg", L"Save", &shownHost()));
    EXPECT_EQ(run(dialog, [] { Dialogs::chooseFile(L"C:\\cfg\\new.xml"); }), L"C:\\cfg\\new.xml");
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->save);
    EXPECT_EQ(request->defaultExtension, L"xml");
    EXPECT_EQ(request->flags, static_cast<DWORD>(OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(run(dialog, [] { Dialogs::chooseFile(L"C:\\cfg\\old.xml"); }), L"C:\\cfg\\old.xml")
        << "an existing file is replaced once confirmed";
    // A name in a folder that does not exist is refused.
    bool accepted = true;
    EXPECT_EQ(run(dialog,
                  [&] {
                      accepted = Dialogs::chooseFile(L"C:\\nowhere\\new.xml");
                      Dialogs::cancelFile();
                  }),
              L"");
    EXPECT_FALSE(accepted);
    EXPECT_EQ(run(dialog, [] { Dialogs::cancelFile(); }), L"");
    // A chosen path longer than the buffer fails the dialog: an empty location.
    EXPECT_EQ(run(dialog, [] { Dialogs::chooseFile(L"C:\\cfg\\" + std::wstring(600, L'n') + L".xml"); }),
              L"");
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

} // namespace
