// A job started and ended on a printer of the spooler stand-in, as an application prints one.
#pragma once
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"

#include <gtest/gtest.h>
#include <winspool.h>

#include <cstdint>
#include <string>

namespace QvTesting {

inline uint32_t startJob(const std::wstring& printerName, const std::wstring& document) {
    Qvist::SpoolSSWrapper& spooler = *Qvist::SpoolSSWrapper::getInstance();
    std::wstring name = printerName, doc = document;
    HANDLE handle = nullptr;
    EXPECT_TRUE(spooler.OpenPrinterW(name.data(), &handle, nullptr));
    const Qvist::Printer printer(handle, false);
    DOC_INFO_1W info{doc.data(), nullptr, nullptr};
    const DWORD id = spooler.StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
    EXPECT_NE(id, 0u);
    spooler.EndDocPrinter(printer);
    spooler.ClosePrinter(handle);
    return id;
}

} // namespace QvTesting
