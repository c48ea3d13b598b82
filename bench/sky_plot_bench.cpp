// Times the sky plot: one 1280 × 720 frame of the evening sky (the 59 stars, the planets, the Moon
// and the Sun, names placed) painted into an image, and the frame the time slider asks for, the
// sky computed again for the next minute, the best three and four chosen, then painted.
#include "binding/core_binding.h"
#include "model/best_sight_set.h"
#include "model/sky_survey.h"
#include "screens/chart/sky_plot.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace skyreckon;

namespace {

constexpr std::int64_t kDusk = 1779309900;  // 2026-05-20 20:45 UTC, 50° N 4° W
constexpr double kLat = 50.0, kLon = -4.0;

binding::CoreBinding& core() {
    static const std::unique_ptr<binding::CoreBinding> binding =
        binding::CoreBinding::open(QStringLiteral(CORE_LIBRARY_PATH));
    return *binding;
}

screens::SkyPlotInputs inputsOf(const model::SkySnapshot& sky) {
    screens::SkyPlotInputs in;
    for (const model::SkyBody& b : sky.bodies) {
        screens::SkyPlotBody body;
        body.name = b.name;
        body.kind = static_cast<screens::SkyPlotBody::Kind>(b.kind);
        body.altDeg = b.altDeg;
        body.azDeg = b.azDeg;
        body.magnitude = b.magnitude;
        in.bodies.append(body);
    }
    in.moonIlluminated = sky.moonIlluminated;
    in.moonWaxing = sky.moonWaxing;
    in.colors = {QColor(0x1b, 0x1c, 0x20), QColor(0x8e, 0x90, 0x99), QColor(0xe3, 0xe2, 0xe9),
                 QColor(0x40, 0x47, 0x59), QColor(0xe3, 0xe2, 0xe9)};
    return in;
}

// One frame of the plot with the sky fixed.
void SkyPlotPaint(benchmark::State& state) {
    model::SkySurvey survey;
    const screens::SkyPlotInputs in = inputsOf(survey.at(core(), kDusk, kLat, kLon));
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        screens::paintSkyPlot(painter, QSizeF(1280, 720), in);
    }
}
BENCHMARK(SkyPlotPaint)->Unit(benchmark::kMillisecond);

// One frame while the slider moves: the sky a minute later, its best sets, and the plot.
void SkyPlotTimeStep(benchmark::State& state) {
    model::SkySurvey survey;
    QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
    std::int64_t t = kDusk;
    std::vector<model::SkyCandidate> candidates;
    for (auto _ : state) {
        const model::SkySnapshot sky = survey.at(core(), t, kLat, kLon);
        candidates.clear();
        for (const model::SkyBody& b : sky.bodies)
            candidates.push_back({b.altDeg, b.azDeg, b.magnitude});
        benchmark::DoNotOptimize(model::bestSightSet(candidates, 3));
        benchmark::DoNotOptimize(model::bestSightSet(candidates, 4));
        QPainter painter(&image);
        screens::paintSkyPlot(painter, QSizeF(1280, 720), inputsOf(sky));
        t += 60;
    }
}
BENCHMARK(SkyPlotTimeStep)->Unit(benchmark::kMillisecond);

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
