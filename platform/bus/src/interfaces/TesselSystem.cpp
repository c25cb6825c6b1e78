// The bus's system interface ("TesselSystem", served as "SYSTEM"): the user's interface language
// as a locale name, and programs started without waiting for them.
#include "tessel/ITessel.h"
#include "tessel/TesselException.h"
#include "tessel/TesselModule.h"

#include "qvplatform/CommandLineQuoting.h"
#include "qvplatform/Text.h"

#include <windows.h>
#include <winnls.h>

#include <cstdint>
#include <string>

namespace TesselBus {

namespace {

using TesselCore::json;

// Locale names of the interface languages the installer carries texts for.
const struct {
    uint16_t langId;
    const char* name;
} kLocales[] = {
    {0x0409, "en-us"}, {0x0809, "en-gb"}, {0x0407, "de-de"}, {0x040C, "fr-fr"}, {0x0410, "it-it"},
    {0x0C0A, "es-es"}, {0x0413, "nl-nl"}, {0x0416, "pt-br"}, {0x0816, "pt-pt"}, {0x0419, "ru-ru"},
    {0x0415, "pl-pl"}, {0x0405, "cs-cz"}, {0x040E, "hu-hu"}, {0x041D, "sv-se"}, {0x0406, "da-dk"},
    {0x0414, "nb-no"}, {0x040B, "fi-fi"}, {0x041F, "tr-tr"}, {0x0408, "el-gr"}, {0x0411, "ja-jp"},
    {0x0412, "ko-kr"}, {0x0804, "zh-cn"}, {0x0404, "zh-tw"},
};

class TesselSystem : public ITessel {
public:
    explicit TesselSystem(const json&) {}

    // The locale name of the user's interface language; "en-us" for one without a name here.
    json getLocale(const json&) {
        const uint16_t language = GetUserDefaultUILanguage();
        for (const auto& locale : kLocales)
            if (locale.langId == language)
                return locale.name;
        return "en-us";
    }

    // Starts the program (a Windows path) with the argument text after its quoted path, and
    // does not wait for it.
    json RunCommand(const json& program, const json& arguments) {
        const std::wstring path = QvPlatform::fromUtf8(program.asString());
        if (const char* fault = QvPlatform::Processes::argumentFault(path))
            throw TesselException("SYSTEM.RunCommand: the program path " + std::string(fault));
        std::wstring line =
            QvPlatform::Processes::quoteArgument(path) + QvPlatform::fromUtf8(arguments.asString());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process))
            throw TesselException("SYSTEM.RunCommand: cannot start " + program.asString() + " (error " +
                                  std::to_string(GetLastError()) + ")");
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return true;
    }
};

void fill(TesselMeta::MetaClass& cls) {
    cls.constructorWithOptions<TesselSystem>()
        .method("getLocale", &TesselSystem::getLocale)
        .method("RunCommand", &TesselSystem::RunCommand);
}

const TesselMeta::ClassRegistration registration("TesselSystem", fill);

} // namespace

} // namespace TesselBus
