// The WelcomeAnimation screen offscreen: the completion callback's values at start and on replay,
// "Skip ›" during the wait after the end calling back once, and the still picture when the
// platform disables animations.
#include <QByteArrayView>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

#include "test_support/test_support.h"
#include "welcome/welcome_timeline.h"

using namespace skyreckon::welcome;

namespace {

using skyreckon::testsupport::QmlWindow;
using skyreckon::testsupport::waitForFrame;

class WelcomeScreenTest : public testing::Test {
protected:
    void TearDown() override { skyreckon::welcome::overrideAnimationsDisabled(std::nullopt); }

    static QByteArray document(bool atStart) {
        return QByteArray("import Skyreckon\nWelcomeAnimation { atStart: ") +
               (atStart ? "true" : "false") + " }\n";
    }

    static skyreckon::welcome::WelcomeTimeline* timeline(const QmlWindow& window) {
        return qvariant_cast<skyreckon::welcome::WelcomeTimeline*>(
            window.root()->property("timeline"));
    }

    static bool animationRunning(const QmlWindow& window) {
        return qvariant_cast<QObject*>(window.root()->property("timelineAnimation"))
            ->property("running")
            .toBool();
    }

    // The timer of the wait after the timeline's end (the screen's one Timer).
    static QObject* closeTimer(const QmlWindow& window) {
        for (QObject* child : window.root()->children()) {
            if (QByteArrayView(child->metaObject()->className()) == "QQmlTimer") return child;
        }
        return nullptr;
    }
};

TEST_F(WelcomeScreenTest, CallbackValuesAtStartAndOnReplay) {
    struct Case {
        bool atStart;
        int boxClicks;  // clicks on the check box's label before skipping
        bool expected;
    };
    for (const Case c :
         {Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false}, Case{false, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "atStart " << c.atStart << ", clicks " << c.boxClicks);
        QmlWindow window(document(c.atStart));
        ASSERT_NE(window.root(), nullptr);
        QSignalSpy completed(window.root(), SIGNAL(completed(bool)));
        QQuickItem* options = window.find(QStringLiteral("welcomeOptions"));
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->isVisible(), c.atStart);
        for (int i = 0; i < c.boxClicks; ++i)
            window.click(window.find(QStringLiteral("dontShowAtStart")));
        window.click(window.find(QStringLiteral("skipButton")));
        ASSERT_EQ(completed.count(), 1);
        EXPECT_EQ(completed.at(0).at(0).toBool(), c.expected);
        EXPECT_TRUE(timeline(window)->closed());
        // Closing stops the timeline: its animation no longer runs, and a frame later it stands
        // where it was.
        const double progress = timeline(window)->progress();
        EXPECT_FALSE(animationRunning(window));
        ASSERT_TRUE(waitForFrame(window.view()));
        EXPECT_EQ(timeline(window)->progress(), progress);
    }
}

TEST_F(WelcomeScreenTest, TimelineRunsFromTheStart) {
    QmlWindow window(document(true));
    skyreckon::welcome::WelcomeTimeline* t = timeline(window);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return t->progress() > 0.0; }));
    EXPECT_LT(t->t(), 5.0);
    // The painter follows the timeline.
    QQuickItem* painter = window.find(QStringLiteral("welcomePainter"));
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return painter->property("t").toDouble() > 0.0; }));
    EXPECT_LE(painter->property("t").toDouble(), t->t());
}

