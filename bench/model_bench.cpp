// Times ObservationModel::compute() end to end through the CoreBinding: reading the inputs, the
// two sky views, the star selection, the three Sun's-day calls, the new star rows, and starting
// the save of the inputs. Beside it the same core work called directly (as core_bench's
// ComputeWorth), so the difference is what the binding and the model add, and the save itself.
#include "core_compute_worth.h"
#include "observation_model.h"

#include <benchmark/benchmark.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtemporarydir.h>

#include <cstdint>
#include <memory>

using namespace skyreckon::bench;
using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

CoreBinding& binding() {
    static const std::unique_ptr<CoreBinding> core =
        CoreBinding::open(QStringLiteral(CORE_LIBRARY_PATH));
    return *core;
}

struct BenchModel {
    BenchModel() {
        model.setCoreBinding(&binding());
        model.setClock([] { return kInstant; });
        model.setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("Skyreckon.conf"))));
        model.setLatitudeText(QStringLiteral("50.000"));
        model.setLongitudeText(QStringLiteral("-4.000"));
    }
    QTemporaryDir folder;
    ObservationModel model;
};

// The core's own work for one Compute, called directly.
BENCHMARK(coreComputeWorth)->Name("CoreComputeWorth")->Unit(benchmark::kMicrosecond);

// compute() as the "Compute" button runs it: everything up to the notification, the save only
// started (posted to the event loop). The posted save runs between iterations, untimed.
void ModelCompute(benchmark::State& state) {
    BenchModel bench;
    for (auto _ : state) {
        bench.model.compute();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (bench.model.starRows().size() != 6)
        state.SkipWithError("compute() did not select six stars");
}
BENCHMARK(ModelCompute)->Unit(benchmark::kMicrosecond);

// compute() while a save is still waiting to start, so no new one is started: compute() proper.
void ModelComputeOnly(benchmark::State& state) {
    BenchModel bench;
    for (auto _ : state) bench.model.compute();
}
BENCHMARK(ModelComputeOnly)->Unit(benchmark::kMicrosecond);

// The save that compute() starts, to its end: the seven inputs written to the store file (on the
// store's thread; the UI thread only starts it).
void ModelSaveInputs(benchmark::State& state) {
    BenchModel bench;
    for (auto _ : state) {
        bench.model.saveInputs();
        bench.model.preferenceStore().waitForWrites();
    }
}
BENCHMARK(ModelSaveInputs)->Unit(benchmark::kMicrosecond);

// Compute fix of six sights through the binding: six reductions and the fix.
void ModelComputeFix(benchmark::State& state) {
    BenchModel bench;
    bench.model.compute();
    for (StarSightRow* row : bench.model.starRows())
        row->setAltDegText(QString::number(row->star().pos().alt(), 'f', 3));
    for (auto _ : state) bench.model.computeFix();
    if (!bench.model.fix() || !bench.model.fix()->valid())
        state.SkipWithError("computeFix() gave no valid fix");
}
BENCHMARK(ModelComputeFix)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
