/*
 * Carries one DEVMODE through the driver's interface and prints its state after each stage. The
 * same WholeDevmode object is filled with defaults, altered by the sheet and by the listed
 * changes, turned into a ticket, and overwritten from an edited ticket. The ok flag gates the
 * stages: a failure in the defaults, the sheet or a change skips the ticket part, while inside the
 * ticket part the later calls still run. Settings in the private block are read and written
 * through the printer's shared UIHost, so the driver folder must be filled before the first host
 * is acquired.
 */
#include "DevmodeRoundTrip.h"
#include "DemoOutput.h"
#include "DocumentSheet.h"

#include "core/BackingStore.h"
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "devmode/Devmode.h"
#include "devmode/KestDevMode.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ticket/SchemaParser.h"
#include "ticket/TicketNode.h"

#include <DriverUiEntry.h>
#include <qvplatform/Bstr.h>
#include <qvplatform/Paths.h>
#include <qvplatform/PrintCore.h>
#include <qvplatform/Text.h>
#include <qvplatform/XmlDom.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

using namespace Qvist;

namespace {

// The driver folder of the printer gets the configuration file, the two packages under the
// driver's own package prefix and the driver's texts as its "base" package.
void installDriverFolder(Printer& printer, const std::string& samples) {
    const std::string folder = QvPlatform::Paths::toHost(std::wstring(File(printer.getDriverPath()).path()));
    std::filesystem::create_directories(folder);
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // anything reads the folder.
    std::ofstream(folder + "/Qd6u.xml") << "<Configuration/>\n";
    for (const char* package : {"paper", "finishing"})
        std::filesystem::copy_file(samples + "/" + package + ".zip", folder + "/Qd6u" + package + ".zip",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(samples + "/strings.zip", folder + "/Qd6ubase.zip",
                               std::filesystem::copy_options::overwrite_existing);
}

const char* resultName(HRESULT result) {
    // Only three results have names. Any other code, successful or not, prints as "an error",
    // while called() judges success by SUCCEEDED alone.
    return result == S_OK ? "S_OK" : result == E_FAIL ? "E_FAIL" : result == S_FALSE ? "S_FALSE" : "an error";
}

// One line per call the print system makes, with its result; false when it failed.
bool called(const std::string& call, HRESULT result) {
    std::printf("  the print system calls %s: %s\n", call.c_str(), resultName(result));
    // S_FALSE passes as success here, since SUCCEEDED tests only the sign of the result.
    return SUCCEEDED(result);
}

// The settings the DEVMODE's private block carries, as the printer's shared host reads them.
PropertyManager settingsOf(const std::wstring& printer, QvPrintSys::WholeDevmode& devmode) {
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(printer), L"");
    // Starts empty, so what comes back is what the block supplied and not what the host's model
    // happens to hold.
    PropertyManager settings;
    holder->get()->devmode()->readFrom(nullptr, reinterpret_cast<KestDevMode*>(devmode.privateBlock()),
                                       nullptr, settings, devmode.privateSize());
    return settings;
}

// The user's default DEVMODE as the spooler gives it back, its public fields and the settings of
// its private block.
void printStored(Printer& printer, const char* title) {
    std::vector<char> buffer;
    // A null result means that no user default is stored; that is reported and is not an error of
    // the run.
    DEVMODEW* devmode = printer.getDevmode(buffer, DevmodeUser);
    if (!devmode) {
        std::printf("\n%s: the spooler holds none\n", title);
        return;
    }
    SmartPtr<QvistObj> holder = UIHost::acquire(printer, L"");
    PropertyManager settings;
    // The private block is found by its offset from the start of the buffer, so the buffer has to
    // stay alive and unchanged until readFrom is done.
    auto* block = reinterpret_cast<KestDevMode*>(buffer.data() + kestBlockOffset(devmode, false));
    holder->get()->devmode()->readFrom(nullptr, block, nullptr, settings);
    std::printf("\n%s (%zu bytes):\n", title, buffer.size());
    std::printf("  public:  dmPaperSize %d, dmCopies %d, dmDuplex %d, dmColor %d, dmCollate %d\n",
                devmode->dmPaperSize, devmode->dmCopies, devmode->dmDuplex, devmode->dmColor,
                devmode->dmCollate);
    std::string line;
    // Settings the block does not carry are left out, and the comma goes only between entries.
    // With PaperSize and Copies alone the line has the form "PaperSize x, Copies y".
    for (const char* name :
         {"PaperSize", "MediaType", "Duplex", "ColourMode", "Copies", "Staple", "NUp", "Collate"})
        if (settings.exists(name))
            line += (line.empty() ? "" : ", ") + std::string(name) + " " + settingText(settings[name]);
    std::printf("  private: %s\n", line.c_str());
}

// The user's default DEVMODE stored on the spooler (level 9).
void store(Printer& printer, QvPrintSys::WholeDevmode& devmode) {
    // Level 9 is the per-user default, the same one printStored asks for with DevmodeUser. The
    // structure holds only a pointer, so the DEVMODE must outlive the call.
    PRINTER_INFO_9W info{devmode.publicPart()};
    SpoolSSWrapper::getInstance()->SetPrinterW(printer, 9, reinterpret_cast<LPBYTE>(&info), 0);
}

// "Feature=Value" split in two; nothing for a text that is no change.
std::optional<std::pair<std::string, std::string>> splitChange(const std::string& change) {
    // The first equals sign splits, so "A=B=C" gives "A" and "B=C". "A=" is accepted with an empty
    // value, whereas "=B" and a text without the sign are refused.
    const size_t eq = change.find('=');
    if (eq == std::string::npos || eq == 0) {
        std::fprintf(stderr, "qvdemo: a change is written Feature=Value, not \"%s\"\n", change.c_str());
        return std::nullopt;
    }
    return std::make_pair(change.substr(0, eq), change.substr(eq + 1));
}

// The change made through the printer's shared host and written into the DEVMODE.
void applyChange(const std::wstring& printer, QvPrintSys::WholeDevmode& devmode, const std::string& feature,
                 const std::string& value) {
    SmartPtr<QvistObj> holder = UIHost::acquire(Printer(printer), L"");
    UIHost& host = *holder->get();
    PropertyManager settings = settingsOf(printer, devmode);
    // The whole model is replaced by what the DEVMODE holds, so the change starts from this
    // DEVMODE and not from values an earlier user of the shared host left behind.
    host.model()->toPropManager() = settings;
    // The change goes through the host as a transition and the full model is read afterwards, so
    // any other setting the transition moves reaches the DEVMODE as well.
    host.doTransition(SmartPtr<State::Transition>(new State::Transition(feature, value)), false, true);
    PropertyManager changed = host.model()->toPropManager();
    // Both parts are handed over together, which lets the public fields and the private block be
    // written from the same settings.
    host.devmode()->writeTo(changed, nullptr, devmode.publicPart(),
                            reinterpret_cast<KestDevMode*>(devmode.privateBlock()), devmode.privateSize());
    // Read back from the private block and not from the settings just written, so the line shows
    // what the DEVMODE really carries.
    std::printf("\nChange %s in the DEVMODE: %s is now %s\n", (feature + "=" + value).c_str(),
                feature.c_str(), settingText(settingsOf(printer, devmode)[feature]).c_str());
}

std::string xmlOf(IXMLDOMDocument2* document) {
    QvPlatform::Bstr xml;
    document->get_xml(xml.out());
    return QvPlatform::toUtf8(xml.text());
}

// The document's top-level elements, one row each: the name and its first option or its value.
void printTable(const std::string& xml) {
    SchemaParser parser(SchemaParser::PrefixEnd::FirstColon);
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    store->write(xml.data(), xml.size());
    // Writing leaves the position at the end; without the rewind the parser would have nothing to
    // read.
    store->seekStart(0);
    parser.parse(store, static_cast<int>(xml.size()));
    if (!parser.root)
        return;
    for (size_t i = 0; i < parser.root->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = parser.root->getChild(i);
        std::string answer;
        // Stops at the first child that gives a non-empty text. A feature with several options
        // therefore shows only its first one, and an element with neither kind of child shows a
        // blank.
        for (size_t j = 0; j < child->getNumChildren() && answer.empty(); ++j) {
            SmartPtr<Dom::INode> inner = child->getChild(j);
            if (inner->getName() == "Option")
                answer = Ticket::attributeText(*inner, "name");
            else if (inner->getName() == "Value")
                answer = Ticket::attributeText(*inner, "value");
        }
        std::printf("    %-38s %s\n", Ticket::attributeText(*child, "name").c_str(), answer.c_str());
    }
}

// The ticket with its staple option changed: two staples at the left, or one at the top left when
// it had those already.
std::string withOtherStaple(const std::string& xml, std::string& chosen) {
    // Works on the text instead of the tree, so everything outside the one attribute value stays
    // byte for byte as it was. Without the feature or an option after it, the ticket is returned
    // unchanged and chosen stays empty.
    const size_t feature = xml.find("name=\"psk:JobStapleAllDocuments\"");
    const size_t option =
        feature == std::string::npos ? std::string::npos : xml.find(":Option name=\"", feature);
    if (option == std::string::npos)
        return xml;
    // Start lies just after the opening quote and end on the closing one, so only the name between
    // them is replaced. For name="psk:StapleTopLeft" the compare differs from zero and the name
    // becomes psk:StapleDualLeft.
    const size_t start = option + std::string(":Option name=\"").size();
    const size_t end = xml.find('"', start);
    chosen = xml.compare(start, end - start, "psk:StapleDualLeft") == 0 ? "psk:StapleTopLeft"
                                                                        : "psk:StapleDualLeft";
    return xml.substr(0, start) + chosen + xml.substr(end);
}

// Writes the document and checks it against the print schema with xmllint; prints the verdict.
void writeAndCheck(const std::string& xml, const std::string& path, const std::string& schema,
                   const std::string& what) {
    // The unnamed stream is flushed and closed here, before xmllint opens the same path.
    std::ofstream(path, std::ios::binary) << xml;
    DemoOutput::wrote(path, what);
    // The error stream is merged into the output because popen reads only the latter, and xmllint
    // reports its findings as errors.
    const std::string command = "xmllint --noout --schema '" + schema + "' '" + path + "' 2>&1";
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        // Any status other than 0 prints as not valid, including the shell's own status when
        // xmllint is not installed; the captured text then tells which it was. The verdict is
        // printed only and does not enter the run's result.
        const int status = ::pclose(pipe);
        const bool valid = status == 0;
        std::printf("  %s written to %s; xmllint --noout --schema printschema.xsd: %s\n", what.c_str(),
                    path.c_str(), valid ? "valid" : "not valid");
        if (!valid)
            std::printf("%s", out.c_str());
    }
}

} // namespace

