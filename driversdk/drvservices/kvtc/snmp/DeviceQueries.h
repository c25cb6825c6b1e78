// The device queries: each asks the printer, through its session, for one installed option or
// one device setting and gives it back as the value text the driver's features use ("None",
// "_2Holes", "Drawer1_2_LCF", "uscanada", ...).
//
// A query holds the session reference it is given while it runs and drops it on every way out.
// The result is true when the device answered and `value` was set from the answer; false when
// it did not, `value` then keeping the query's preset or, without one, the caller's text. No
// query throws, shows a message or logs a value it read; the four authentication queries that
// trace write only their "Entering:" and "Exiting:" lines at the logger's Performance bit.
#pragma once
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class MFPStatus;

// Whether a query writes its trace lines: the device settings tab reads print management
// authentication without them.
enum class QueryTrace { kTraced, kQuiet };

bool getMFPHolePunchUnit(SmartPtr<MFPStatus> status, std::string& value);
// False only when the session cannot ask the device; any other failure reads as no feeder.
bool getMFPExternalLCF(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPInserterUnit(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPHSPStatus(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPUserAuthentication(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPRegionCode(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPPwdEncryption(SmartPtr<MFPStatus> status, std::string& value);
// `value` "adjustment" on entry reads the duplex adjustment, anything else the duplexer.
bool getMFPAutoDuplexing(SmartPtr<MFPStatus> status, std::string& value);
bool getPrintJobPasswordAuthentication(SmartPtr<MFPStatus> status, std::string& value);
// `value` "function" on entry reads authentication according to function, anything else print
// management; "False" only for the device's code 4.
bool getPrintManagementAuthentication(SmartPtr<MFPStatus> status, std::string& value,
                                      QueryTrace trace = QueryTrace::kTraced);
bool getMFPDefaultDuplexMode(SmartPtr<MFPStatus> status, std::string& value);
// The name and base type of a user paper type such as "UserType3".
bool getMFPUserPaperTypeName(SmartPtr<MFPStatus> status, const std::string& typeName, std::string& value);
bool getMFPUserPaperBaseType(SmartPtr<MFPStatus> status, const std::string& typeName, std::string& value);
// "True" and "False" for private-print only and hold-print only.
bool getMFPPrintRestriction(SmartPtr<MFPStatus> status, std::string& privatePrintOnly,
                            std::string& holdPrintOnly);
// The kind of account the device checks users against; `modelSelection` "Universal" reads the
// older codes, and there `authenticationEnabled` other than "True" gives "Off".
bool getMFPUserAuthenticationType(SmartPtr<MFPStatus> status, std::string& value, std::string modelSelection,
                                  std::string authenticationEnabled);

// "True" when the device offers document filing, else "False".
void getMFPStowageStatus(SmartPtr<MFPStatus> status, std::string& value);
// The model identifier and family code of the device's product; "Universal" twice for a product
// of no row (or a device that does not answer).
void getMFPModel(SmartPtr<MFPStatus> status, std::wstring& modelIdentifier, std::wstring& familyCode);
// "True" or "False"; "True" with false when the one read of a product that may have a disk fails.
bool getMFPHarddiskPresent(SmartPtr<MFPStatus> status, std::string& value);
bool getMFPFinisherType(SmartPtr<MFPStatus> status, std::string& value);
// False only when the first drawer cannot be read.
bool getMFPInputDrawers(SmartPtr<MFPStatus> status, std::string& value);
// Always true: a device that does not answer has no coin controller.
bool getMFPCoinController(SmartPtr<MFPStatus> status, std::string& value);
// The device's security printing level as it is; 0 when it cannot be read.
int setSecurityPatternFeatures(SmartPtr<MFPStatus> status);

// Three decimal digits for a box number below 1000 ("007"); empty from 1000.
std::wstring formatBoxNumber(unsigned long number);

} // namespace Qvist
