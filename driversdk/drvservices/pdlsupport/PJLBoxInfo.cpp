#include "pdlsupport/PJLWriter.h"

#include "core/Scramble.h"
#include "core/TextConv.h"
#include "pdlsupport/PJLSettingReads.h"

namespace Qvist {

using namespace PJLRead;

namespace {

constexpr size_t kBoxNumberDigits = 3;
const std::string kEntry = "BoxInfo";

} // namespace

void PJLWriter::writeBoxInfo(const SmartPtr<OutputStream>& stream, const Job& job) {
    const PropertyValue& kind = value(job, "PrintJob");
    if (!isText(kind, "Stowage") && (!isText(kind, "Multiple") || !truth(job, "MultiPrintJobStowage")))
        return;
    const auto codePage = static_cast<unsigned int>(integer(job, "JobCharCode"));
    auto inCodePage = [&](const char* name) {
        return settingInCodePage(PJLRead::value(job, name), codePage);
    };
    const std::string name = inCodePage("stowageBoxName");
    std::string number = text(job, "stowageBoxNumber");
    if (name.empty() && number.empty())
        return;

    writeOption(stream, kEntry, "Enabled");
    if (number.size() < kBoxNumberDigits)
        number.insert(0, kBoxNumberDigits - number.size(), '0');
    writeValue(stream, kEntry, "Number", number);
    if (number == "000" && name == "Public Box")
        writeOption(stream, kEntry, "Name");
    else if (!name.empty())
        writeValue(stream, kEntry, "Name", name);
    writeValue(stream, kEntry, "Folder", inCodePage("stowageBoxFolder"));

    // Stored scrambled when the device takes it so, else in clear.
    const std::wstring password = static_cast<std::wstring>(read(job, "stowageBoxPassword"));
    if (password.empty())
        return;
    const bool wide = is(job, "ExtendCharsforPassword", "True");
    const std::string variant = truth(job, "EncryptionEnabled") ? "PasswordEx" : "Password";
    std::string value;
    if (variant == "PasswordEx")
        value = wide ? rescrambledAsUTF8(narrow(password)) : narrow(password);
    else
        value = wide ? convertStringByCodePage(password, 0) : narrow(password);
    writeEntry(stream, kEntry, variant, secretValue(kEntry + " " + variant, value));
}

} // namespace Qvist