bool runDevmodeRoundTrip(const std::wstring& printerName, const std::string& samples,
                         const std::string& sheetChoice, const std::vector<std::string>& changes,
                         const std::string& root) {
    Printer printer(printerName);
    installDriverFolder(printer, samples);
    std::printf(
        "\nThe print system opens the printer's properties and gets a ticket (packages Qd6upaper.zip, "
        "Qd6ufinishing.zip and the driver's texts Qd6ubase.zip in the driver folder).\n");
    QvPlatform::PrintCore* core = new QvPlatform::PrintCore(false);
    bool ok = true;
    {
        // Lives in a block of its own, so the entry and the ticket references are gone before the
        // final Release() of the core they were used with.
        std::unique_ptr<QvPrintSys::DriverUiEntry> entry = loadDriverUiEntry(printer.getHandle(), core);
        if (!entry) {
            core->Release();
            return false;
        }
        std::printf("  the print system loads oemshell.dll: DllGetClassObject, the driver UI object and the "
                    "print-ticket provider (signature %08X, version %u)\n",
                    static_cast<unsigned>(entry->signature()), static_cast<unsigned>(entry->version()));
        std::printf("  the print system calls DevMode OEMDM_SIZE: %u private bytes\n",
                    static_cast<unsigned>(entry->privateSize()));
        QvPrintSys::WholeDevmode devmode = entry->newDevmode(printerName);
        // The public fields get their core values first, then the driver is asked for its defaults
        // on top of them.
        devmode.setCoreDefaults();
        ok = called("DevMode OEMDM_DEFAULT", entry->defaultDevmode(devmode));
        store(printer, devmode);
        printStored(printer,
                    "The printer's default DEVMODE, stored at level 9 and read back from the spooler");

        if (ok && !sheetChoice.empty()) {
            const auto choice = splitChange(sheetChoice);
            // The sheet works on the same DEVMODE, so the changes below build on what the user
            // chose there. A malformed choice opens no sheet.
            ok = choice && runDocumentProperties(*entry, devmode, choice->first, choice->second);
            if (ok) {
                store(printer, devmode);
                printStored(printer, "The DEVMODE after the sheet, stored and read back from the spooler");
            }
        }
        for (const std::string& change : changes) {
            // After an earlier failure the first change is not even split: the missing parts end
            // the loop and ok stays false.
            const auto parts = ok ? splitChange(change) : std::nullopt;
            if (!parts) {
                ok = false;
                break;
            }
            applyChange(printerName, devmode, parts->first, parts->second);
        }
        if (ok) {
            const std::string schema = samples + "/printschema.xsd";
            std::printf("\nThe DEVMODE to a print ticket and back:\n");
            QvPlatform::ComRef<IXMLDOMDocument2> ticket;
            // A plain assignment is enough, as ok is known to be true on entry to this block.
            ok = called("ConvertDevModeToPrintTicket", entry->devmodeToTicket(devmode, ticket));
            const std::string ticketXml = ticket ? xmlOf(ticket.get()) : std::string();
            std::printf("  the ticket's features and parameters:\n");
            printTable(ticketXml);
            writeAndCheck(ticketXml, root + "/ticket.xml", schema, "the print ticket");

            std::string staple;
            const std::string changedXml = withOtherStaple(ticketXml, staple);
            std::printf("  the print system changes the ticket's staple option to %s\n", staple.c_str());
            QvPlatform::ComRef<IXMLDOMDocument2> changed(QvPlatform::XmlDom::loadDocument(changedXml));
            // The call comes before "&& ok" so that it is made even if the ticket conversion
            // failed. The DEVMODE is the one the ticket was made from, now written over by the
            // changed ticket.
            ok = called("ConvertPrintTicketToDevMode", entry->ticketToDevmode(changed.get(), devmode)) && ok;
            store(printer, devmode);
            printStored(printer,
                        "The DEVMODE after the changed ticket, stored and read back from the spooler");

            QvPlatform::ComRef<IXMLDOMDocument2> capabilities;
            std::printf("\n");
            ok = called("CompletePrintCapabilities",
                        entry->completeCapabilities(changed.get(), capabilities)) &&
                 ok;
            // A missing document becomes an empty text, which is still written and put to the
            // check.
            writeAndCheck(capabilities ? xmlOf(capabilities.get()) : std::string(),
                          root + "/capabilities.xml", schema, "the print capabilities");
        }
    }
    core->Release();
    // Each acquire above used the same shared host, which would otherwise live on after the run.
    UIHost::relinquishAll();
    return ok;
}
