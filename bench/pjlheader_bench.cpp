// The whole PJL header (prologue, body and footer) of the three sample jobs written by the PJL
// writer into a memory stream, against the same lines formatted by hand (values escaped by hand,
// lines through snprintf) into the same kind of stream, measured in the same run and printed as
// ratios (ours / reference: of the two benchmarks' medians, and of the two sides timed in
// alternating rounds) with the writer's template lookups and stream flushes per header.
#include "pdlsupport/PJLWriter.h"

#include "tests/support/HookWriter.h"
#include "qvplatform/Paths.h"
#include "tests/support/PJLSampleJobs.h"
#include "tests/support/RecordingStream.h"

#include "bench/support/PairedRounds.h"
#include "bench/support/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

using MemoryStream = DrvTesting::RecordingStream;

struct Sample {
    const char* name;
    std::function<DrvTesting::PJLJobSetup()> setup;
};
const Sample kSamples[] = {
    {"pclxl_colour_finished", DrvTesting::pclXlColourFinishedJob},
    {"postscript_private_box", DrvTesting::postScriptPrivateBoxJob},
    {"pdf_fax", DrvTesting::pdfFaxJob},
};

struct Figures {
    size_t bytes = 0, lines = 0, lookups = 0, flushes = 0;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> f;
    return f;
}

// The drivers' test template, copied once into the run's platform root.
const std::wstring& templateFile() {
    static const std::wstring path = [] {
        const std::wstring file = L"C:\\pjl_entries.xml";
        std::filesystem::copy_file(
            std::string(QV_SOURCE_DIR) + "/driversdk/drvservices/tests/pdlsupport/data/pjl_entries.xml",
            QvPlatform::Paths::toHost(file), std::filesystem::copy_options::overwrite_existing);
        return file;
    }();
    return path;
}

// A sample job open on a controller as while its writer writes the header, with the template
// loaded once.
struct OpenSample {
    explicit OpenSample(const Sample& sample) {
        writer->setXML(File(templateFile()));
        const DrvTesting::PJLJobSetup setup = sample.setup();
        writer->setDrvType(setup.drvType);
        DrvTesting::setAll(*open.job, setup.job);
    }
    void writeHeader(const SmartPtr<MemoryStream>& out) {
        SmartPtr<OutputStream> stream(out.get());
        writer->writeHeader(stream);
        writer->writePJLData(stream, open.controller, SmartPtr<SubfilterCore>(open.writer.get()));
        writer->writeFooterAndJobEndPJL(stream, SmartPtr<SubfilterCore>(open.writer.get()));
    }
    DrvTesting::OpenJob open;
    SmartPtr<PJLWriter> writer{new PJLWriter};
};

void PJLWriterHeader(benchmark::State& state) {
    const Sample& sample = kSamples[state.range(0)];
    OpenSample job(sample);
    SmartPtr<MemoryStream> out(new MemoryStream);
    const size_t lookupsBefore = job.writer->lookups();
    for (auto _ : state) {
        out->bytes.clear();
        out->flushes = 0;
        job.writeHeader(out);
        benchmark::DoNotOptimize(out->bytes.data());
    }
    Figures& f = figures()[sample.name];
    f.bytes = out->bytes.size();
    f.flushes = static_cast<size_t>(out->flushes);
    f.lookups = (job.writer->lookups() - lookupsBefore) / static_cast<size_t>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.bytes));
}

// A value made safe for a PJL line by hand, as the writer's value rule does: bytes below 0x20
// dropped and double quotes as apostrophes, inside the writer's own quotes for a quoted value.
size_t escapeValue(const std::string& value, char* out) {
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    size_t n = 0;
    if (quoted)
        out[n++] = '"';
    for (size_t i = quoted ? 1 : 0, end = quoted ? value.size() - 1 : value.size(); i < end; ++i) {
        const char c = value[i];
        if (static_cast<unsigned char>(c) >= 0x20)
            out[n++] = c == '"' ? '\'' : c;
    }
    if (quoted)
        out[n++] = '"';
    out[n] = '\0';
    return n;
}

