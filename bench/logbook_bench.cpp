// The navigator's log: what a save costs the screen thread (a copy handed to the writer), how
// long until it is on the disk (the coalescing time plus one transaction), how long the log page
// waits for the first screen of a log of 10,000 entries, and one entry's PDF.
#include "log_samples.h"
#include "logbook.h"
#include "pdf_export.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <benchmark/benchmark.h>

#include <memory>

using namespace skyreckon::logbook;

namespace {

// A session of six star rows, all typed, as after an evening round of sights.
SessionSnapshot sixStars() {
    SessionSnapshot session = samples::session();
    while (session.stars.size() < 6) session.stars.append(session.stars.front());
    return session;
}

void waitSaved(const Logbook& log) {
    while (log.savedGeneration() < log.handedOver())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// The screen thread's part of one save: after every keystroke the model hands the session over.
void SaveOnScreenThread(benchmark::State& state) {
    QTemporaryDir dir;
    LogbookOptions options;
    options.folder = dir.path();
    Logbook log(options);
    log.open();
    SessionSnapshot session = sixStars();
    int typed = 0;
    for (auto _ : state) {
        session.stars[0].texts.altMin = QString::number(++typed % 60);
        log.saveSession(session);
    }
    waitSaved(log);
}
BENCHMARK(SaveOnScreenThread)->Unit(benchmark::kMicrosecond);

// From the keystroke until the session is on the disk (the program's own coalescing time).
void SaveReachesDisk(benchmark::State& state) {
    QTemporaryDir dir;
    LogbookOptions options;
    options.folder = dir.path();
    Logbook log(options);
    log.open();
    SessionSnapshot session = sixStars();
    int typed = 0;
    for (auto _ : state) {
        session.stars[0].texts.altMin = QString::number(++typed % 60);
        QElapsedTimer clock;
        clock.start();
        log.saveSession(session);
        waitSaved(log);
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
}
BENCHMARK(SaveReachesDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A log of 10,000 entries of four sights each, written once for the benchmarks that read it.
QString bigLogFolder() {
    static QTemporaryDir dir;
    static bool written = [] {
        Logbook log(LogbookOptions{
            dir.path(), std::chrono::milliseconds(1000), std::chrono::milliseconds(1000), {}});
        log.open();
        for (int i = 0; i < 10000; ++i) log.putEntry(samples::starFix(i + 1, 1797000000 + 600 * i));
        log.flush();
        return true;
    }();
    (void)written;
    return dir.path();
}

// The log page's first screen: the first 30 entries, newest first, with the log already open.
void FirstScreenOf10000(benchmark::State& state) {
    Logbook log(LogbookOptions{bigLogFolder(), {}, {}, {}});
    log.open();
    for (auto _ : state) {
        benchmark::DoNotOptimize(log.entryCount());
        benchmark::DoNotOptimize(log.summaries(0, 30));
    }
}
BENCHMARK(FirstScreenOf10000)->Unit(benchmark::kMillisecond);

// The same from a closed log: open (lock, check, session) and the first screen.
void OpenAndFirstScreenOf10000(benchmark::State& state) {
    const QString folder = bigLogFolder();
    for (auto _ : state) {
        Logbook log(LogbookOptions{folder, {}, {}, {}});
        log.open();
        benchmark::DoNotOptimize(log.summaries(0, 30));
    }
}
BENCHMARK(OpenAndFirstScreenOf10000)->Unit(benchmark::kMillisecond);

// One entry opened on the page (its sights).
void OneEntryOf10000(benchmark::State& state) {
    Logbook log(LogbookOptions{bigLogFolder(), {}, {}, {}});
    log.open();
    for (auto _ : state) benchmark::DoNotOptimize(log.entry(5000));
}
BENCHMARK(OneEntryOf10000)->Unit(benchmark::kMillisecond);

// One entry's two-page PDF (form and plotting sheet), into memory and to a file.
void EntryPdf(benchmark::State& state) {
    const LogEntry entry = samples::starFix(1, 1797500000);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeEntryPdf(buffer, entry, PaperSize::A4);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(EntryPdf)->Unit(benchmark::kMillisecond);

void EntryPdfToFile(benchmark::State& state) {
    QTemporaryDir dir;
    const LogEntry entry = samples::starFix(1, 1797500000);
    for (auto _ : state)
        saveEntryPdf(dir.filePath(QStringLiteral("entry.pdf")), entry, PaperSize::A4);
}
BENCHMARK(EntryPdfToFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
