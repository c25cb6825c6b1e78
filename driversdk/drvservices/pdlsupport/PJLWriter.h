// The writer of a job's PJL header and footer. The words of the header come from the driver's
// XML templates (root "JobControl"): the writer loads them, looks entries up by name, turns an
// entry's text into PJL lines and writes them to the job's output stream. The job's settings
// become the printer's words through the value getters, and whole groups of commands through
// the section writers. A writer serves one job on one thread and takes no locks, not even the
// stream's.
//
// The members are defined by section: PJLWriter.cpp (templates, lookups, lines),
// PJLJobData.cpp (the header body, the job name and the footer with the job end),
// PJLJobOptions.cpp (the job options and their job-end decision), PJLSettingValues.cpp (the
// value getters), PJLColourOptions.cpp (image quality, colour and colour balance),
// PJLJobEntries.cpp (finishing, user and print modes), the blocks of the job options in
// PJLPaperOptions.cpp (paper, finishing and image), PJLIdentityOptions.cpp and
// PJLDeviceOptions.cpp (with the LDAP and security-pattern lines), PJLTabPaper.cpp (tab stock),
// PJLSecretLines.cpp (private-print password, department and project codes), PJLBoxInfo.cpp
// (document-filing box) and PJLFaxLines.cpp (fax); the model classes are in PJLModelClasses.h.
//
// Passwords and codes go into the job as the device reads them, clear or scrambled, and nowhere
// else: no log line names them, and nothing the writer writes is logged.
#pragma once
#include "core/File.h"
#include "core/OutputStream.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "dom/ScopeNode.h"
#include "pdlsupport/HeldFlushStream.h"
#include "pdlsupport/NameTable.h"
#include "pdlsupport/PJLHeaderSettings.h"
#include "pdlsupport/PJLValue.h"
#include "pipeline/Controller.h"
#include "pipeline/SubfilterCore.h"

#include <cstdint>
#include <optional>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace Qvist {

class PJLWriter : public virtual RefCount {
public:
    using Job = SmartPtr<Dom::ScopeNode>;
    // The writer filter of the job; the header reaches only its job scope and its controller.
    using Writer = SmartPtr<SubfilterCore>;

    PJLWriter() = default;
    ~PJLWriter() override = default;
    // The entry index views the writer's own names.
    PJLWriter(const PJLWriter&) = delete;
    PJLWriter& operator=(const PJLWriter&) = delete;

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

    // The header body for the job of the controller's current document (the document's scope
    // parent): driver name, job name, mode, fax lines, job options, user, metadata and PDL.
    // False, nothing written, for a null stream or without a current document; true otherwise,
    // also when the templates lack every entry.
    bool writePJLData(SmartPtr<OutputStream> stream, SmartPtr<Controller> controller, Writer writer);
    // The epilogue of the first template that has one, with the job-end page count and first
    // page size after its leading universal exit when the job's header decided on them (before
    // any header: when the writer's job asks for them). False, nothing written, for a null
    // stream, no templates or no epilogue.
    bool writeFooterAndJobEndPJL(SmartPtr<OutputStream> stream, Writer writer);

    // Asked page by page with one bool that the caller keeps for the job (false at its start):
    // false for one-sided jobs (the bool untouched); on two-sided jobs the bool alternates and
    // the answer is false, unless "ForceFrontSide" asks for every page on a front side, when
    // the answer is true and the bool stays false.
    bool checkInsertPage(SmartPtr<Dom::ScopeNode> job, bool* toggle);

    // How many template lookups the writer has made, for measurements.
    size_t lookups() const { return lookups_; }

protected:
    // What the blocks of the job options share: where they write, the header's job, and the
    // values one block keeps for a later one.
    struct JobOptions {
        SmartPtr<OutputStream> stream;
        SmartPtr<Controller> controller;
        Writer writer;
        Job job;
        std::string collate;           // the collate keyword, for the copies lines
        std::string modelNumber;       // "ModelNumber" as the colour lines read it, for the copies lines
        bool scheduled = false;        // the print mode asked for a schedule line
        unsigned int nameCodePage = 0; // "JobCharcode", the code page of the user and application names
    };

