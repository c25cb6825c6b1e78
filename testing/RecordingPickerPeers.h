// Recording peers of the date and time picker and of the file open and save dialogs. A file
// dialog's peer asks the user while it is made: it records the proposed location, empties it
// and runs the next action the test scripted in the peer log, which answers through
// setLocation; with no action the user cancelled.
#pragma once
#include "testing/RecordingPeers.h"
#include "ui/components/peers/DateTimePickerPeer.h"
#include "ui/components/peers/LoadDialogPeer.h"
#include "ui/components/peers/SaveDialogPeer.h"

namespace QvTesting {

class RecordingDateTimePickerPeer : public RecordingPeer, public Qvist::XUL::DateTimePickerPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setFormat(const std::wstring& format) override;
    void setValue(const Qvist::XUL::DateTime& value) override;
    void setMinDisplayDate(const Qvist::XUL::DateTime& date) override;
    void setMaxDisplayDate(const Qvist::XUL::DateTime& date) override;

    // The user edits the control to `value`: the picker takes it (range checked), then onChange.
    void userEdit(const Qvist::XUL::DateTime& value);
};

class RecordingFileDialogPeer : public RecordingPeer {
public:
    RecordingFileDialogPeer(Qvist::SmartPtr<PeerLog> log, std::string kind,
                            Qvist::RawPtr<Qvist::XUL::Visible> owner,
                            Qvist::SmartPtr<Qvist::XUL::Peer> parent);
};

class RecordingLoadDialogPeer : public RecordingFileDialogPeer, public Qvist::XUL::LoadDialogPeer {
public:
    using RecordingFileDialogPeer::RecordingFileDialogPeer;
};

class RecordingSaveDialogPeer : public RecordingFileDialogPeer, public Qvist::XUL::SaveDialogPeer {
public:
    using RecordingFileDialogPeer::RecordingFileDialogPeer;
};

void addPickerKinds(RecordingPeerFactory& factory);

} // namespace QvTesting
