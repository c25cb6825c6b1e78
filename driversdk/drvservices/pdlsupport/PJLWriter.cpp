/*
 * Loading turns the XML templates into an index, so that a later line costs a table lookup and a
 * buffered write. setXML stores the texts with their escapes applied and then rebuilds the views
 * the lookups read, so no view may be kept across a loading. findInXML joins the pieces of a name
 * into a string, while writePieces sends the same bytes straight to the stream; a change to the
 * joining rule belongs in both. The code page functions are static and touch none of this state.
 * Job metadata bypasses the templates and is filtered line by line.
 */
#include "pdlsupport/PJLWriter.h"

#include "core/TextConv.h"
#include "dom/TextNode.h"
#include "pdlsupport/PJLLineBuffer.h"
#include "services/DomXmlParser.h"
#include "services/logger/Logger.h"

#include "winnls.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string_view>

namespace Qvist {
namespace {

using Services::Logger;

const std::string kRoot = "JobControl";
const std::string kDefault = "Default";
const std::string kNameAttr = "name";
// The trailing space belongs to the prefix, so a metadata line of just "@PJL" does not match it.
constexpr std::string_view kLinePrefix = "@PJL ";
// Values up to this size are made safe on the stack.
constexpr size_t kShortValue = 256;
const std::string kMetadata = "WQZ_PJL_Metadata";

// Without a logger the message is dropped and the caller carries on.
void logLine(int level, const std::string& text) {
    if (SmartPtr<Logger> logger = Logger::getInstance())
        logger->print(level, text);
}

// Backslash-n becomes a line feed and, where `withEsc`, backslash-x1B becomes ESC, in one pass
// from the left. A replacement never forms a new escape, so this is the text that replacing
// each escape until none is left gives.
std::string applyEscapes(std::string_view text, bool withEsc) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 leaves a lone backslash at the end of the text as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (withEsc && text.compare(i, 4, "\\x1B") == 0) {
            out += '\x1B';
            // Three here and one from the loop step over the four characters of the escape.
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A PJL command other than ENTER, in printable bytes only.
bool isKeptMetadataLine(std::string_view line) {
    // The prefix is compared with its case, while ENTER below is matched in any case.
    if (line.substr(0, kLinePrefix.size()) != kLinePrefix)
        return false;
    // This also refuses a line that ends in a carriage return, as text with CR LF line ends would
    // give.
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    size_t word = line.find_first_not_of(' ', kLinePrefix.size());
    if (word == std::string_view::npos)
        return true;
    std::string_view command = line.substr(word);
    static constexpr std::string_view kEnter = "ENTER";
    if (command.size() < kEnter.size())
        return true;
    for (size_t i = 0; i < kEnter.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(command[i])) != kEnter[i])
            return true;
    // A letter after the five makes it another word: "ENTERPRISE" is kept, while "ENTER", "enter
    // LANGUAGE" and "ENTER=" are refused.
    return command.size() > kEnter.size() && std::isalpha(static_cast<unsigned char>(command[kEnter.size()]));
}

// Code pages whose characters U+0000 to U+007F are the bytes 0x00 to 0x7F, so that a text in
// those characters alone converts to its own bytes.
bool keepsAscii(unsigned int codePage) {
    switch (codePage) {
    case 437:
    case 874:
    case 932:
    case 936:
    case 949:
    case 950:
    case 20127:
    case 28591:
    case CP_UTF8:
        return true;
    default:
        return codePage >= 1250 && codePage <= 1258;
    }
}

bool isAscii(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t unit) { return unit >= 0 && unit < 0x80; });
}
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}
bool pageKeepsAscii(unsigned int codePage) {
    // CP_ACP is a placeholder for the system's ANSI page, so the real number is fetched before the
    // list is asked.
    return keepsAscii(codePage == CP_ACP ? GetACP() : codePage);
}

// One PJL line, the prefix, `text`, `value` and a line feed, in one write and then flushed.
void writeJoinedLine(OutputStream& stream, std::string_view text, std::string_view value) {
    PJLLineBuffer line(stream);
    line << kLinePrefix << text << value << "\n";
    line.writeOut();
    stream.flush();
}

} // namespace

