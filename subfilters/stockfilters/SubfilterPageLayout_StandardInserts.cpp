// The standard layout's insert sheets: the user's "InsertPaperString" read into the insert list at
// the job's first page, and the entry of a page number applied as that page is paired.
//
// The text is options separated by "$", each a run of key and value items separated by "=" or
// ";" (N page number or "first,second", Y print style, S paper source, T paper type, Z paper
// size), for example "N=3;Y=Blank;S=Drawer2$N=5,6;S=Drawer3".
#include "SubfilterPageLayout_Standard.h"

#include "CachePage.h"
#include "NumberText.h"
#include "SheetPrintMode.h"

#include "core/TextConv.h"
#include "pdlsupport/JobSettingQueries.h"
#include "services/logger/Logger.h"

#include <limits>

using namespace Qvist;

namespace {

constexpr size_t kInsertsGrowth = 10;

} // namespace

void SubfilterPageLayout_Standard::parseInsertOptions(const std::string& text) {
    int position = 0;
    for (const std::string& option : tokenize(text, "$")) {
        getController()->log().printf(Services::Logger::kInfo, " Options = %s\n", option.c_str());
        parseInsertOption(option, ++position);
    }
}

void SubfilterPageLayout_Standard::parseInsertOption(const std::string& option, int position) {
    std::string source = "None", type = "None", size = "None", pages;
    int32_t style = 1;
    bool hasPages = false;
    const std::vector<std::string> items = tokenize(option, "=;");
    // Items go in pairs; a key without a value at the end is left out.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        const std::string &key = items[i], &value = items[i + 1];
        if (key == "N") {
            pages = value;
            hasPages = true;
        } else if (key == "Y") {
            style = lookupSheetPrintMode(value.c_str());
        } else if (key == "S") {
            source = value;
        } else if (key == "T") {
            type = value;
        } else if (key == "Z") {
            size = value;
        }
    }
    if (source != "Auto" && source != "Manual" && source != "Bypass")
        getDrawerPaperSizeAndMediaType(source, SmartPtr<Dom::ScopeNode>(getJob().get()), size, type);

    // "first,second", or one page, which a two-sided style pairs with the next. An option without
    // a readable page number (no "N", no digits, beyond the int range) is left out.
    int first = 0, second = -1;
    bool readable = hasPages;
    if (const size_t comma = pages.find(','); readable && comma != std::string::npos) {
        readable = stringToInt(pages.substr(0, comma), first) && stringToInt(pages.substr(comma + 1), second);
    } else if (readable) {
        readable = stringToInt(pages, first) && (style != 4 || first < std::numeric_limits<int32_t>::max());
        if (readable && style == 4)
            second = first + 1;
    }
    if (!readable) {
        getController()->log().printf(Services::Logger::kWarning,
                                      "InsertPaperString option %d skipped: its \"N\" is no page number\n",
                                      position);
        return;
    }
    if (second != -1) {
        // A request for two pages always prints them on both sides of one insert sheet.
        addInsertEntry(first, true, source, 4, size, type);
        addInsertEntry(second, false, source, 4, size, type);
    } else {
        addInsertEntry(first, true, source, style, size, type);
    }
}

void SubfilterPageLayout_Standard::addInsertEntry(int32_t page, bool newSheet, const std::string& source,
                                                  int32_t style, const std::string& size,
                                                  const std::string& type) {
    if (!duplex && (style == 3 || style == 4))
        style = 2;
    if (inserts.size() == inserts.capacity())
        inserts.reserve(inserts.capacity() + kInsertsGrowth);
    InsertEntry entry;
    entry.page = page;
    entry.newSheet = newSheet;
    entry.paperSource = source;
    entry.paperSize = size;
    entry.paperType = type;
    entry.printStyle = style;
    inserts.push_back(entry);
    hasInserts = true;
}

void SubfilterPageLayout_Standard::applyInsertAtPage(const PageRecord& record) {
    InsertEntry* entry = nullptr;
    for (InsertEntry& candidate : inserts)
        if (candidate.page == pageCount) {
            entry = &candidate;
            break;
        }
    if (!entry)
        return;
    blankPageCheck = false;

    // The page placed on a back side moves to the front of a new sheet; the front page before it
    // leaves alone.
    auto startNewSheet = [this] {
        const PageRecord taken = pendingBack;
        pendingBack.clear();
        flushPending(interleave);
        return taken;
    };
    if (entry->printStyle == 1) {
        // A blank insert sheet before the page.
        if (entry->paperSize == "None" || entry->paperSize == "Automatic" || entry->paperSource == "Manual" ||
            entry->paperSource == "Auto")
            entry->paperSize = nextOnFront ? pendingFront.paperSize : pendingBack.paperSize;
        if (!nextOnFront) {
            const PageRecord taken = startNewSheet();
            emitSheet(entry->paperSource, entry->paperSize, entry->paperType, entry->orientation, false);
            pendingFront = taken;
            pendingBack.clear();
            nextOnFront = true;
        } else {
            emitSheet(entry->paperSource, entry->paperSize, entry->paperType, entry->orientation, false);
        }
        forceNextFront = true;
        return;
    }
    // The page itself printed on the insert paper, as its style says; it keeps its paper size.
    if (entry->newSheet && !nextOnFront) {
        pendingFront = startNewSheet();
        pendingBack.clear();
        nextOnFront = true;
    }
    pendingSource = entry->paperSource;
    pendingStyle = entry->printStyle;
    if (entry->paperSize != "Automatic")
        pendingSize = text(Stock::inflatedPage(record.page)->getProperty("PaperSize"));
    pendingType = entry->paperType;
    pendingOrientation = entry->orientation;
    forceNextFront = true;
}
