// A one-page job through a controller with one redirect subfilter and the test writer library
// (pdlrecwriter.dll) as the job's writer for the current printer "Office", on the spooler
// stand-in's printers; what the current writer wrote and what each printer got.
#pragma once
#include "driversdk/drvservices/tests/support/RecordingStream.h"
#include "testing/CaptureLogger.h"
#include "testing/LayoutSample.h"
#include "testing/PlatformRoot.h"
#include "testing/SpoolerFixture.h"

#include "core/TextConv.h"
#include "core/UserToken.h"
#include "dom/FixedPage.h"
#include "dom/JobNode.h"
#include "dom/NodeFactory.h"
#include "pipeline/Controller.h"
#include "properties/PropertyValue.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/Token.h"

#include <gtest/gtest.h>

#include <string>

namespace StockTesting {

inline HANDLE const kAlice = reinterpret_cast<HANDLE>(0xA11CE);

class RedirectJob : public QvTesting::SpoolerFixture {
protected:
    void SetUp() override {
        SpoolerFixture::SetUp();
        addPrinter(L"Printer A", L"LPT2:");
        addPrinter(L"P", L"LPT3:");
        addPrinter(L"E", L"LPT4:");
        addPrinter(L"Net", L"IP_10.0.0.9", 0x10, L"\\\\srv");
        QvPlatform::Token::reset();
    }

    // The job's settings: the writer library and the current printer, then `more`.
    static QvTesting::LayoutSettings settings(const QvTesting::LayoutSettings& more) {
        QvTesting::LayoutSettings all = {
            {"orvelle.pdlwriter.path", Qvist::narrow(QvPlatform::Paths::toWindows(QvTesting::binDir()))},
            {"orvelle.pdlwriter.dll", "pdlrecwriter.dll"},
            {"orvelle.printer.name", "Office"},
            {"JobName", "Quarterly report"},
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }

    // Runs the job with the subfilter; what the current printer's writer wrote.
    template <class Filter> std::string run(const QvTesting::LayoutSettings& more, bool asAlice = false) {
        auto stream = Qvist::SmartPtr<DrvTesting::RecordingStream>(new DrvTesting::RecordingStream);
        {
            Qvist::SmartPtr<Qvist::Controller> controller(new Qvist::Controller(false));
            log = new QvTesting::CaptureLogger("warning");
            controller->setLogger(log);
            Qvist::SmartPtr<Qvist::Dom::INode> node =
                Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Job");
            auto* job = dynamic_cast<Qvist::Dom::JobNode*>(node.get());
            for (const auto& [name, value] : settings(more))
                job->setProperty(name, Qvist::PropertyValue(value), false);
            if (asAlice)
                job->setProperty(
                    "XPS.UserToken",
                    Qvist::PropertyValue(Qvist::SmartPtr<Qvist::RefCount>(new Qvist::UserToken(kAlice))),
                    false);
            controller->startNode(node);
            controller->appendFilter(Qvist::SmartPtr<Qvist::SubfilterCore>(new Filter(controller)));
            controller->registerWriterFilter(
                QvPlatform::Paths::toWindows(QvTesting::binDir() + "/pdlrecwriter.dll"),
                Qvist::SmartPtr<Qvist::OutputStream>(stream.get()));
            controller->startNode(Qvist::Dom::NodeFactory::getInstance()->createNodeInstance("Document"));
            QvTesting::pushLayoutSamplePage(*controller, 1);
            controller->endNode();
            controller->endNode();
            controller->clearPipeline();
        }
        return stream->bytes;
    }

    // The spooler documents of a printer, each as "<name> <datatype>: <bytes>".
    static std::vector<std::string> printed(const std::wstring& printer) {
        std::vector<std::string> out;
        for (const QvPlatform::Spooler::Job& job : QvPlatform::Spooler::jobs(printer)) {
            const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(job.id);
            out.push_back(Qvist::narrow(job.document) + " " + Qvist::narrow(job.datatype) + ": " +
                          std::string(data.begin(), data.end()));
        }
        return out;
    }

    // The warnings of the last run.
    std::string warnings() const { return log ? log->text() : ""; }
    Qvist::SmartPtr<QvTesting::CaptureLogger> log;

    // The copies line a writer wrote, "" when none.
    static std::string copiesIn(const std::string& bytes) {
        const size_t at = bytes.find("NumberOfCopies ");
        return at == std::string::npos ? "" : bytes.substr(at + 15, bytes.find('\n', at) - at - 15);
    }
};

} // namespace StockTesting