void PJLWriter::setXML(File file) {
    const std::string name = narrow(static_cast<std::wstring>(file));
    if (!file.exists()) {
        logLine(Logger::kWarning, "PJL template " + name + " not found");
        return;
    }
    Services::DomXmlParser parser;
    SmartPtr<Dom::INode> root;
    if (parser.parse(static_cast<std::wstring>(file)))
        root = parser.detachRoot();
    if (!root) {
        logLine(Logger::kWarning, "PJL template " + name + " could not be read");
        return;
    }
    templates.push_back(root);
    // A root of another name stays in `templates` but gives the lookups nothing. The index has not
    // changed by then, so it needs no rebuilding.
    if (root->getName() != kRoot)
        return;
    for (size_t i = 0; i < root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> entry = root->getChild(i);
        // The first template's first prologue and epilogue serve every header.
        const std::string& element = entry->getName();
        // An element without text still fills the optional, with an empty string, and so keeps a
        // later template's prologue out.
        if (element == "BeginSession" && !beginSession_)
            beginSession_ = getPJLData(*entry, PJLValue());
        else if (element == "EndSession" && !endSession_)
            endSession_ = getPJLData(*entry, PJLValue());
        if (entry->containsAttr(kNameAttr))
            entriesNamed(entry->getAttr(kNameAttr).toString()).push_back(compiled(*entry));
    }
    // The new entries may have moved older ones or ended a name's single-value state, so the whole
    // index is made again after each loading.
    indexSingleTexts();
}

void PJLWriter::indexSingleTexts() {
    auto singleText = [](const NamedEntries& named) -> const std::string* {
        return named.entries.size() == 1 && named.entries[0].singleValue ? &named.entries[0].children[0].text
                                                                         : nullptr;
    };
    // First pass: every single text is appended before a view is taken, because a growing string
    // may move its bytes and leave earlier views dangling.
    entryTexts_.clear();
    for (const NamedEntries& named : named_)
        if (const std::string* text = singleText(named))
            entryTexts_ += *text;
    // The texts are all in place now, so the views stay valid until the next loading.
    size_t at = 0;
    // Second pass, in the same order and with the same test as the first, so `at` keeps step with
    // the appended texts. With "SET COPIES=" (11 bytes) first, its view starts at 0 and the next
    // single text's at 11.
    for (NamedEntries& named : named_) {
        indexOptions(named);
        // Not checked for null: entriesNamed puts every name of named_ into the table when it adds
        // it.
        Lookup* lookup = entries_.find(named.name);
        const std::string* text = singleText(named);
        // Both fields are set either way, since a name that was single after one template stops
        // being so when another adds an entry.
        lookup->isSingle = text != nullptr;
        lookup->single = text ? std::string_view(entryTexts_).substr(at, text->size()) : std::string_view();
        at += text ? text->size() : 0;
    }
}

void PJLWriter::indexOptions(NamedEntries& named) {
    // Cleared first, and set only at the end, so an early return leaves the name on the slower
    // walk even when the table is partly filled.
    named.optionsIndexed = false;
    named.optionTexts.clear();
    named.lastDefault.reset();
    if (named.entries.size() != 1 || named.entries[0].singleValue)
        return;
    for (const Entry::Child& child : named.entries[0].children) {
        if (child.name && !named.optionTexts.insert(*child.name, child.text))
            return; // an option named twice: the lookup walks the options
        if (child.isDefault)
            named.lastDefault = child.text;
    }
    named.optionsIndexed = true;
}

std::vector<PJLWriter::Entry>& PJLWriter::entriesNamed(std::string name) {
    if (Lookup* found = entries_.find(name))
        return found->named->entries;
    // A deque leaves its elements in place when it grows at the end. The table key and the Lookup
    // pointer both refer into this element, so a container that moves its elements would break
    // them.
    named_.push_back({std::move(name), {}});
    entries_.insert(named_.back().name, Lookup{&named_.back()});
    return named_.back().entries;
}

