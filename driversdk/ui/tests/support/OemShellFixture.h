// The printer "Office" with the driver's configuration and base package in its driver folder, a
// print core, and the driver UI entry loaded as the print system loads it.
#pragma once
#include "DriverUiEntry.h"
#include "core/Printer.h"
#include "model/UIHost.h"
#include "tests/model/UIHostFixture.h"

#include <qvplatform/PrintCore.h>

#include <memory>

namespace QvTesting {

inline constexpr const wchar_t* kOemShell = L"oemshell.dll";

class OemShellFixture : public UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage();
        core = new QvPlatform::PrintCore(false);
    }
    void TearDown() override {
        entry.reset();
        Qvist::UIHost::relinquishAll();
        core->Release();
        UIHostFixture::TearDown();
    }

    // The entry loaded on the printer's handle.
    QvPrintSys::DriverUiEntry& load() {
        entry = std::make_unique<QvPrintSys::DriverUiEntry>(kOemShell, printer.getHandle(), core);
        return *entry;
    }

    Qvist::Printer printer{L"Office"};
    QvPlatform::PrintCore* core = nullptr;
    std::unique_ptr<QvPrintSys::DriverUiEntry> entry;
};

} // namespace QvTesting