    // The job node of the header: the scope parent of the controller's current document.
    static Job getHeaderJob(const SmartPtr<Controller>& controller);
    // "JobName" in the job's code page ("JobCharCode"), control codes dropped, cut by whole
    // characters to "MaxJobNameLength" bytes (256 without it), between double quotes.
    static PJLValue getQuotedJobName(const Job& job);
    // The fax recipients and transmission settings of a job sent as a fax
    // ("solutions.fax.enabled").
    void writeFax(const SmartPtr<OutputStream>& stream, const Job& job);
    // The four blocks in order: paper, finishing and image; authentication, print mode and
    // identity; copies, accounting and device; the job-end decision.
    void writeJobOptions(const SmartPtr<OutputStream>& stream, const SmartPtr<Controller>& controller,
                         const Writer& writer);
    void writePaperAndImageOptions(JobOptions& options);
    void writeIdentityOptions(JobOptions& options);
    void writeDeviceOptions(JobOptions& options);
    // "JobEndPjl" as "True" or "False"; "False" is also stored in the job and kept by the
    // writer for the footer.
    void writeJobEndOption(JobOptions& options);

    // Setting values: the template's option names (or the values to append) for the job.
    static std::string getOrientation(const Job& job);
    static std::string getSheetOrientation(const Job& job);
    static int getOrientationInt() { return -1; }
    static std::string getXYResolution(const Job& job);
    static std::string getResolution(const Job& job);
    static std::string getMediaType(const Job& job);
    static std::string getRenderMode(const Job& job);
    static std::string getHolePunch(const Job& job);
    static std::string getDocumentType(const Job& job);
    static std::string getScreenType(const Job& job);
    static std::string getOutputBin(const Job& job);
    static std::string getDuplex(const Job& job);
    static std::string getRotate180ForA3LD(const Job& job);
    static std::string getTonerSave(const Job& job);
    static std::string getWhitePaper(const Job& job);
    static std::string getSmoothing(const Job& job);
    static std::string getRedSeal(const Job& job);
    static std::string getScheduleTime(const Job& job);
    static std::string getStapling(const Job& job);
    static std::string getThinLineLimit(const Job& job);
    // The orientation that finishing sees: without "JobOrientation" (or "SheetOrientation"),
    // a punched or stapled job takes it from the page being written, when there is one.
    static std::string getOrientationForFinishing(const Job& job, const SmartPtr<Controller>& controller);
    static std::string getSheetOrientationForFinishing(const Job& job,
                                                       const SmartPtr<Controller>& controller);
    static std::string getPageCopies(const Job& job, const Writer& writer);
    static std::string getCollateForWriter(const Job& job, const Writer& writer);
    static std::string getAlternateForWriter(const Job& job, const Writer& writer);
    // The collate keyword for the page copies, and the alternation keyword for the collate one.
    static std::string collateForCopies(const Job& job, const std::string& copies);
    static const char* alternationFor(const std::string& collate);
    // The network name of the process's user, in UTF-8; empty when the system gives none.
    static std::string getUserName();
    // Retired: they always throw, naming themselves.
    [[noreturn]] static void getCollate(const Job& job);
    [[noreturn]] static void getAlternate(const Job& job);

    // Section writers: each command through the template lookup and writeLine, so a command
    // whose entry the template lacks is not written.
    void writeColourOptions(const SmartPtr<OutputStream>& stream, const Job& job);
    void writeColourBalance(const SmartPtr<OutputStream>& stream, const Job& job);
    // Values beyond -256 and 256 count as those bounds; a negative value then wraps by 256.
    static int capColourBalanceValue(int value);
    static bool getPureBlackAndGray(const Job& job, std::string& selectedBlack, std::string& black,
                                    std::string& selectedGray, std::string& gray);
    void writeFinishingOptions(const SmartPtr<OutputStream>& stream, const Job& job);
    void writeUserInfo(const SmartPtr<OutputStream>& stream, const Job& job);
    // Sets the flags only ever to true: `scheduled` for a scheduled job, `privatePrint` for a
    // private one; the caller clears them first.
    void writePrintMode(const Job& job, const SmartPtr<OutputStream>& stream, bool& scheduled,
                        bool& privatePrint);
    // The print mode of a multiple job ("PrintJob" "Multiple") by its "MultiPrintJobType";
    // `scheduled` when a schedule line must follow, `privatePrint` when the password line must.
    void writePrintModeCVX(const Job& job, const SmartPtr<OutputStream>& stream, bool& scheduled,
                           bool& privatePrint);
    // The tab stock lines: of the job's paper when it is tab stock, else of inserted tab stock.
    void writeTABInfo(const SmartPtr<OutputStream>& stream, const Job& job);
    // The private-print password: scrambled ("PrivaePrintEx") when the device asks for it
    // ("EncryptionEnabled"), else in clear ("PrivatePrint").
    void writePrivatePrint(const SmartPtr<OutputStream>& stream, const Job& job);
    // The department and project codes, scrambled or clear like the password; a job without a
    // code ("-1" or empty) gets the clear entry without a value.
    void writeDepartmentCode(const SmartPtr<OutputStream>& stream, const Job& job);
    void writeProjectCode(const SmartPtr<OutputStream>& stream, const Job& job);
    // The document-filing box of a "Stowage" job, or of a "Multiple" job kept in a box: enabled,
    // number (three digits at least), name, folder and password.
    void writeBoxInfo(const SmartPtr<OutputStream>& stream, const Job& job);
    // The LDAP server of an LDAP-authenticated job, in `codePage`.
    void writeLDAP(const SmartPtr<OutputStream>& stream, const Job& job, int codePage);
    // The hardcopy security pattern: "0" when off, else the check value of the submission
    // location ID.
    void writeHSP(const SmartPtr<OutputStream>& stream, const Job& job);
    // A secret on its way into a line: the value rule applied, and a warning naming `entry`
    // (never the value) when that changed it.
    static PJLValue secretValue(std::string_view entry, const std::string& secret);
    // A password stored in the wide scrambled form, scrambled again over its UTF-8 bytes, the
    // form a device that takes scrambled passwords reads.
    static std::string rescrambledAsUTF8(const std::string& stored);

