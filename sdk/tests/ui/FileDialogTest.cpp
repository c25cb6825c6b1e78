#include "sdk/tests/support/TextWidgets.h"
#include "testing/RecordingPickerPeers.h"
#include "ui/components/Toolkit.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;

namespace {

class FileDialogs : public QvTesting::WidgetTest {
protected:
    // The calls the dialogs' peers received, "kind op args".
    Lines asks() {
        return log().texts(
            [](const QvTesting::PeerCall& c) { return c.kind.find("Dialog") != std::string::npos; });
    }
    // The user answers the next dialog with `path`.
    void answer(FileDialog& dialog, const std::wstring& path) {
        log().script([&dialog, path] { dialog.setLocation(path); });
    }
};

TEST_F(FileDialogs, ASaveDialogAppendsTheFilterExtensionWhenThePathLacksIt) {
    struct Case {
        const wchar_t* filter;
        const wchar_t* path;
        const wchar_t* stored;
    };
    const Case cases[] = {
        {L"(*.id),*.id", L"report", L"report.id"},
        {L"(*.id),*.id", L"report.id", L"report.id"},
        {L"(*.id),*.id", L"report.txt", L"report.txt.id"},
        {L"(*.id),*.id", L"REPORT.ID", L"REPORT.ID"},
        {L"(*.id),*.id", L"C:\\out\\report", L"C:\\out\\report.id"},
        {L"(*.id),*.id", L"", L""},
        {L"", L"report", L"report"},
        {L"Settings (*.id),*.id,Text (*.txt),*.txt", L"report", L"report.txt"},
        {L"(*.id),*.id,All files,*.*", L"report", L"report"},
        {L"All files,*", L"report", L"report"},
    };
    for (const Case& c : cases) {
        SaveDialog save(toolkit, c.filter, L"", L"Export", nullptr);
        save.setLocation(c.path);
        EXPECT_EQ(save.getLocation(), c.stored) << narrow(c.filter) << " " << narrow(c.path);

        LoadDialog load(toolkit, c.filter, L"", L"Import", nullptr);
        load.setLocation(c.path);
        EXPECT_EQ(load.getLocation(), c.path);
    }
}

TEST_F(FileDialogs, NewDialogsHaveTheirDefaultTitlesAndEmptyTexts) {
    SaveDialog save(toolkit, nullptr);
    LoadDialog load(toolkit, nullptr);
    EXPECT_EQ(save.getTitle(), L"Save File");
    EXPECT_EQ(load.getTitle(), L"Load File");
    for (FileDialog* d : {static_cast<FileDialog*>(&save), static_cast<FileDialog*>(&load)}) {
        EXPECT_EQ(d->getFilter(), L"");
        EXPECT_EQ(d->getSrcDir(), L"");
        EXPECT_EQ(d->getLocation(), L"");
        EXPECT_EQ(d->getCloseAction(), DialogCloseAction::Close);
        // The window title of the dialog base is a different text.
        EXPECT_EQ(d->Dialog::getTitle(), L"");
    }

    LoadDialog full(toolkit, L"(*.id),*.id", L"C:\\in", L"Import", nullptr);
    full.setTitle(L"Import settings");
    EXPECT_EQ(full.getFilter(), L"(*.id),*.id");
    EXPECT_EQ(full.getSrcDir(), L"C:\\in");
    EXPECT_EQ(full.getTitle(), L"Import settings");
}

TEST_F(FileDialogs, ShowingAsksThroughANewPeerEachTimeAndNeverRealises) {
    SmartPtr<QvTesting::TestBox> owner = box("owner");
    owner->doRealise();
    SmartPtr<SaveDialog> save(new SaveDialog(toolkit, L"(*.id),*.id", L"C:\\out", L"Export", owner));
    save->setId(L"export");
    int shows = 0;
    QvTesting::Hook<EventArg<Visible>> hook([&](EventArg<Visible>) { ++shows; });
    hook.listen(save->showing);
    hook.listen(save->shown);
    log().clear();

    answer(*save, L"C:\\out\\report");
    save->show();
    EXPECT_EQ(save->getLocation(), L"C:\\out\\report.id");
    EXPECT_FALSE(save->isRealised());

    // The previous answer is proposed again; no scripted answer is a cancel.
    save->show();
    EXPECT_EQ(save->getLocation(), L"");
    // The owner's peer is the parent of each new peer.
    EXPECT_EQ(asks(), (Lines{"export SaveDialog create parent=owner",
                             "export SaveDialog ask Export|(*.id),*.id|C:\\out|",
                             "export SaveDialog create parent=owner",
                             "export SaveDialog ask Export|(*.id),*.id|C:\\out|C:\\out\\report.id"}));
    EXPECT_EQ(shows, 0);

    SmartPtr<LoadDialog> load(new LoadDialog(toolkit, owner));
    answer(*load, L"C:\\in\\settings.txt");
    load->realise();
    EXPECT_EQ(load->getLocation(), L"C:\\in\\settings.txt");
    EXPECT_FALSE(load->isRealised());
}

TEST_F(FileDialogs, AFactoryWithoutTheKindLeavesTheLocation) {
    SmartPtr<Toolkit> bare(new Toolkit(nullptr, SmartPtr<PeerFactory>(new PeerFactory)));
    SaveDialog save(bare, L"(*.id),*.id", L"", L"Export", nullptr);
    save.setLocation(L"kept");
    save.show();
    EXPECT_EQ(save.getLocation(), L"kept.id");
    LoadDialog load(bare, nullptr);
    load.setLocation(L"kept");
    load.show();
    EXPECT_EQ(load.getLocation(), L"kept");
}

} // namespace
