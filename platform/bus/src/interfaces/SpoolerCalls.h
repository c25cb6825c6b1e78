// The spooler functions the bus's interfaces call, bound to "winspool.drv" on first use.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TesselBus {

// A text value of the printer's data (key "PrinterDriverData"); nothing when the printer or the
// value is missing or the value is no text.
std::optional<std::wstring> printerDataText(const std::wstring& printer, const std::wstring& value);

// Stores a text (REG_SZ) or a list of texts (REG_MULTI_SZ) as a value of the printer's data;
// false when the spooler refused.
bool setPrinterDataText(const std::wstring& printer, const std::wstring& value, const std::wstring& text);
bool setPrinterDataList(const std::wstring& printer, const std::wstring& value,
                        const std::vector<std::wstring>& list);
// Deletes the value; false when the printer or the value is missing.
bool deletePrinterData(const std::wstring& printer, const std::wstring& value);
// The name of the printer's driver; empty when the printer is missing.
std::wstring printerDriverName(const std::wstring& printer);
// Installs (or replaces) the driver of that name at the version given (four 16-bit parts, most
// significant first), keeping the files of an installed driver of that name; false when the
// spooler refused.
bool installPrinterDriver(const std::wstring& name, uint64_t version, const std::wstring& infPath);

} // namespace TesselBus
