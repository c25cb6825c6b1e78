// A scripted user at the settings sheet on the Win32 peers: it visits every page and changes a
// value in every kind of control the way a user does (typing, clicks, chosen rows, a picture
// dragged onto the stamp, a colour, answers to the message popup and to both file dialogs, the
// sub-dialog), pictures each page and the sub-dialog, notes each page's window tree, and
// presses OK. Afterwards it reads back what the models hold.
#pragma once
#include "SettingsSheet.h"

#include <string>
#include <vector>

class SheetUser {
public:
    // One row of the read-back table: the control, what the user did, the value the model holds.
    struct Check {
        std::string control;
        std::string action;
        std::string value;
    };
    struct Picture {
        std::string name;
        std::string path; // a host path
        int width = 0;
        int height = 0;
    };
    struct WindowTable {
        std::string page;
        std::string table;
    };

    // The pictures are written to `pictureFolder` (a host path, made when missing).
    SheetUser(SettingsSheet& sheet, std::string pictureFolder);

    // Installs the script on this thread, runs the sheet until it closes and removes the script.
    void run();

    std::vector<Check> readBack() const;
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<WindowTable>& windowTables() const { return tables_; }
    // The sheet window's size while it ran.
    int sheetWidth() const { return sheetWidth_; }
    int sheetHeight() const { return sheetHeight_; }
    // What the toner bar showed on its page (the control's own position).
    int tonerShown() const { return tonerShown_; }
    // Steps that could not be taken: a control without a window, a dialog that did not open.
    const std::vector<std::string>& problems() const { return problems_; }

    // The files the file dialogs are answered with (Windows paths).
    static const wchar_t* const kLoadedFile;
    static const wchar_t* const kSavedFile;

private:
    struct Steps;

    SettingsSheet& sheet_;
    std::string folder_;
    std::vector<Picture> pictures_;
    std::vector<WindowTable> tables_;
    std::vector<std::string> problems_;
    int sheetWidth_ = 0;
    int sheetHeight_ = 0;
    int tonerShown_ = -1;
};

// The read-back table as aligned text, one row a line.
std::string formatChecks(const std::vector<SheetUser::Check>& checks);
