// A compiled HTML Help file shown in the help viewer: copied out of wherever its address points
// (a plug-in package, a place, a file) into a private temporary folder, opened in a help window
// and moved to a topic. The copy is treated as downloaded content: it must look like a compiled
// help file and stay under a size limit before anything is written.
#pragma once
#include "core/File.h"
#include "core/NonCopyable.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <windows.h>

#include <cstddef>
#include <string>

namespace Qvist::XUL {
class Toolkit;
}

namespace Qvist::Util {

class HelpFile : public RefCount, public NonCopyable {
public:
    // The largest help file copied out.
    static constexpr size_t kMaxSize = 64u << 20;

    // Resolves `url` with the toolkit's resolver and copies its bytes out. Throws the resolver's URLException
    // for an address it cannot resolve, HelpError "Invalid Help File" for bytes that are not a compiled help
    // file or are too large (nothing written), HelpError "Can't Copy Help File" when the private folder or
    // the copy cannot be made (nothing left behind).
    HelpFile(SmartPtr<XUL::Toolkit> toolkit, const std::wstring& url);
    ~HelpFile() override;

    std::wstring getHelpFileURL() const { return m_url; }
    // The path of the temporary copy.
    const File& getCopy() const { return m_tmpFile; }

    // Opens the help window, or brings the open one forward. HelpError "No Such File" when the
    // copy is gone, "Failed to open help" when the viewer gives no window.
    void show();
    // Moves the help window to the topic whose context id is `section` in hexadecimal ("1A",
    // "0x1A"); text that is not such a number sends nothing. HelpError "Help Not Shown" before show.
    void changeSection(const std::wstring& section);
    // Closes every help window of the process. HelpError "Help Not Shown" before show.
    void close();

private:
    HWND m_window = nullptr;
    File m_tmpFile;
    std::wstring m_url;
    File folder_;
    bool shown_ = false;
};

} // namespace Qvist::Util
