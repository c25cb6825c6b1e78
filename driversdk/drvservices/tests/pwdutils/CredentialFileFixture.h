// A printer on the port "IP_10.0.0.5:9100" in a fresh spooler, the user's folder, printer data
// values and the five device-settings flags of the credential file.
#pragma once
#include "core/Utf16Bytes.h"
#include "properties/PropertyManager.h"
#include "pwdutils/PWdUtilHelper.h"
#include "testing/SpoolerFixture.h"

#include <qvplatform/Paths.h>
#include <qvplatform/Spooler.h>

#include <string>

namespace QvTesting {

class CredentialFileFixture : public SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        addPrinter(L"Office", L"IP_10.0.0.5:9100");
    }

    static void setPrinterText(const wchar_t* name, const std::wstring& value) {
        QvPlatform::Spooler::setData(L"Office", L"PrinterDriverData", name,
                                     {REG_SZ, Qvist::toUtf16Bytes(value, true)});
    }
    static void setPrinterDword(const wchar_t* name, uint32_t value) {
        QvPlatform::Spooler::setData(
            L"Office", L"PrinterDriverData", name,
            {REG_DWORD, {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}});
    }

    // The device settings with the named flags "True".
    static void setFlags(Qvist::PropertyManager& flags, std::initializer_list<const char*> on) {
        for (const char* name : on)
            flags[name] = "True";
    }
    static void allFlags(Qvist::PropertyManager& flags) {
        setFlags(flags,
                 {"DeptCodeInFile", "NickNameInFile", "PrivatePrintInFile", "StowageInFile", "PJCodeInFile"});
    }

    const Qvist::File userFolder{std::wstring(L"C:\\Users\\user\\AppData\\Roaming\\Qd")};
    const std::wstring filePath = L"C:\\Users\\user\\AppData\\Roaming\\Qd\\IP_10.0.0.5%3A9100\\wlk.xml";
    std::string hostFile() const { return QvPlatform::Paths::toHost(filePath); }
};

} // namespace QvTesting
