// A PDL writer's calls for one job, through a unicast spooler stream of the printer "Office" (of
// QvTesting::SpoolerFixture): at the first page the prologue and the header body, one byte "P"
// of page data per page, at the job's end the footer. The controller writes its pages on the
// caller's thread, or on its page writer thread when `threaded`. Gives the spooler's bytes of
// the job.
#pragma once
#include "core/Printer.h"
#include "core/SpoolSSWrapper.h"
#include "pdlsupport/UnicastSpoolerOStream.h"
#include "qvplatform/Spooler.h"
#include "tests/support/HookWriter.h"
#include "tests/support/OpenPJLWriter.h"
#include "tests/support/PJLLines.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace DrvTesting {

inline std::string spoolPJLJob(const PJLJobSetup& setup, bool threaded = false,
                               const std::vector<std::string>& templates = {
                                   testTemplate("pjl_entries.xml")}) {
    using namespace Qvist;
    Printer printer(L"Office");
    std::wstring name = L"job", type = L"RAW";
    DOC_INFO_1W info{name.data(), nullptr, type.data()};
    const DWORD jobId =
        SpoolSSWrapper::getInstance()->StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&info));
    EXPECT_NE(jobId, 0u);
    {
        SmartPtr<UnicastSpoolerOStream> stream(new UnicastSpoolerOStream(printer, false, 64));
        SmartPtr<OpenPJLWriter> pjl(new OpenPJLWriter);
        loadTemplates(*pjl, templates);
        pjl->setDrvType(setup.drvType);

        SmartPtr<Controller> controller(new Controller(threaded));
        SmartPtr<Dom::JobNode> job = makeNode<Dom::JobNode>("Job");
        setAll(*job, setup.job);
        SmartPtr<HookWriter> writer(new HookWriter(controller));
        bool headerWritten = false;
        const std::thread::id caller = std::this_thread::get_id();
        writer->onStartPage = [&](HookWriter& w) {
            EXPECT_EQ(std::this_thread::get_id() != caller, threaded)
                << "the thread the pages are written on";
            if (!headerWritten) {
                EXPECT_TRUE(pjl->writeHeader(stream));
                EXPECT_TRUE(pjl->writePJLData(stream, w.getController(), SmartPtr<SubfilterCore>(&w)));
                headerWritten = true;
            }
            stream->write(std::string("P"));
        };
        writer->onEndJob = [&](HookWriter& w) {
            EXPECT_TRUE(pjl->writeFooterAndJobEndPJL(stream, SmartPtr<SubfilterCore>(&w)));
            stream->flush();
        };
        std::vector<SmartPtr<Dom::FixedPage>> pages;
        for (const Settings& settings : setup.pages) {
            pages.push_back(makeNode<Dom::FixedPage>("FixedPage"));
            setAll(*pages.back(), settings);
        }
        runJob(controller, job, writer, pages);
        if (setup.ranJob)
            *setup.ranJob = job;
    }
    SpoolSSWrapper::getInstance()->EndDocPrinter(printer);
    const std::vector<uint8_t> data = QvPlatform::Spooler::jobData(jobId);
    return std::string(data.begin(), data.end());
}

} // namespace DrvTesting