PJLWriter::Entry PJLWriter::compiled(const Dom::INode& entry) {
    Entry out;
    for (size_t k = 0; k < entry.getNumChildren(); ++k) {
        SmartPtr<Dom::INode> child = entry.getChild(k);
        Entry::Child c;
        if (child->containsAttr(kNameAttr))
            c.name = child->getAttr(kNameAttr).toString();
        c.isDefault = child->getName() == kDefault;
        c.text = getPJLData(*child, PJLValue());
        out.children.push_back(std::move(c));
    }
    // An entry with no children is not single-valued either, which keeps the reads of children[0]
    // within bounds; such an entry gives no pieces.
    out.singleValue = out.children.size() == 1 && out.children[0].isDefault;
    return out;
}

template <class Piece>
void PJLWriter::forEachPiece(std::string_view name, std::string_view option, Piece&& piece) const {
    ++lookups_;
    const Lookup* found = entries_.find(name);
    if (!found)
        return;
    if (found->isSingle)
        return piece(found->single);
    forEachEntryPiece(*found->named, option, piece);
}

template <class Piece>
void PJLWriter::forEachEntryPiece(const NamedEntries& named, std::string_view option, Piece&& piece) {
    // The flag must be tested before the table is read. An empty option falls through to the walk,
    // which gives nothing for an entry with options.
    if (named.optionsIndexed && !option.empty()) {
        if (const std::string_view* text = named.optionTexts.find(option))
            piece(*text);
        // The default is added after a match, not used in its place. With options A and B and a
        // Default, asking for B gives B's text and then the default's, and asking for C gives the
        // default's alone.
        if (named.lastDefault)
            piece(*named.lastDefault);
        return;
    }
    for (const Entry& entry : named.entries) {
        if (entry.singleValue) {
            piece(std::string_view(entry.children[0].text));
        } else if (!option.empty()) {
            // Held back until all children are seen, so the default comes after every matching
            // option even when it stands before them in the template.
            const Entry::Child* lastDefault = nullptr;
            for (const Entry::Child& child : entry.children) {
                if (child.name && *child.name == option)
                    piece(std::string_view(child.text));
                if (child.isDefault)
                    lastDefault = &child;
            }
            if (lastDefault)
                piece(std::string_view(lastDefault->text));
        }
    }
}

std::string PJLWriter::findInXML(std::string_view name, std::string_view option,
                                 const PJLValue& value) const {
    // The result carries no prefix at its start, since writeLine adds that one. Pieces "X=" and
    // "Y=" with the value 1 give "X=1", a line feed and "@PJL Y=1".
    std::string result;
    // Each piece is the child's text and the value; pieces after a non-empty result start a
    // new line.
    forEachPiece(name, option, [&](std::string_view text) {
        if (!result.empty()) {
            result += '\n';
            result += kLinePrefix;
        }
        result += text;
        result += value.text();
    });
    return result;
}

void PJLWriter::writeEntry(const SmartPtr<OutputStream>& stream, std::string_view name) const {
    writePieces(stream, name, {}, {});
}

void PJLWriter::writeOption(const SmartPtr<OutputStream>& stream, std::string_view name,
                            std::string_view option) const {
    writePieces(stream, name, option, {});
}

void PJLWriter::writeValue(const SmartPtr<OutputStream>& stream, std::string_view name,
                           std::string_view option, std::string_view value) const {
    char safe[kShortValue];
    // Cleaning never lengthens a value, so 256 bytes still fit the buffer and 257 take the other
    // way. The temporary PJLValue there lives until writePieces has returned, which keeps its text
    // valid for the call.
    if (value.size() > sizeof safe)
        return writePieces(stream, name, option, PJLValue(value).text());
    writePieces(stream, name, option, std::string_view(safe, PJLValue::cleanInto(value, safe)));
}

// The bytes of writeLine(findInXML(...)): the pieces joined as there, between the line prefix
// and a line feed, nothing while they add up to nothing.
void PJLWriter::writePieces(const SmartPtr<OutputStream>& stream, std::string_view name,
                            std::string_view option, std::string_view value) const {
    // Counted here as well as in forEachPiece, because this path does its own table lookup and
    // does not pass through that one.
    ++lookups_;
    if (!stream)
        return;
    const Lookup* found = entries_.find(name);
    if (!found)
        return;
    if (!found->isSingle)
        return writeManyPieces(*stream, *found->named, option, value);
    // Both must be empty: an entry without text still writes a line when there is a value.
    if (found->single.empty() && value.empty())
        return;
    writeJoinedLine(*stream, found->single, value);
}