TEST_F(WelcomeScreenTest, SkipDuringTheWaitAfterTheEndCallsBackOnce) {
    QmlWindow window(document(true));
    QSignalSpy completed(window.root(), SIGNAL(completed(bool)));
    QObject* animation = qvariant_cast<QObject*>(window.root()->property("timelineAnimation"));
    ASSERT_NE(animation, nullptr);
    QObject* wait = closeTimer(window);
    ASSERT_NE(wait, nullptr);
    // Jump to the end of the timeline: the 1.5 s wait begins.
    QMetaObject::invokeMethod(animation, "complete");
    EXPECT_EQ(timeline(window)->progress(), 1.0);
    EXPECT_TRUE(wait->property("running").toBool());
    ASSERT_TRUE(waitForFrame(window.view()));
    EXPECT_EQ(completed.count(), 0) << "still waiting, the title card on screen";
    window.click(window.find(QStringLiteral("skipButton")));
    EXPECT_EQ(completed.count(), 1);
    // The close ends the wait; and were its end to come all the same, it calls back no more.
    EXPECT_FALSE(wait->property("running").toBool());
    QMetaObject::invokeMethod(wait, "triggered");
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WelcomeScreenTest, ClosesByItself1500MsAfterTheEnd) {
    QmlWindow window(document(true));
    QSignalSpy completed(window.root(), SIGNAL(completed(bool)));
    QObject* animation = qvariant_cast<QObject*>(window.root()->property("timelineAnimation"));
    QMetaObject::invokeMethod(animation, "complete");
    EXPECT_TRUE(QTest::qWaitFor([&] { return completed.count() == 1; }, 4000));
    EXPECT_FALSE(completed.at(0).at(0).toBool());
}

TEST_F(WelcomeScreenTest, StillPictureWhenAnimationsAreDisabled) {
    skyreckon::welcome::overrideAnimationsDisabled(true);
    QmlWindow window(document(true));
    skyreckon::welcome::WelcomeTimeline* t = timeline(window);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->t(), 25.0);
    EXPECT_EQ(t->captionText(), QStringLiteral("Six position lines. One fix."));
    EXPECT_DOUBLE_EQ(t->captionOpacity(), 1.0);
    const QList<qreal> opacities = t->sceneOpacities();
    EXPECT_DOUBLE_EQ(opacities[skyreckon::welcome::kFix], 1.0);
    EXPECT_EQ(opacities[skyreckon::welcome::kTitleCard], 0.0);
    QQuickItem* painter = window.find(QStringLiteral("welcomePainter"));
    ASSERT_NE(painter, nullptr);
    EXPECT_DOUBLE_EQ(painter->property("t").toDouble(), 25.0);

    QSignalSpy completed(window.root(), SIGNAL(completed(bool)));
    // Nothing runs that could move the picture or close the screen: neither the timeline's
    // animation nor the wait after its end.
    EXPECT_FALSE(animationRunning(window)) << "the timeline does not run";
    ASSERT_NE(closeTimer(window), nullptr);
    EXPECT_FALSE(closeTimer(window)->property("running").toBool()) << "it never closes by itself";
    ASSERT_TRUE(waitForFrame(window.view()));
    EXPECT_DOUBLE_EQ(t->t(), 25.0);
    EXPECT_EQ(completed.count(), 0);
    window.click(window.find(QStringLiteral("skipButton")));
    EXPECT_EQ(completed.count(), 1);
}

}  // namespace

TEST_F(WelcomeScreenTest, AnimationAndCloseTimerAreStoppedBeforeTheCallback) {
    // Closing by "Skip ›" while the timeline runs and during the wait after its end: when the
    // callback runs, nothing of the screen is still running.
    for (const bool inTheWait : {false, true}) {
        SCOPED_TRACE(inTheWait ? "during the wait" : "while running");
        QmlWindow window(document(true));
        QObject* animation = qvariant_cast<QObject*>(window.root()->property("timelineAnimation"));
        QObject* wait = closeTimer(window);
        ASSERT_NE(animation, nullptr);
        ASSERT_NE(wait, nullptr);
        if (inTheWait) {
            QMetaObject::invokeMethod(animation, "complete");
            ASSERT_TRUE(wait->property("running").toBool());
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return animationRunning(window); }));
        }
        int calls = 0;
        bool animationRunning = true;
        bool timerRunning = true;
        auto connection = QObject::connect(
            timeline(window), &WelcomeTimeline::completed, window.root(), [&](bool) {
                ++calls;
                animationRunning = animation->property("running").toBool();
                timerRunning = wait->property("running").toBool();
            });
        window.click(window.find(QStringLiteral("skipButton")));
        QObject::disconnect(connection);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(animationRunning);
        EXPECT_FALSE(timerRunning);
    }
}
