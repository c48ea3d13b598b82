// A long run of the whole flow on the real model and core: 1,000 watches of Compute, sextant
// altitudes and times typed into every star row, Compute fix, Exclude toggles (each recomputes
// the fix) and Compute Sun, with the save that every Compute starts. The heap in use and the
// resident size are measured after a warm-up and at the end: the heap must come back to where it
// was (the rows of one Compute, retired by the next, are the only things that outlive a watch),
// and the saves still waiting for the store's thread at the end must hold no more than one save's
// texts (the store merges a save into the one that waits, however fast the Computes come).
// Under the sanitizers the run is the same and LeakSanitizer reports any leak at exit.
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"
#include "test_support/process_memory.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <cstdio>

using namespace skyreckon::binding;
using namespace skyreckon::model;
using skyreckon::testsupport::measureMemoryNow;
using skyreckon::testsupport::Memory;

#if defined(__SANITIZE_ADDRESS__)
#define SKYRECKON_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYRECKON_UNDER_ASAN 1
#endif
#endif

namespace {

// After the saves already started have been written (they run on the store's thread, and a
// watch here is quicker than a write that waits for the disk).
Memory measure(const ObservationModel& model) {
    QCoreApplication::processEvents();
    model.preferenceStore().waitForWrites();
    return measureMemoryNow();
}

class LongRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        binding = CoreBinding::open(QStringLiteral(SKYRECKON_TEST_CORE_PATH));
        model.setCoreBinding(binding.get());
        model.setClock([this] { return now; });
        model.setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("Skyreckon.conf"))));
        QObject::connect(&model, &ObservationModel::operationFailed,
                         [this](const QString&) { ++failures; });
    }

    // One watch: Compute, a sight typed into every row, Compute fix, Exclude on and off for
    // each row, Compute Sun; the event loop runs the save.
    void watch(int cycle) {
        now += 37 * 60;  // a different sky, different stars every watch
        model.setLatitudeText(QString::number(40 + cycle % 20) + QStringLiteral(".150"));
        model.setSpeedText(QString::number(cycle % 12));
        model.compute();
        const skyreckon::model::utc::CivilTime c =
            skyreckon::model::utc::civilFromUnix(model.computeTime() + 120);
        int k = 0;
        for (StarSightRow* row : model.starRows()) {
            row->setAltDegText(QString::number(int(row->star().pos().alt())));
            row->setAltMinText(QString::number(10 + 7 * k++));
            row->setHourText(twoDigits(c.hour));
            row->setMinuteText(twoDigits(c.minute));
            row->setSecondText(twoDigits((c.second + 7 * k) % 60));
        }
        model.computeFix();
        fixes += model.fix() && model.fix()->valid() ? 1 : 0;
        for (int i = 0; i < model.starRows().size(); ++i) {
            model.setExcludedAt(i, true);
            model.setExcludedAt(i, false);
        }
        model.setSunAltitudeDegText(QStringLiteral("12"));
        model.setSunAltitudeMinText(QString::number(cycle % 60));
        model.setSunHourText(twoDigits(c.hour));
        model.setSunMinuteText(twoDigits(c.minute));
        model.computeSun();
        QCoreApplication::processEvents();
    }

    QTemporaryDir folder;
    std::unique_ptr<CoreBinding> binding;
    ObservationModel model;
    std::int64_t now = 1774033200;  // 2026-03-20 19:00:00 UTC
    int failures = 0;
    int fixes = 0;
};

TEST_F(LongRun, AThousandWatchesKeepMemoryFlat) {
    // The saves run on the store's thread, whose allocator caches fill over some hundreds of
    // watches (the heap in use rises by some 160 KiB and then stays); the warm-up covers that.
    constexpr int kWarmUp = 1000;
    constexpr int kWatches = 1000;
    for (int i = 0; i < kWarmUp; ++i) watch(i);
    const Memory before = measure(model);
    for (int i = 0; i < kWatches; ++i) watch(kWarmUp + i);
    const Memory queued = measureMemoryNow();  // the saves of the last watches may still wait
    const Memory after = measure(model);

    std::printf("memory after %d warm-up watches: heap in use %zu bytes, resident %zu KiB\n",
                kWarmUp, before.heapInUse, before.resident / 1024);
    std::printf("memory after %d more watches:    heap in use %zu bytes, resident %zu KiB\n",
                kWatches, after.heapInUse, after.resident / 1024);
    std::printf("memory before the queued saves ran:  heap in use %zu bytes, resident %zu KiB\n",
                queued.heapInUse, queued.resident / 1024);
    std::printf("valid fixes: %d of %d watches\n", fixes, kWarmUp + kWatches);
    RecordProperty("heap_before", std::to_string(before.heapInUse));
    RecordProperty("heap_after", std::to_string(after.heapInUse));
    RecordProperty("resident_before_kib", std::to_string(before.resident / 1024));
    RecordProperty("resident_after_kib", std::to_string(after.resident / 1024));
    RecordProperty("heap_with_saves_waiting", std::to_string(queued.heapInUse));

    EXPECT_EQ(failures, 0);
    EXPECT_GT(fixes, kWatches / 2);  // the watches really reached fixes
#ifndef SKYRECKON_UNDER_ASAN
    // The store's thread leaves some tens of KiB of allocator caches that vary from run to run;
    // a leak of the rows' texts (some 1.5 KiB a watch) or of a few small texts per watch would
    // show as well over this.
    const auto grown = std::int64_t(after.heapInUse) - std::int64_t(before.heapInUse);
    EXPECT_LT(grown, 128 * 1024) << "the heap grew by " << grown << " bytes";
    EXPECT_LT(std::int64_t(after.resident) - std::int64_t(before.resident), 2 * 1024 * 1024);
    // One queued save per Compute would hold some 1 KiB a watch, 1 MiB over the run.
    const auto waiting = std::int64_t(queued.heapInUse) - std::int64_t(after.heapInUse);
    EXPECT_LT(waiting, 128 * 1024) << "the saves still waiting held " << waiting << " bytes";
#endif
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
