// The writer of a job's PJL header and footer. The words of the header come from the driver's
// XML templates (root "JobControl"): the writer loads them, looks entries up by name, turns an
// entry's text into PJL lines and writes them to the job's output stream. A writer serves one
// job on one thread and takes no locks, not even the stream's.
#pragma once
#include "core/File.h"
#include "core/OutputStream.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/ScopeNode.h"
#include "pdlsupport/PJLValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qvist {

class PJLWriter : public virtual RefCount {
public:
    PJLWriter() = default;
    ~PJLWriter() override = default;

    // The PDL of the job: 1 PCL XL, 2 PostScript, 4 PDF.
    void setDrvType(int type) { drvType = type; }
    // Loads one template and appends its root; a file that is missing or does not parse adds
    // nothing and is logged with its name.
    void setXML(File file);

    // The prologue ("BeginSession") and the epilogue ("EndSession") of the first template that
    // has one, escapes applied and nothing added. False, with nothing written, for a null
    // stream, no templates or no such element.
    bool writeHeader(SmartPtr<OutputStream> stream);
    bool writeFooter(SmartPtr<OutputStream> stream);

protected:
    // The general lookup: every piece that the entries called `name` of every "JobControl"
    // template give, in loading and document order, joined by a line feed and "@PJL ". A
    // single-value entry (one "Default" child) gives its text with `value` appended whatever
    // the option; an option entry, asked for a non-empty option, gives each option of that
    // name and then its last "Default".
    std::string findInXML(const std::string& name, const std::string& option, const PJLValue& value) const;
    std::string findInXML(const std::string& name) const {
        return findInXML(name, std::string(), PJLValue());
    }
    std::string findInXML(const std::string& name, const PJLValue& value) const {
        return findInXML(name, std::string(), value);
    }
    std::string findInXMLSubElem(const std::string& name, const std::string& option) const {
        return findInXML(name, option, PJLValue());
    }

    // The element's text (the character data of its first child) with the escapes backslash-n
    // (line feed) and backslash-x1B (ESC) applied, then the value appended as it is.
    static std::string getPJLData(const Dom::INode& element, const PJLValue& value);
    // "@PJL ", the text and a line feed, then a flush; nothing for an empty text.
    static void writeLine(SmartPtr<OutputStream> stream, const std::string& text);
    static std::string filterControlCodes(const std::string& text) {
        return PJLValue::withoutControlCodes(text);
    }
    // The UTF-16 text in the code page (0: the system's ANSI page); characters the page lacks
    // become its default character, and the result ends at its first NUL. Empty for a page the
    // system does not know, for UTF-7 and when nothing converts; UTF-8 gives its bytes.
    static std::string convertStringByCodePage(const std::wstring& text, unsigned int codePage);
    // The job's "WQZ_PJL_Metadata", backslash-n pairs as line feeds: each of its lines that is
    // a PJL command ("@PJL " and printable bytes) other than ENTER is written with its line
    // feed, and the stream flushed. Other lines are dropped with one warning, for only the
    // writer decides where page data starts.
    static void writeAdditionalFeatures(SmartPtr<OutputStream> stream, SmartPtr<Dom::ScopeNode> job);

    int32_t drvType = 0;
    std::string driverTech;
    std::vector<SmartPtr<Dom::INode>> templates;

private:
    bool writeSession(SmartPtr<OutputStream>& stream, const std::string& element) const;
};

} // namespace Qvist
