// Times ObservationModel::compute() end to end through the CoreBinding: reading the inputs, the
// two sky views, the star selection, the three Sun's-day calls, the new star rows, and starting
// the save of the inputs. Beside it the same core work called directly (as core_bench's
// ComputeWorth), so the difference is what the binding and the model add, and the save itself.
#include "core_compute_worth.h"
#include "model/best_sight_set.h"
#include "model/fix_quality.h"
#include "model/observation_model.h"
#include "model/sky_survey.h"

#include <benchmark/benchmark.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtemporarydir.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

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

// compute() on a day the ephemeris has not cached (three days in turn, two are kept): the Moon
// and planets card's one full lunar theory of the day is in it.
void ModelComputeNewDay(benchmark::State& state) {
    BenchModel bench;
    std::int64_t day = 0;
    bench.model.setClock([&day] { return kInstant + 86400 * (day % 3); });
    for (auto _ : state) {
        ++day;
        bench.model.compute();
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!bench.model.moonPlanets()) state.SkipWithError("compute() placed no Moon and planets");
}
BENCHMARK(ModelComputeNewDay)->Unit(benchmark::kMicrosecond);

// Compute fix of four stars with the Moon and Venus added: the added sights through the ephemeris
// and the core's dip and refraction.
void ModelComputeFixWithBodies(benchmark::State& state) {
    BenchModel bench;
    bench.model.compute();
    bench.model.addBody(static_cast<int>(AddedBody::MoonLowerLimb));
    bench.model.addBody(static_cast<int>(AddedBody::Venus));
    QList<StarSightRow*> rows = bench.model.starRows().mid(0, 4);
    rows.append(bench.model.bodyRows());
    for (StarSightRow* row : rows)
        row->setAltDegText(QString::number(std::max(row->star().pos().alt(), 20.0), 'f', 3));
    for (auto _ : state) bench.model.computeFix();
    if (bench.model.reducedSights().size() != 6) state.SkipWithError("not six sights reduced");
}
BENCHMARK(ModelComputeFixWithBodies)->Unit(benchmark::kMicrosecond);

// Compute fix of six stars, each a run of nine shots a minute apart (the most a run holds): per
// run the three reductions of its rate at the DR and the fit, then the fix's passes. The shots
// follow each star's own rate (as a first fit finds it), one of each run 3′ high, so the rule
// judges and leaves out one shot per run.
void ModelComputeFixOfRuns(benchmark::State& state) {
    BenchModel bench;
    bench.model.compute();
    const QList<StarSightRow*> rows = bench.model.starRows();
    for (StarSightRow* row : rows) {
        row->setAltDegText(QString::number(std::max(row->star().pos().alt(), 20.0), 'f', 3));
        row->setMinuteText(QStringLiteral("30"));
        for (int k = 1; k < 9; ++k) {
            bench.model.addShot(row->shots());
            bench.model.typeShot(row->shots(), k, 0, row->altDegText());
            bench.model.typeShot(row->shots(), k, 3, QStringLiteral("3%1").arg(k));
        }
    }
    bench.model.computeFix();
    for (StarSightRow* row : rows) {
        const double alt = row->altDegText().toDouble();
        const double perMinuteDeg = row->shots()->slope();  // ′/s: ° a minute
        for (int k = 1; k < 9; ++k)
            bench.model.typeShot(
                row->shots(), k, 0,
                QString::number(alt + perMinuteDeg * k + (k == 4 ? 0.05 : 0.0), 'f', 5));
    }
    for (auto _ : state) bench.model.computeFix();
    if (!bench.model.fix() || !bench.model.fix()->valid())
        state.SkipWithError("computeFix() gave no valid fix");
    for (const StarSightRow* row : rows) {
        const auto& run = row->shots()->outcome();
        if (!run || !run->fitted() || run->fit.used != 8)
            state.SkipWithError("a run was not fitted with one shot left out");
    }
}
BENCHMARK(ModelComputeFixOfRuns)->Unit(benchmark::kMicrosecond);

// The quality of a fix of 3, 6 and 12 sights: residuals, the 95 % ellipse and, from four sights,
// each sight against the fix of the others (what Compute fix adds on top of ModelComputeFix).
// The bodies are spread round the horizon, the lines scattered by a few tenths of a mile.
void FixQuality(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<SightLine> lines;
    for (std::size_t i = 0; i < count; ++i) {
        const double zn = 17.0 + 360.0 * static_cast<double>(i) / static_cast<double>(count);
        const double z = zn * std::numbers::pi / 180.0;
        const double scatter = 0.3 * std::sin(7.0 * static_cast<double>(i) + 1.0);
        lines.push_back({zn, 2.0 * std::cos(z) - 3.0 * std::sin(z) + scatter});
    }
    for (auto _ : state) {
        const skyreckon::model::FixQuality quality = assessFix(lines);
        benchmark::DoNotOptimize(quality);
    }
    if (assessFix(lines).status != FixQualityStatus::Assessed)
        state.SkipWithError("assessFix() did not assess the fix");
}
BENCHMARK(FixQuality)->Arg(3)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

// The whole sky for one instant at the DR: the 59 stars, the four planets with their
// magnitudes, the Moon with its phase and the Sun, as the sky plot asks for it at each step of the
// time slider. Each iteration a minute later, so that no place is reused.
void SkySurveyAtAnInstant(benchmark::State& state) {
    SkySurvey survey;
    std::int64_t t = kInstant;
    for (auto _ : state) {
        const SkySnapshot sky = survey.at(binding(), t, 50.0, -4.0);
        benchmark::DoNotOptimize(sky);
        t += 60;
    }
}
BENCHMARK(SkySurveyAtAnInstant)->Unit(benchmark::kMicrosecond);

// The best three and four of an evening's sky (kInstant's, at 50° N 4° W): every set of the
// bodies between 15° and 70° scored.
void BestSightSet(benchmark::State& state) {
    SkySurvey survey;
    const SkySnapshot sky = survey.at(binding(), kInstant, 50.0, -4.0);
    std::vector<SkyCandidate> candidates;
    for (const SkyBody& b : sky.bodies) candidates.push_back({b.altDeg, b.azDeg, b.magnitude});
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(bestSightSet(candidates, n));
    state.counters["band"] =
        double(std::count_if(candidates.begin(), candidates.end(), [](const SkyCandidate& c) {
            return c.altDeg >= 15.0 && c.altDeg <= 70.0;
        }));
}
BENCHMARK(BestSightSet)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
