// "prnredirect", a subfilter of the per-page stage that never takes part in the page work: at
// the start of a job that names a file in "PRNRedirect" it replaces the controller's writers by
// one writer of the job's output-language library whose output is that file. The file is made
// as the job's user when the job carries one; a device path is refused; the writers change only
// once the file is made and the library gave a writer, so a job is never lost in silence.
#pragma once
#include "core/SmartPtr.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <string>

class SubfilterPRNRedirect : public Qvist::SubfilterCore {
public:
    explicit SubfilterPRNRedirect(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterPRNRedirect() override;

    void startJob() override;

    // Whether the path names a device rather than a file: "\\.\" and "\\?\" paths, and any part
    // that is a device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any extension).
    static bool isDevicePath(const std::wstring& path);
};