void PJLWriter::writeManyPieces(OutputStream& stream, const NamedEntries& named, std::string_view option,
                                std::string_view value) {
    PJLLineBuffer line(stream);
    // Stands for the non-empty result of findInXML: empty pieces before the first bytes are
    // skipped, while an empty one after them still gives a line of its own.
    bool started = false;
    forEachEntryPiece(named, option, [&](std::string_view text) {
        if (started)
            line << "\n" << kLinePrefix;
        else if (text.empty() && value.empty())
            return;
        else
            line << kLinePrefix;
        started = true;
        line << text << value;
    });
    if (!started)
        return;
    line << "\n";
    line.writeOut();
    stream.flush();
}

std::string PJLWriter::getPJLData(const Dom::INode& element, const PJLValue& value) {
    std::string text;
    // Only the first child counts, and only when it is a text node; otherwise the element's text
    // is empty.
    if (element.getNumChildren() > 0)
        if (auto* node = dynamic_cast<const Dom::TextNode*>(element.getChild(0).get()))
            text = applyEscapes(node->getData(), true);
    // The value joins after the escapes are applied, so a backslash-n inside it stays two
    // characters and cannot become a line feed.
    return text + value.text();
}

PJLWriter::FlushesHeld::FlushesHeld(PJLWriter& writer, SmartPtr<OutputStream> target) {
    // Made for the first block and reused by later ones. Blocks that overlap would hold this same
    // object, so one should end before the next begins.
    if (!writer.heldFlushes_)
        writer.heldFlushes_ = SmartPtr<HeldFlushStream>(new HeldFlushStream);
    held_ = writer.heldFlushes_;
    held_->holdFor(std::move(target));
}

PJLWriter::FlushesHeld::~FlushesHeld() {
    if (released_)
        return;
    // A destructor that lets an exception out ends the program, so a failing release is swallowed
    // here; callers who need to see the failure call release() themselves.
    try {
        held_->release();
    } catch (...) {
        // the block is already leaving by an exception; its bytes are in the target
    }
}

SmartPtr<OutputStream> PJLWriter::FlushesHeld::stream() const {
    return SmartPtr<OutputStream>(held_.get());
}

void PJLWriter::FlushesHeld::release() {
    // Set before the call, so that a release that throws is not tried again by the destructor.
    released_ = true;
    held_->release();
}

void PJLWriter::writeLine(const SmartPtr<OutputStream>& stream, std::string_view text) {
    if (text.empty() || !stream)
        return;
    writeJoinedLine(*stream, text, {});
}

bool PJLWriter::writeHeader(SmartPtr<OutputStream> stream) {
    return writeSession(stream, "BeginSession");
}

bool PJLWriter::writeFooter(SmartPtr<OutputStream> stream) {
    return writeSession(stream, "EndSession");
}

const std::string* PJLWriter::sessionText(const std::string& element) const {
    // Any name other than "BeginSession" selects the epilogue.
    const std::optional<std::string>& text = element == "BeginSession" ? beginSession_ : endSession_;
    return text ? &*text : nullptr;
}

bool PJLWriter::writeSession(SmartPtr<OutputStream>& stream, const std::string& element) const {
    if (!stream)
        return false;
    const std::string* session = sessionText(element);
    if (!session)
        return false;
    // Written as it stands, with no prefix, no line feed and no flush, so the template's text must
    // bring its own line ends.
    stream->write(*session);
    return true;
}

