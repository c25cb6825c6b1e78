/*
 * Turns the date picker's setter calls into log entries and carries the user's side the other way,
 * from peer into owning model. A file dialog peer does all its work in its constructor, so
 * building one is the whole dialog run.
 */
#include "testing/RecordingPickerPeers.h"

#include "core/TextConv.h"
#include "ui/components/pickers/DateTimePicker.h"
#include "ui/components/pickers/FileDialog.h"

using Qvist::EventArg;
using Qvist::SmartPtr;
using namespace Qvist::XUL;

namespace QvTesting {

void RecordingDateTimePickerPeer::setFormat(const std::wstring& format) {
    record("setFormat", Qvist::narrow(format));
}

void RecordingDateTimePickerPeer::setValue(const DateTime& value) {
    record("setValue", value.toString());
}

void RecordingDateTimePickerPeer::setMinDisplayDate(const DateTime& date) {
    record("setMinDisplayDate", date.toString());
}

void RecordingDateTimePickerPeer::setMaxDisplayDate(const DateTime& date) {
    record("setMaxDisplayDate", date.toString());
}

void RecordingDateTimePickerPeer::userEdit(const DateTime& value) {
    DateTimePicker& picker = ownerOf<DateTimePicker>(*this);
    picker.setValue(value, false);
    picker.onChange.emit(EventArg<DateTimePicker>(SmartPtr<DateTimePicker>(&picker)));
}

RecordingFileDialogPeer::RecordingFileDialogPeer(SmartPtr<PeerLog> log, std::string kind,
                                                 Qvist::RawPtr<Visible> owner, SmartPtr<Peer> parent)
    : RecordingPeer(log, std::move(kind), owner, parent) {
    FileDialog& dialog = ownerOf<FileDialog>(*this);
    // Three bars separate the fields even when some are empty: title "Open", filter "*.txt", no
    // folder and location "a.txt" give "Open||*.txt" never, but "Open|*.txt||a.txt".
    record("ask", Qvist::narrow(dialog.getTitle() + L"|" + dialog.getFilter() + L"|" + dialog.getSrcDir() +
                                L"|" + dialog.getLocation()));
    // Must come after the record, which needs the proposed location, and before the script, whose
    // answer it would otherwise erase.
    dialog.setLocation(std::wstring());
    log_->runScript();
}

void addPickerKinds(RecordingPeerFactory& factory) {
    factory.addKind<RecordingDateTimePickerPeer>("DateTimePicker");
    factory.addKind<RecordingLoadDialogPeer>("LoadDialog");
    factory.addKind<RecordingSaveDialogPeer>("SaveDialog");
}

} // namespace QvTesting
