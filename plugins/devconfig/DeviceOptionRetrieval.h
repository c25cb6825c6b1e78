// The device settings tab's retrieval of a printer's options: the session is prepared, the device
// probed, and one handler per option asks the device and gives the settings it found, merged in a
// fixed order into one transition (a later handler's value of a feature wins). Runs on the
// retrieval thread; it reaches the printer's settings only through the link.
#pragma once
#include "RetrievalLink.h"

#include "core/SmartPtr.h"
#include "properties/Transition.h"

#include <string>

namespace Qvist {

class MFPStatus;

// The 36-character text a drawer's custom size takes while the driver cannot describe the custom
// size the device reports there.
inline constexpr char kCustomPaperMarker[] = "NotSetNotSetNotSetNotSetNotSetNotSet";

// Everything read, with "SNMPRetrievalFailed" "False" at the end; when the link is aborted, what
// was read so far with "SNMPRetrievalFailed" still "True". Throws SNMPException when the device
// does not answer (also when it stops answering during the run: the settings it gave at the probe,
// "SNMPRetrievalFailed" "True" and the port connection, are then applied again), when its model is
// not served under "Zenlore", or when a query the tab needs fails.
SmartPtr<State::Transition> retrieveDeviceOptions(RetrievalLink& link);

// The handlers that decide more than one query's answer.
SmartPtr<State::Transition> retrieveModel(SmartPtr<MFPStatus> status, const RetrievalInputs& inputs);
SmartPtr<State::Transition> retrieveUserAuthentication(SmartPtr<MFPStatus> status,
                                                       const RetrievalInputs& inputs);
SmartPtr<State::Transition> retrieveUserPaperTypes(SmartPtr<MFPStatus> status, const RetrievalInputs& inputs);

// Each drawer's, feeder's and the bypass tray's paper size, type and attribute; "undef" sizes are
// warned about through the link and become the shipment culture's default size.
SmartPtr<State::Transition> retrieveDrawerPapers(SmartPtr<MFPStatus> status, RetrievalLink& link,
                                                 const RetrievalInputs& inputs);
// Tab paper in a drawer: its size "A4Tab" (from "A4") or "LetterTab", type "Tab", attribute "None".
void applyTabRule(std::string& size, std::string& type, std::string& attribute);

} // namespace Qvist
