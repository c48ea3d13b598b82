// Twenty replays of the welcome animation on the real root offscreen, each from the home screen's
// replay button through every scene of the timeline to "Skip ›" and back home. The heap in use
// and the resident size are measured after two warm-up replays and at the end: the replays must
// leave nothing behind. Each replay lets the real animation run for a moment, then steps the
// timeline through all its scenes with a frame rendered at each step, so every painter is drawn
// however slow the machine is.
#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "binding/core_binding.h"
#include "model/observation_model.h"
#include "screens/app_state.h"
#include "test_support/process_memory.h"
#include "test_support/test_support.h"

using namespace skyreckon::binding;
using namespace skyreckon::screens;

#if defined(__SANITIZE_ADDRESS__)
#define SKYRECKON_UNDER_ASAN 1
#endif

namespace {

using skyreckon::testsupport::measureMemoryNow;
using skyreckon::testsupport::Memory;
using skyreckon::testsupport::QmlWindow;

// After the engine's garbage collection, the deferred deletions it leads to, and one frame drawn
// since: the scene graph frees a deleted item's picture and texture only when it next renders, so
// without that frame the last replay's 1280 × 720 picture is counted or not by chance.
Memory measure(const QmlWindow& window) {
    qmlEngine(window.root())->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(skyreckon::testsupport::waitForFrame(window.view()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return measureMemoryNow();
}

class ReplayLongRun : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Skyreckon"),
                  QStringLiteral("Skyreckon"))
            .setValue(QStringLiteral("welcome.atStart"), QStringLiteral("0"));
        skyreckon::screens::AppState::setBindingProvider([]() -> CoreBinding& {
            static std::unique_ptr<CoreBinding> binding =
                CoreBinding::open(QStringLiteral(SKYRECKON_TEST_CORE_PATH));
            return *binding;
        });
        m_window = std::make_unique<QmlWindow>("import Skyreckon\nAppRoot {}\n");
        ASSERT_NE(m_window->root(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen() == QLatin1String("home"); }));
    }

    void TearDown() override {
        m_window.reset();
        skyreckon::screens::AppState::setBindingProvider(nullptr);
    }

    QString screen() const { return m_window->root()->property("screen").toString(); }
    QQuickItem* find(const QString& name) const { return m_window->find(name); }
    QQuickItem* homeStack() const { return find(QStringLiteral("homeStack")); }
    QQuickItem* current() const {
        return qvariant_cast<QQuickItem*>(homeStack()->property("currentItem"));
    }
    int depth() const { return homeStack()->property("depth").toInt(); }

    // One replay: the button, a moment of the running animation, every scene, "Skip ›", home.
    void replay() {
        m_window->click(find(QStringLiteral("replayButton")));
        QQuickItem* welcome = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            welcome = depth() == 2 ? current() : nullptr;
            return welcome != nullptr && welcome->property("atStart").isValid() &&
                   !homeStack()->property("busy").toBool();
        }));
        QObject* timeline = qvariant_cast<QObject*>(welcome->property("timeline"));
        QObject* animation = qvariant_cast<QObject*>(welcome->property("timelineAnimation"));
        ASSERT_NE(timeline, nullptr);
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return timeline->property("progress").toDouble() > 0.0; }));
        // A few frames of the running animation drawn on screen.
        int frames = 0;
        const QMetaObject::Connection counting =
            QObject::connect(m_window->view(), &QQuickWindow::frameSwapped, [&] { ++frames; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames >= 5; }));
        QObject::disconnect(counting);
        QMetaObject::invokeMethod(animation, "stop");
        constexpr int kSteps = 57;  // one frame every half second of the 28.5 s timeline
        for (int step = 0; step <= kSteps; ++step) {
            timeline->setProperty("progress", double(step) / kSteps);
            const QImage frame = m_window->view()->grabWindow();
            ASSERT_FALSE(frame.isNull());
        }
        QQuickItem* skip = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            skip = find(QStringLiteral("skipButton"));
            return skip != nullptr && skip->isVisible() && skip->width() > 0;
        }));
        m_window->click(skip);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return depth() == 1 && !current()->property("atStart").isValid() &&
                   !homeStack()->property("busy").toBool();
        }));
        ++m_replays;
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<QmlWindow> m_window;
    int m_replays = 0;
};

TEST_F(ReplayLongRun, TwentyReplaysLeaveTheMemoryWhereItWas) {
    // A Compute first, so the home screen behind the animation holds results.
    auto* state = qvariant_cast<skyreckon::screens::AppState*>(m_window->root()->property("state"));
    ASSERT_NE(state, nullptr);
    state->model()->compute();

    constexpr int kWarmUp = 2;
    constexpr int kReplays = 20;
    for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(replay());
    const Memory before = measure(*m_window);
    for (int i = 0; i < kReplays; ++i) ASSERT_NO_FATAL_FAILURE(replay());
    const Memory after = measure(*m_window);

    std::printf("memory after %d warm-up replays: heap in use %zu bytes, resident %zu KiB\n",
                kWarmUp, before.heapInUse, before.resident / 1024);
    std::printf("memory after %d more replays:    heap in use %zu bytes, resident %zu KiB\n",
                kReplays, after.heapInUse, after.resident / 1024);
    RecordProperty("heap_before", std::to_string(before.heapInUse));
    RecordProperty("heap_after", std::to_string(after.heapInUse));
    RecordProperty("resident_before_kib", std::to_string(before.resident / 1024));
    RecordProperty("resident_after_kib", std::to_string(after.resident / 1024));
    EXPECT_EQ(m_replays, kWarmUp + kReplays);
    EXPECT_EQ(screen(), QStringLiteral("home"));
#ifndef SKYRECKON_UNDER_ASAN
    // One leaked animation screen (its items, painter and caches) would be far above this.
    const auto grown = std::int64_t(after.heapInUse) - std::int64_t(before.heapInUse);
    EXPECT_LT(grown, 512 * 1024) << "the heap grew by " << grown << " bytes";
#endif
}

}  // namespace