    // The general lookup: every piece that the entries called `name` of every "JobControl"
    // template give, in loading and document order, joined by a line feed and "@PJL ". A
    // single-value entry (one "Default" child) gives its text with `value` appended whatever
    // the option; an option entry, asked for a non-empty option, gives each option of that
    // name and then its last "Default".
    std::string findInXML(std::string_view name, std::string_view option, const PJLValue& value) const;
    std::string findInXML(std::string_view name) const { return findInXML(name, {}, PJLValue()); }
    std::string findInXML(std::string_view name, const PJLValue& value) const {
        return findInXML(name, {}, value);
    }
    std::string findInXMLSubElem(std::string_view name, std::string_view option) const {
        return findInXML(name, option, PJLValue());
    }

    // writeLine of what findInXML gives, each line gathered on the stack and written once;
    // writeOption is the same for findInXMLSubElem, writeValue for a value not yet made safe
    // (the value rule applied on the way).
    void writeEntry(const SmartPtr<OutputStream>& stream, std::string_view name, std::string_view option,
                    const PJLValue& value) const {
        writePieces(stream, name, option, value.text());
    }
    void writeEntry(const SmartPtr<OutputStream>& stream, std::string_view name,
                    const PJLValue& value) const {
        writePieces(stream, name, {}, value.text());
    }
    void writeEntry(const SmartPtr<OutputStream>& stream, std::string_view name) const;
    void writeOption(const SmartPtr<OutputStream>& stream, std::string_view name,
                     std::string_view option) const;
    void writeValue(const SmartPtr<OutputStream>& stream, std::string_view name, std::string_view option,
                    std::string_view value) const;
    void writeValue(const SmartPtr<OutputStream>& stream, std::string_view name,
                    std::string_view value) const {
        writeValue(stream, name, {}, value);
    }

    // The element's text (the character data of its first child) with the escapes backslash-n
    // (line feed) and backslash-x1B (ESC) applied, then the value appended as it is.
    static std::string getPJLData(const Dom::INode& element, const PJLValue& value);
    // "@PJL ", the text and a line feed, then a flush; nothing for an empty text.
    static void writeLine(const SmartPtr<OutputStream>& stream, std::string_view text);
    static std::string filterControlCodes(const std::string& text) {
        return PJLValue::withoutControlCodes(text);
    }
    // The UTF-16 text in the code page (0: the system's ANSI page); characters the page lacks
    // become its default character, and the result ends at its first NUL. Empty for a page the
    // system does not know, for UTF-7 and when nothing converts; UTF-8 gives its bytes.
    static std::string convertStringByCodePage(const std::wstring& text, unsigned int codePage);
    // A UTF-8 text, or a setting's text, in the code page, as convertStringByCodePage gives its
    // UTF-16 form; ASCII text in a page that keeps ASCII is its own bytes, with no conversion.
    static std::string textInCodePage(std::string_view text, unsigned int codePage);
    static std::string settingInCodePage(const PropertyValue& value, unsigned int codePage);
    // The job's "WQZ_PJL_Metadata", backslash-n pairs as line feeds: each of its lines that is
    // a PJL command ("@PJL " and printable bytes) other than ENTER is written with its line
    // feed, and the stream flushed. Other lines are dropped with one warning, for only the
    // writer decides where page data starts.
    static void writeAdditionalFeatures(const SmartPtr<OutputStream>& stream,
                                        const SmartPtr<Dom::ScopeNode>& job);

