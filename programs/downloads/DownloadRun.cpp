#include "DownloadRun.h"

#include "fennick/FennickDownloader.h"
#include "fennick/StatusRecord.h"

#include "core/Exception.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"

#include "tessel/TesselException.h"

#include <shellapi.h>
#include <windows.h>

#include <cstdio>
#include <exception>

namespace Qvist::Downloads {

namespace {

const wchar_t kRemote[] = L"/remote=";
const wchar_t kPrinter[] = L"/printer=";

std::wstring withoutQuotes(std::wstring text) {
    std::erase(text, L'"');
    return text;
}

bool startsWith(const std::wstring& text, const wchar_t* prefix, size_t length) {
    return text.size() >= length && text.compare(0, length, prefix) == 0;
}

void logFailure(const std::string& what) {
    SmartPtr<Services::Logger> log = Services::Logger::getInstance();
    if (log->getLogLevel() & Services::Logger::kError)
        log->printf(Services::Logger::kError, "Downloads program failed: %s\n", what.c_str());
}

} // namespace

bool readArguments(const std::wstring& commandLine, Arguments& out) {
    // The space in front makes the first element empty, so that the program path is split by
    // the same rules as every argument.
    const std::wstring line = L" " + commandLine;
    int count = 0;
    LPWSTR* elements = CommandLineToArgvW(line.c_str(), &count);
    if (!elements || count < 2) {
        if (elements)
            LocalFree(elements);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const std::wstring element = elements[i];
        if (startsWith(element, kRemote, std::size(kRemote) - 1))
            out.remote = element.substr(std::size(kRemote) - 1);
        else if (startsWith(element, kPrinter, std::size(kPrinter) - 1))
            out.printer = element.substr(std::size(kPrinter) - 1);
    }
    LocalFree(elements);
    out.remote = withoutQuotes(out.remote);
    out.printer = withoutQuotes(out.printer);
    return true;
}

int run(const std::wstring& commandLine, const ConfigurationLoader& loader) {
    Arguments arguments;
    if (!readArguments(commandLine, arguments)) {
        std::fputs("Error: wrong number of arguments", stderr);
        std::fflush(stderr);
        return 1;
    }
    PropertyManager config;
    std::string failure;
    try {
        Printer printer(arguments.printer);
        loader(printer, config);
        config["orvelle.fennick.download"] = PropertyValue(1);
        std::unique_ptr<FennickDownloader> downloader = std::make_unique<FennickDownloader>(config, printer);
        downloader->setUri(arguments.remote);
        downloader->fennickrun();
        return 0;
    } catch (const Exception& e) {
        failure = e.repr();
    } catch (const TesselException& e) {
        failure = e.what();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    logFailure(failure);
    // No failed run leaves "in progress" behind.
    if (config.exists(std::string("orvelle.user.path")))
        writeStatusRecord(settingTextW(config["orvelle.user.path"]), StatusRecord::Download,
                          FennickDownloader::kRunFailed);
    return 1;
}

} // namespace Qvist::Downloads
