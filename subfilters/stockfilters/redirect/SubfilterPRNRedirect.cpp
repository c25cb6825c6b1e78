#include "redirect/SubfilterPRNRedirect.h"

#include "redirect/JobOutput.h"

#include "core/File.h"
#include "core/FileOStream.h"
#include "core/TextConv.h"
#include "services/SafeName.h"

#include <windows.h>

#include <utility>

using namespace Qvist;

SubfilterPRNRedirect::SubfilterPRNRedirect(SmartPtr<Controller> controller)
    : SubfilterCore("prnredirect", PER_PAGE, std::move(controller)) {}

SubfilterPRNRedirect::~SubfilterPRNRedirect() = default;

bool SubfilterPRNRedirect::isDevicePath(const std::wstring& path) {
    auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
    if (path.size() >= 4 && separator(path[0]) && separator(path[1]) &&
        (path[2] == L'.' || path[2] == L'?') && separator(path[3]))
        return true;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = start;
        while (end < path.size() && !separator(path[end]))
            ++end;
        if (Services::isDeviceNamePart(path.substr(start, end - start)))
            return true;
        start = end + 1;
    }
    return false;
}

void SubfilterPRNRedirect::startJob() {
    PropertyValue value;
    if (!getJob()->tryGetProperty("PRNRedirect", value))
        return;
    const std::wstring path(value);
    if (path.empty())
        return;
    SmartPtr<Controller> controller = getController();
    const std::wstring library = Stock::writerLibraryOf(*this);
    if (!controller || library.empty())
        return;
    if (isDevicePath(path)) {
        Stock::warn(*this,
                    "the job's output file " + narrow(path) + " names a device; the job prints as usual");
        return;
    }
    // The file is made as the job's user, never with the pipeline's own rights in its place.
    SmartPtr<FileOStream> stream;
    if (!Stock::asJobUser(*this, true, [&] { stream = new FileOStream(File(path)); }))
        return;
    if (!stream->isOpen()) {
        Stock::warn(*this,
                    "the job's output file " + narrow(path) + " cannot be made; the job prints as usual");
        return;
    }
    SmartPtr<SubfilterCore> writer =
        Stock::registerWriter(*controller, library, SmartPtr<OutputStream>(stream.get()));
    if (!writer) {
        stream = nullptr;
        DeleteFileW(path.c_str());
        Stock::warn(*this, "the writer library gave no writer for the output file; the job prints as usual");
        return;
    }
    Stock::removeWritersBut(*controller, {writer});
}
