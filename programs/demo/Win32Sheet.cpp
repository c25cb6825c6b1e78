/*
 * Runs the settings sheet under a scripted user, prints what the models hold and lists the
 * pictures taken. Everything belonging to the sheet lives in an inner scope, and the census of
 * remaining windows and objects is taken only after that scope has ended. Either a step the script
 * could not take or a nonempty census makes the result false.
 */
#include "Win32Sheet.h"

#include "DemoDocument.h"
#include "DemoOutput.h"
#include "SettingsSheet.h"
#include "SheetUser.h"

#include "qvplatform/Windows.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/ComObject.h"

#include <cstdio>
#include <filesystem>

using namespace Qvist;
using namespace Qvist::XUL;

bool runWin32Sheet(const std::string& samples, const std::string& pictures) {
    installDemoPackages(samples);
    // Adds the live COM objects to the census, so one that outlives the sheet is reported with the
    // other leftovers.
    QvPlatform::Windows::addCensusSource("com object", [] { return ComObjects::live(); });
    bool ok = true;
    {
        // Destruction runs in reverse: the user goes before the sheet it refers to, and this
        // toolkit pointer goes last.
        SmartPtr<Toolkit> toolkit(new Toolkit(nullptr, false));
        SettingsSheet sheet(toolkit, kDemoPackageFolder);
        SheetUser user(sheet, pictures);
        std::printf(
            "Settings sheet (chrome://settings/content/sheet.xul with the overlay "
            "chrome://extras/content/sheetextras.xul) on the Win32 peers, run by a scripted user:\n\n");
        user.run();
        // The values come from the sheet's models, so they are read before the scope ends.
        DemoOutput::traceText("settings-sheet", "what each control's model holds after the user's steps",
                              formatChecks(user.readBack()));
        for (const std::string& problem : user.problems()) {
            std::fprintf(stderr, "qvdemo: the script could not go on: %s\n", problem.c_str());
            ok = false;
        }
        std::printf("  pictures of its pages in %s:\n   ",
                    std::filesystem::weakly_canonical(pictures).string().c_str());
        for (const SheetUser::Picture& picture : user.pictures()) {
            std::printf(" %s.png (%d x %d)", picture.name.c_str(), picture.width, picture.height);
            DemoOutput::wrote(pictures + "/" + picture.name + ".png", "a picture of the settings sheet");
        }
        std::printf("\n");
    }
    const std::string census = QvPlatform::Windows::censusReport();
    if (census.empty()) {
        std::printf("\nThe sheet is gone: no window, device context, GDI object, image list, menu, global "
                    "block, COM object or OLE initialisation is left, and no fault was recorded.\n");
    } else {
        std::fprintf(stderr, "qvdemo: left behind by the sheet:\n%s", census.c_str());
        ok = false;
    }
    return ok;
}
