// The spooler functions the bus's interfaces call, bound to "winspool.drv" on first use.
#pragma once
#include <optional>
#include <string>

namespace TesselBus {

// A text value of the printer's data (key "PrinterDriverData"); nothing when the printer or the
// value is missing or the value is no text.
std::optional<std::wstring> printerDataText(const std::wstring& printer, const std::wstring& value);

} // namespace TesselBus