std::string PJLWriter::convertStringByCodePage(const std::wstring& text, unsigned int codePage) {
    // The Windows conversion takes its length as an int, so a longer text is refused rather than
    // cut.
    if (text.empty() || text.size() > INT_MAX)
        return std::string();
    // A page the system knows, so nothing needs asking of it.
    if (pageKeepsAscii(codePage) && isAscii(text))
        return std::string(text.begin(), std::find(text.begin(), text.end(), L'\0'));
    // Besides checking the page, this gives the real page number in info.CodePage when the caller
    // passed CP_ACP, which is why the UTF-8 test below reads that field and not the parameter.
    CPINFOEXW info;
    if (!GetCPInfoExW(codePage, 0, &info))
        return std::string();
    // UTF-8 has bytes for every character and takes no default character.
    const char* defaultChar =
        info.CodePage == CP_UTF8 ? nullptr : reinterpret_cast<const char*>(info.DefaultChar);
    const int length = static_cast<int>(text.size());
    // No character takes more than the page's longest character (a UTF-16 unit at most three
    // UTF-8 bytes), so one conversion into a buffer that size is enough; should it not be, the
    // size is asked for first.
    const size_t most = text.size() * std::max<size_t>(info.MaxCharSize, 3);
    // A bound above INT_MAX leaves the buffer empty, which skips the first attempt and goes on to
    // asking for the size.
    std::string bytes(most <= INT_MAX ? most : 0, '\0');
    int size = bytes.empty() ? 0
                             : WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(),
                                                   static_cast<int>(bytes.size()), defaultChar, nullptr);
    // Zero means no attempt or a failed one. A page that refuses a default character, such as
    // UTF-7, fails here again and gives an empty string.
    if (size <= 0) {
        size = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, defaultChar, nullptr);
        if (size <= 0)
            return std::string();
        bytes.assign(static_cast<size_t>(size), '\0');
        size =
            WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, defaultChar, nullptr);
    }
    if (size <= 0)
        return std::string();
    bytes.resize(static_cast<size_t>(size));
    // Without a NUL, find gives npos and substr returns the whole text.
    return bytes.substr(0, bytes.find('\0'));
}

std::string PJLWriter::textInCodePage(std::string_view text, unsigned int codePage) {
    // ASCII bytes are the same in UTF-8 and in such a page, so both the widening and the
    // conversion can be left out.
    if (isAscii(text) && pageKeepsAscii(codePage))
        return std::string(text.substr(0, text.find('\0')));
    return convertStringByCodePage(widen(std::string(text)), codePage);
}

std::string PJLWriter::settingInCodePage(const PropertyValue& value, unsigned int codePage) {
    // A string setting is read in place up to its terminating NUL; other types are turned into
    // text first.
    if (value.propertyType() == PropertyValue::String)
        return textInCodePage(static_cast<const char*>(value.toPtr()), codePage);
    return textInCodePage(static_cast<std::string>(value), codePage);
}

void PJLWriter::writeAdditionalFeatures(const SmartPtr<OutputStream>& stream,
                                        const SmartPtr<Dom::ScopeNode>& job) {
    if (!stream || !job || !job->hasProperty(kMetadata, true))
        return;
    // ESC is left out on purpose of the call's false: a backslash-x1B stays four printable
    // characters and does not put a control byte into the job.
    const std::string text = applyEscapes(static_cast<std::string>(job->getProperty(kMetadata)), false);
    if (text.empty())
        return;
    std::string kept;
    size_t dropped = 0;
    // With "@PJL SET A=1", an empty line and "@PJL ENTER LANGUAGE=PCL", the first is kept, the
    // second is skipped uncounted and `dropped` ends at 1.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string_view line =
            std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
        if (isKeptMetadataLine(line))
            kept.append(line).append(1, '\n');
        else if (!line.empty())
            ++dropped;
        // At the last line start moves to the text's end, since adding 1 to npos would wrap to 0
        // and begin again.
        start = end == std::string::npos ? text.size() : end + 1;
    }
    // Comes before the return for an empty result, so the warning is logged even when no line is
    // kept; it gives the number and not the text.
    if (dropped)
        logLine(Logger::kWarning, "PJL metadata: " + std::to_string(dropped) +
                                      " line(s) that are not PJL commands the driver passes on were dropped");
    if (kept.empty())
        return;
    stream->write(kept);
    stream->flush();
}

} // namespace Qvist
