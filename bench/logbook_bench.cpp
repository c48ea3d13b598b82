// The navigator's log: what a save costs the screen thread (a copy handed to the writer), how
// long until it is on the disk (the coalescing time plus one transaction), how long the log page
// waits for the first screen of a log of 10,000 entries, and one entry's PDF.
#include "log_samples.h"
#include "logbook/export/pdf_export.h"
#include "logbook/log_list.h"
#include "logbook/logbook.h"
#include "model/observation_model.h"
#include "model/session_keeper.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickview.h>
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

// The log page's list on a log of 10,000 entries: the count and the first page of rows, as the
// page does when it opens.
void LogListFirstScreenOf10000(benchmark::State& state) {
    Logbook log(LogbookOptions{bigLogFolder(), {}, {}, {}});
    log.open();
    for (auto _ : state) {
        LogList list;
        list.setLogbook(&log);
        benchmark::DoNotOptimize(list.rowCount());
    }
}
BENCHMARK(LogListFirstScreenOf10000)->Unit(benchmark::kMillisecond);

// The model's part of a save while the navigator types: the session keeper looks at the model
// (six star rows, the Sun sight, the clock), finds a changed text and hands a copy to the log.
void KeeperSaveOnScreenThread(benchmark::State& state) {
    using namespace skyreckon::model;
    static const auto core =
        skyreckon::binding::CoreBinding::open(QStringLiteral(CORE_LIBRARY_PATH));
    QTemporaryDir dir;
    ObservationModel model;
    model.setCoreBinding(core.get());
    model.setClock([] { return std::int64_t(1774033200); });
    model.setPreferenceStore(
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("Skyreckon.conf"))));
    LogbookOptions options;
    options.folder = dir.filePath(QStringLiteral("log"));
    model.keepSession(options);
    model.compute();
    for (StarSightRow* row : model.starRows()) row->setAltDegText(QStringLiteral("35"));
    int typed = 0;
    for (auto _ : state) {
        model.starRows()[0]->setAltMinText(QString::number(++typed % 60));
        model.sessionKeeper()->saveIfChanged();
    }
    if (model.starRows().size() != 6) state.SkipWithError("compute() did not select six stars");
}
BENCHMARK(KeeperSaveOnScreenThread)->Unit(benchmark::kMicrosecond);

// The press on "Logbook" until its first screen is drawn: the page created over a log of 10,000
// entries (its list reads the count and the first rows) and one frame rendered (software).
void LogbookPageFirstFrameOf10000(benchmark::State& state) {
    using namespace skyreckon::model;
    static const auto core =
        skyreckon::binding::CoreBinding::open(QStringLiteral(CORE_LIBRARY_PATH));
    QTemporaryDir dir;
    ObservationModel model;
    model.setCoreBinding(core.get());
    model.setPreferenceStore(
        std::make_unique<PreferenceStore>(dir.filePath(QStringLiteral("Skyreckon.conf"))));
    LogbookOptions options;
    options.folder = bigLogFolder();
    model.keepSession(options);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral(SKYRECKON_DATA_DIR));
    view.resize(1280, 720);
    view.show();
    QQmlComponent component(view.engine());
    component.setData("import Skyreckon\nLogbookPage { title: \"Logbook\" }", QUrl());
    for (auto _ : state) {
        QObject* page =
            component.createWithInitialProperties({{"model", QVariant::fromValue(&model)}});
        auto* item = qobject_cast<QQuickItem*>(page);
        if (item == nullptr) {
            state.SkipWithError(component.errorString().toStdString().c_str());
            break;
        }
        item->setParentItem(view.contentItem());
        item->setSize(QSizeF(1280, 720));
        benchmark::DoNotOptimize(view.grabWindow());
        state.PauseTiming();
        const QObject* list = item->findChild<QObject*>(QStringLiteral("logList"));
        if (list == nullptr || list->property("count").toInt() < 10) {
            state.SkipWithError("the page shows no entries");
            break;
        }
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(LogbookPageFirstFrameOf10000)->Unit(benchmark::kMillisecond)->Iterations(20);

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
