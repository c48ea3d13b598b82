// Frame cost of the how-it-works animation: the painter draws one 1280 × 720 frame into an image
// per iteration, at successive 60 Hz instants of one scene (or of one cross-fade), as the screen
// does on every tick of its timeline. The second argument is the screen's scale: 1, or 2 for a
// 200 % screen (2560 × 1440 device pixels, the painter scaled as the scene graph scales it).
#include "welcome/welcome_figures.h"
#include "welcome/welcome_painter.h"
#include "welcome/welcome_timeline.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

using namespace skyreckon::welcome;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kTick = 1.0 / 60.0;

const char* const kSceneNames[] = {"twilight",    "sextant_view", "micrometer", "chronometer",
                                   "sight_entry", "fix",          "title_card"};

// Paints frames at from, from + 1/60, … cycling within [from, to), at the scale in range(1).
void paintFrames(benchmark::State& state, double from, double to) {
    const int scale = int(state.range(1));
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    double t = from;
    for (auto _ : state) {
        QPainter p(&image);
        p.scale(scale, scale);
        WelcomePainter::paint(p, QSizeF(kWidth, kHeight), t);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
        t += kTick;
        if (t >= to) t = from;
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Every frame of one scene's time on the timeline, cross-fade tail included.
void BM_SceneFrame(benchmark::State& state) {
    const auto& scene = skyreckon::welcome::kScenes[std::size_t(state.range(0))];
    state.SetLabel(std::string(kSceneNames[state.range(0)]) + " x" +
                   std::to_string(state.range(1)));
    paintFrames(state, scene.start, scene.end);
}
BENCHMARK(BM_SceneFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 6, 1), {1, 2}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The half second before scene n starts: scene n fades in over scene n − 1 through a layer.
void BM_CrossFadeFrame(benchmark::State& state) {
    const auto& scene = skyreckon::welcome::kScenes[std::size_t(state.range(0))];
    state.SetLabel(std::string("into ") + kSceneNames[state.range(0)] + " x" +
                   std::to_string(state.range(1)));
    paintFrames(state, scene.start - 0.5, scene.start);
}
BENCHMARK(BM_CrossFadeFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 6, 1), {1, 2}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The star field is built at its first use only; afterwards every sky reads the same list.
void BM_StarFieldLookup(benchmark::State& state) {
    const void* first = &starField();
    for (auto _ : state) {
        const auto& field = starField();
        benchmark::DoNotOptimize(&field);
        if (&field != first) state.SkipWithError("star field rebuilt");
    }
}
BENCHMARK(BM_StarFieldLookup);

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
