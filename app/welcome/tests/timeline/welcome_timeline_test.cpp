// The welcome timeline's scene visibility, cross-fade opacities and caption at the instants where
// they change, and the close-once logic of the screen's timeline object.
#include "welcome/welcome_timeline.h"

#include <QSignalSpy>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace skyreckon::welcome;

struct VisibilityCase {
    double t;
    // Opacity of each of the seven scenes (0: not drawn).
    std::array<double, kSceneCount> opacity;
};

TEST(WelcomeTimeline, SceneTableCoversTheTimelineWithoutGaps) {
    EXPECT_EQ(kScenes.front().start, 0.0);
    EXPECT_EQ(kScenes.back().end, kDurationSeconds);
    for (std::size_t i = 1; i < kScenes.size(); ++i)
        EXPECT_EQ(kScenes[i].start, kScenes[i - 1].end);
}

TEST(WelcomeTimeline, VisibilityAndCrossFades) {
    const std::vector<VisibilityCase> cases = {
        // Only the twilight scene, at full strength, from the very start.
        {0.0, {1, 0, 0, 0, 0, 0, 0}},
        {2.5, {1, 0, 0, 0, 0, 0, 0}},     // the sextant view is not drawn yet (opacity 0)
        {2.75, {1, 0.5, 0, 0, 0, 0, 0}},  // incoming at half strength above the outgoing
        {3.0, {1, 1, 0, 0, 0, 0, 0}},
        {3.25, {0.5, 1, 0, 0, 0, 0, 0}},  // outgoing at half strength beneath
        {3.5, {0, 1, 0, 0, 0, 0, 0}},
        {8.25, {0, 1, 0.5, 0, 0, 0, 0}},
        {11.0, {0, 0, 1, 1, 0, 0, 0}},
        {20.9, {0, 0, 0, 0, 0.2, 1, 0}},
        // The still picture: the fix complete, the title card not begun.
        {25.0, {0, 0, 0, 0, 0, 1, 0}},
        {25.5, {0, 0, 0, 0, 0, 1, 1}},
        {25.75, {0, 0, 0, 0, 0, 0.5, 1}},
        {26.0, {0, 0, 0, 0, 0, 0, 1}},
        // The title card stays at full strength after its end.
        {28.5, {0, 0, 0, 0, 0, 0, 1}},
        {30.0, {0, 0, 0, 0, 0, 0, 1}},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        const SceneLayers visible = visibleScenes(c.t);
        int expectedCount = 0;
        int previous = -1;
        for (int i = 0; i < visible.count; ++i) {
            const SceneLayer& layer = visible.layers[static_cast<std::size_t>(i)];
            EXPECT_GT(layer.scene, previous) << "layers are in table order";
            previous = layer.scene;
            EXPECT_NEAR(layer.opacity, c.opacity[static_cast<std::size_t>(layer.scene)], 1e-9);
            EXPECT_DOUBLE_EQ(
                layer.localTime,
                std::max(0.0, c.t - kScenes[static_cast<std::size_t>(layer.scene)].start));
        }
        for (int s = 0; s < kSceneCount; ++s) {
            EXPECT_NEAR(sceneOpacity(s, c.t), c.opacity[static_cast<std::size_t>(s)], 1e-9)
                << "scene " << s;
            if (c.opacity[static_cast<std::size_t>(s)] > 0) ++expectedCount;
        }
        EXPECT_EQ(visible.count, expectedCount);
    }
}

TEST(WelcomeTimeline, LayerAlphaRoundsToTheNearest) {
    EXPECT_EQ(layerAlpha(1.0), 255);
    EXPECT_EQ(layerAlpha(0.5), 128);  // 127.5 rounds up
    EXPECT_EQ(layerAlpha(0.2), 51);
    EXPECT_EQ(layerAlpha(0.0), 0);
}

struct CaptionCase {
    double t;
    int scene;
    double opacity;
    const char* text;  // drawn text; empty when nothing is drawn
};

