// The common body of the file open and save dialogs: a file-type filter, a start folder, a
// caption and a location (in: a proposed path; out: the chosen one, empty for a cancel). The peer
// runs the dialog while it is made and writes the answer back; it is not kept, so the widget
// stays unrealised and every show runs a new dialog.
#pragma once
#include "ui/components/dialogs/Dialog.h"

#include <string>

namespace Qvist::XUL {

class FileDialog : public Dialog {
public:
    // Only realises: no layout, no showing or shown.
    void show() override;
    // Makes a peer of the dialog's kind (which asks the user) and drops it at once.
    void realise() override;

    std::wstring getFilter() const { return filter; }
    // Pairs of a description and a pattern, all items separated by commas: "(*.id),*.id".
    void setFilter(const std::wstring& value) { filter = value; }
    std::wstring getSrcDir() const { return srcDir; }
    void setSrcDir(const std::wstring& value) { srcDir = value; }
    // The dialog's own caption, used as passed; distinct from the window title of Dialog.
    std::wstring getTitle() const { return title; }
    void setTitle(const std::wstring& value) { title = value; }
    std::wstring getLocation() const { return location; }
    virtual void setLocation(const std::wstring& value) { location = value; }

protected:
    FileDialog(SmartPtr<Toolkit> toolkit, std::string kind, const std::wstring& filter,
               const std::wstring& srcDir, const std::wstring& title, SmartPtr<Visible> parent);

    std::wstring filter;
    std::wstring srcDir;
    std::wstring title;
    std::wstring location;

private:
    std::string kind_;
};

} // namespace Qvist::XUL