// The same job by hand: each PJL line of the writer's header as its command and its value
// (the text after the first '='), the value escaped by hand and the line formatted with
// snprintf into one block, the bytes between the PJL lines copied as they are, and the block
// written to the same kind of stream once, with one flush.
class HandFormattedHeader {
public:
    // The pieces of the header the writer wrote for the job.
    explicit HandFormattedHeader(const std::string& all) {
        for (size_t at = 0; at < all.size();) {
            const size_t pjl = all.find("@PJL ", at);
            if (pjl == std::string::npos) {
                pieces_.push_back({false, all.substr(at)});
                break;
            }
            if (pjl > at)
                pieces_.push_back({false, all.substr(at, pjl - at)});
            const size_t end = all.find('\n', pjl);
            const std::string line = all.substr(pjl + 5, end - pjl - 5);
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                pieces_.push_back({true, line});
            else
                pieces_.push_back({true, line.substr(0, equals), true, line.substr(equals + 1)});
            at = end + 1;
        }
    }

    // Writes the header; gives the number of PJL lines.
    size_t write(MemoryStream& out) {
        block_.clear();
        size_t lines = 0;
        for (const Piece& piece : pieces_) {
            if (!piece.line) {
                block_ += piece.text;
                continue;
            }
            const size_t at = block_.size();
            block_.resize(at + piece.text.size() + piece.value.size() + 8);
            int n;
            if (piece.hasValue) {
                escapeValue(piece.value, escaped_);
                n = std::snprintf(block_.data() + at, block_.size() - at, "@PJL %s=%s\n", piece.text.c_str(),
                                  escaped_);
            } else {
                n = std::snprintf(block_.data() + at, block_.size() - at, "@PJL %s\n", piece.text.c_str());
            }
            block_.resize(at + static_cast<size_t>(n));
            ++lines;
        }
        out.write(block_);
        out.flush();
        return lines;
    }

private:
    // The bytes around the PJL lines, and each line's command and value.
    struct Piece {
        bool line;
        std::string text; // the bytes, or the line's command
        bool hasValue = false;
        std::string value; // as the job gives it, before escaping
    };
    std::vector<Piece> pieces_;
    std::string block_;
    char escaped_[1024];
};

std::string writerHeaderOf(OpenSample& job) {
    SmartPtr<MemoryStream> reference(new MemoryStream);
    job.writeHeader(reference);
    return reference->bytes;
}

void SnprintfHeader(benchmark::State& state) {
    const Sample& sample = kSamples[state.range(0)];
    OpenSample job(sample);
    const std::string expected = writerHeaderOf(job);
    HandFormattedHeader byHand(expected);
    SmartPtr<MemoryStream> out(new MemoryStream);
    size_t lines = 0;
    for (auto _ : state) {
        out->bytes.clear();
        out->flushes = 0;
        lines = byHand.write(*out);
        benchmark::DoNotOptimize(out->bytes.data());
    }
    if (out->bytes != expected)
        state.SkipWithError("the reference lines differ from the writer's");
    figures()[sample.name].lines = lines;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out->bytes.size()));
}

// Both sides in alternating rounds of kRoundHeaders headers of one job.
constexpr int kRoundHeaders = 200;
QvBench::PairedRounds& pairedRounds(int sample) {
    static QvBench::PairedRounds rounds[3];
    return rounds[sample];
}

void WriterAndSnprintfInRounds(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    OpenSample job(kSamples[index]);
    HandFormattedHeader byHand(writerHeaderOf(job));
    SmartPtr<MemoryStream> out(new MemoryStream);
    auto headers = [&](auto&& write) {
        for (int i = 0; i < kRoundHeaders; ++i) {
            out->bytes.clear();
            write();
            benchmark::DoNotOptimize(out->bytes.data());
        }
    };
    for (auto _ : state)
        pairedRounds(index).round([&] { headers([&] { job.writeHeader(out); }); },
                                  [&] { headers([&] { byHand.write(*out); }); });
}

BENCHMARK(PJLWriterHeader)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnprintfHeader)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(WriterAndSnprintfInRounds)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return QvBench::runWithRatios(argc, argv, [](const QvBench::RatioReporter& r) {
        std::printf("PJL writer against snprintf of the same lines, values escaped by hand "
                    "(CPU time ratio, ours / reference; per header):\n");
        for (int i = 0; i < 3; ++i) {
            const Figures& f = figures()[kSamples[i].name];
            const std::string label = std::string("  ") + kSamples[i].name;
            r.printRatio(label.c_str(), "PJLWriterHeader/" + std::to_string(i),
                         "SnprintfHeader/" + std::to_string(i));
            pairedRounds(i).print((label + ", " + std::to_string(kRoundHeaders) + " headers a side,").c_str());
            std::printf("    %zu bytes, %zu PJL lines, %zu template lookups, %zu flushes\n", f.bytes, f.lines,
                        f.lookups, f.flushes);
        }
    });
}
