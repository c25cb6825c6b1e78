/*
 * Checks both texts, brings the icon and the tray program into the local data folder, then builds
 * one command line and starts the program. A missing icon or GUID file leaves that value empty,
 * while an empty program path ends the call early with true. All file access goes through the
 * session's resolver.
 */
#include "TrayNotification.h"

#include "tessel/TesselException.h"

#include "qvplatform/CommandLineQuoting.h"
#include "qvplatform/Text.h"

#include <algorithm>
#include <string>

namespace Tessel {

namespace {

using TesselCore::json;

const char kIcon[] = "qvdata://local/traynote/trayimage.ico";
const char kIconPath[] = "qvpath://local/traynote/trayimage.ico";
const char kProgram[] = "qvdata://local/traynote/traynote.exe";
const char kProgramPath[] = "qvpath://local/traynote/traynote.exe";

// `what` names the value in the error, as in "DisplayNotification: the title ...".
std::wstring checkedValue(const json& value, const char* what) {
    std::wstring text = QvPlatform::fromUtf8(value.asString());
    if (const char* fault = QvPlatform::Processes::argumentFault(text))
        throw TesselException(std::string("DisplayNotification: the ") + what + " " + fault);
    return text;
}

void removeAll(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

} // namespace

json displayNotification(TesselSession& session, const json& title, const json& message) {
    const std::wstring titleText = checkedValue(title, "title");
    const std::wstring messageText = checkedValue(message, "message");
    auto text = [&](const std::string& address) {
        return session.jCall("RESOLVER.getResource", address, "toUTF8").asString();
    };
    auto exists = [&](const std::string& address) {
        return session.jCall("RESOLVER.exists", address).asBool();
    };

    const std::string folder = text("installer:///BalTmpPath");
    const std::string iconName = text("installer:///TitleIcon");
    std::string iconPath, guid;
    const std::string iconSource = folder + iconName;
    // The path is asked for only after a copy in this call; otherwise iconPath stays empty.
    if (exists(iconSource)) {
        session.jCall("RESOLVER.actionResource", iconSource, kIcon, "copy");
        iconPath = text(kIconPath);
    }
    const std::string programSource = folder + "traynote.exe";
    // Moved, not copied: a later call finds no source and goes on with the program already in the
    // data folder.
    if (exists(programSource))
        session.jCall("RESOLVER.actionResource", programSource, kProgram, "move");
    const std::string programPath = text(kProgramPath);
    const std::string guidFile = folder + "NotificationGUID.txt";
    if (exists(guidFile))
        guid = text(guidFile);
    // A GUID file ending in a line break would otherwise carry that break into the command line.
    removeAll(guid, '\n');
    removeAll(guid, '\r');
    removeAll(guid, ' ');
    if (programPath.empty())
        return true;

    using QvPlatform::Processes::quoteCommandLineArgument;
    // The four values go in a fixed order, each quoted on its own so that spaces inside a title or
    // message do not split it.
    const std::wstring arguments = L" " + quoteCommandLineArgument(titleText) + L" " +
                                   quoteCommandLineArgument(messageText) + L" " +
                                   quoteCommandLineArgument(QvPlatform::fromUtf8(iconPath)) + L" " +
                                   quoteCommandLineArgument(QvPlatform::fromUtf8(guid));
    session.jCall("SYSTEM.RunCommand", programPath, json(QvPlatform::toUtf8(arguments)));
    return true;
}

} // namespace Tessel