    int32_t drvType = 0;
    std::string driverTech;
    // The loaded roots, in loading order; only setXML adds to them, and it keeps the index.
    std::vector<SmartPtr<Dom::INode>> templates;

private:
    // A code of the property `entry` (the clear entry's name too), or of `scrambledEntry` when
    // the device takes it scrambled.
    void writeCode(const SmartPtr<OutputStream>& stream, const Job& job, const char* entry,
                   const char* scrambledEntry);
    // The text of the first "BeginSession" or "EndSession" element of the templates, escapes
    // applied; null without one.
    const std::string* sessionText(const std::string& element) const;
    bool writeSession(SmartPtr<OutputStream>& stream, const std::string& element) const;

    // The lines of one block written through the writer's held-flush stream: one write of the
    // block to the target at release(), and one flush when any line asked for one. A block left
    // by an exception still passes its bytes and its flush on.
    class FlushesHeld {
    public:
        FlushesHeld(PJLWriter& writer, SmartPtr<OutputStream> target);
        ~FlushesHeld();
        FlushesHeld(const FlushesHeld&) = delete;
        FlushesHeld& operator=(const FlushesHeld&) = delete;
        SmartPtr<OutputStream> stream() const;
        void release();

    private:
        SmartPtr<HeldFlushStream> held_;
        bool released_ = false;
    };
    SmartPtr<HeldFlushStream> heldFlushes_;

    // The texts of the first prologue and epilogue, made at loading.
    std::optional<std::string> beginSession_;
    std::optional<std::string> endSession_;
    // The table of the header's settings record, kept from header to header.
    PJLHeaderSettings::Table headerSettings_;
    // The job-end decision of the header written last; none before a header.
    std::optional<bool> jobEndLines_;
    mutable size_t lookups_ = 0;
    // An entry of a template as the lookups read it, its texts escaped once at loading.
    struct Entry {
        struct Child {
            std::optional<std::string> name; // its "name" attribute
            bool isDefault = false;
            std::string text;
        };
        bool singleValue = false; // one child, a "Default"
        std::vector<Child> children;
    };
    static Entry compiled(const Dom::INode& entry);
    // Calls `piece` with the text of each piece that findInXML joins, in order.
    template <class Piece>
    void forEachPiece(std::string_view name, std::string_view option, Piece&& piece) const;
    // The lines of writeEntry for a value already made safe.
    void writePieces(const SmartPtr<OutputStream>& stream, std::string_view name, std::string_view option,
                     std::string_view value) const;
    // The entries of the name, a new empty list the first time.
    std::vector<Entry>& entriesNamed(std::string name);
    // The entries of one name, in loading and document order.
    struct NamedEntries {
        std::string name;
        std::vector<Entry> entries;
        // For a name of one entry with options, each option named once (nearly every such
        // name): the options' texts by option name and the entry's last "Default", so that an
        // option lookup reads a table slot and not every option. Views of the entry's texts.
        bool optionsIndexed = false;
        NameTable<std::string_view> optionTexts;
        std::optional<std::string_view> lastDefault;
    };
    // Fills the option index of the name when it qualifies; after loading.
    static void indexOptions(NamedEntries& named);
    // Calls `piece` with the text of each piece of the name's entries, in order.
    template <class Piece>
    static void forEachEntryPiece(const NamedEntries& named, std::string_view option, Piece&& piece);
    // The lines of writePieces for a name with several entries or pieces, the rare case.
    [[gnu::noinline]] static void writeManyPieces(OutputStream& stream, const NamedEntries& named,
                                                  std::string_view option, std::string_view value);
    // What a lookup of one name finds: all its entries, and for a name with a single
    // single-value entry (nearly every name) that entry's text as a view of entryTexts_, so the
    // lookup reads the table slot and the text and nothing else.
    struct Lookup {
        NamedEntries* named = nullptr;
        std::string_view single;
        bool isSingle = false;
    };
    // Gathers the single texts into entryTexts_ and points their lookups at them; after loading.
    void indexSingleTexts();
    // The entries of the "JobControl" templates, and their index by name (which views the names
    // the deque holds in place).
    std::deque<NamedEntries> named_;
    NameTable<Lookup> entries_;
    std::string entryTexts_;
};

} // namespace Qvist