TEST(WelcomeTimeline, Caption) {
    const char* twilight = "Evening nautical twilight. The horizon is still sharp.";
    const char* micrometer = "Read the arc and the micrometer drum.";
    const char* fix = "Six position lines. One fix.";
    const std::vector<CaptionCase> cases = {
        {0.0, 0, 0.0, ""},  // fades in only from 0.3 s
        {0.3, 0, 0.0, ""},
        {0.5, 0, 0.5, twilight},
        {0.7, 0, 1.0, twilight},
        {2.7, 0, 0.5, twilight},
        {2.95, 0, 0.0, ""},  // gone from 0.1 s before the scene's end
        {8.5, 2, 0.0, ""},   // exactly at a boundary: the new scene's caption, at strength 0
        {9.2, 2, 1.0, micrometer},
        {25.0, 5, 1.0, fix},  // the still picture carries its caption at
                              // full strength
        {25.5, 6, 0.0, ""},   // the title card has no caption
        {27.0, 6, 0.0, ""},
        {28.5, 6, 0.0, ""},  // past every scene: the last one
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "t = " << c.t);
        EXPECT_EQ(captionScene(c.t), c.scene);
        const Caption caption = captionAt(c.t);
        EXPECT_NEAR(caption.opacity, c.opacity, 1e-9);
        EXPECT_STREQ(caption.text, c.text);
    }
    EXPECT_NEAR(captionOpacity(8.5), 0.0, 1e-12);
}

TEST(WelcomeTimeline, NotANumberDrawsNothingAndCrashesNothing) {
    EXPECT_EQ(visibleScenes(std::nan("")).count, 0);
    EXPECT_EQ(captionAt(std::nan("")).opacity, 0.0);
}

TEST(WelcomeTimelineObject, ProgressGivesTimeOpacitiesAndCaption) {
    skyreckon::welcome::WelcomeTimeline timeline;
    QSignalSpy changed(&timeline, &skyreckon::welcome::WelcomeTimeline::progressChanged);
    timeline.setProgress(25.0 / 28.5);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(timeline.t(), 25.0, 1e-12);
    const QList<qreal> opacities = timeline.sceneOpacities();
    ASSERT_EQ(opacities.size(), kSceneCount);
    EXPECT_NEAR(opacities[kFix], 1.0, 1e-9);
    EXPECT_EQ(opacities[kTitleCard], 0.0);
    EXPECT_EQ(timeline.captionText(), QStringLiteral("Six position lines. One fix."));
    EXPECT_NEAR(timeline.captionOpacity(), 1.0, 1e-9);
    EXPECT_NEAR(timeline.stillProgress() * kDurationSeconds, kStillSeconds, 1e-12);

    timeline.setProgress(2.0);  // clamped to the end
    EXPECT_EQ(timeline.progress(), 1.0);
}

TEST(WelcomeTimelineObject, ClosesOnceWithTheShowAtStartChoice) {
    struct Case {
        bool showAtStart;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        skyreckon::welcome::WelcomeTimeline timeline;
        EXPECT_FALSE(timeline.showAtStart());  // the box "Don't show at start" starts ticked
        timeline.setShowAtStart(c.showAtStart);
        QSignalSpy completed(&timeline, &skyreckon::welcome::WelcomeTimeline::completed);
        EXPECT_TRUE(timeline.close());
        EXPECT_FALSE(timeline.close());
        timeline.setShowAtStart(!c.showAtStart);
        EXPECT_FALSE(timeline.close());
        ASSERT_EQ(completed.count(), 1);
        EXPECT_EQ(completed.at(0).at(0).toBool(), c.showAtStart);
        EXPECT_TRUE(timeline.closed());
    }
}

TEST(WelcomeTimelineObject, AnimationsSettingCanBeOverridden) {
    overrideAnimationsDisabled(true);
    EXPECT_TRUE(skyreckon::welcome::WelcomeTimeline().animationsDisabled());
    overrideAnimationsDisabled(false);
    EXPECT_FALSE(skyreckon::welcome::WelcomeTimeline().animationsDisabled());
    overrideAnimationsDisabled(std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
