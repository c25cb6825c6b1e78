// Any bytes as a printer's credential file "wlk.xml", merged through toProperty2 with every
// group in the file, both password scrambles: a merge never throws or crashes, every setting it
// writes is text, and a damaged file is kept beside, never read as settings.
#include "fuzz/support/FuzzSupport.h"

#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "pwdutils/PWdUtilHelper.h"
#include "qvplatform/Spooler.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Sp = QvPlatform::Spooler;
using QvFuzz::check;

namespace {

const wchar_t* const kUserFolder = L"C:\\Users\\user\\creds";

void addPrinterOnce() {
    static const bool added = [] {
        QvFuzz::runRoot();
        Sp::reset();
        Sp::DriverSetup driver;
        driver.name = L"Fuzz Driver";
        Sp::addDriver(driver);
        Sp::PrinterSetup printer;
        printer.name = L"Fuzz";
        printer.port = L"IP_10.0.0.5:9100";
        printer.driver = L"Fuzz Driver";
        Sp::addPrinter(printer);
        return true;
    }();
    (void)added;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    addPrinterOnce();
    const std::string folder = QvFuzz::runRoot().path() + "/drive_c/Users/user/creds";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    QvFuzz::writeFile(folder + "/IP_10.0.0.5%3A9100/wlk.xml",
                      std::string(reinterpret_cast<const char*>(data), size));
    for (const char* extended : {"True", "False"}) {
        Qvist::PropertyManager flags, settings;
        for (const char* flag :
             {"DeptCodeInFile", "NickNameInFile", "PrivatePrintInFile", "StowageInFile", "PJCodeInFile"})
            flags[flag] = "True";
        settings["ExtendCharsforPassword"] = extended;
        Qvist::PWdUtilHelper helper(Qvist::Printer(L"Fuzz"), Qvist::File(std::wstring(kUserFolder)));
        helper.toProperty2(flags, settings);
        for (const char* name :
             {"DepartmentCode", "DepartmentCodeEx", "NickName", "PrivatePrintPassword", "stowageBoxNumber",
              "stowageBoxName", "stowageBoxFolder", "stowageBoxPassword", "ProjectCode", "ProjectCodeEx"})
            check(settings.exists(name) && settings[name].propertyType() == Qvist::PropertyValue::String);
    }
    return 0;
}
