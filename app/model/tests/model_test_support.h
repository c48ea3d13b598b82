// Shared fixture of the model tests: an ObservationModel on the real core (beside the test
// program), a clock the test sets, and a preference store in a temporary folder.
#pragma once

#include "model/observation_model.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>

#include <cstdint>
#include <memory>

using namespace skyreckon::binding;
using namespace skyreckon::model;

// 2026-03-20 19:00:00 UTC
constexpr std::int64_t kEquinoxEvening = 1774033200;

class ModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        model = std::make_unique<ObservationModel>();
        model->setCoreBinding(&binding());
        model->setClock([this] { return now; });
        model->setPreferenceStore(std::make_unique<PreferenceStore>(storePath()));
        changes = std::make_unique<QSignalSpy>(model.get(), &ObservationModel::changed);
        failures = std::make_unique<QSignalSpy>(model.get(), &ObservationModel::operationFailed);
    }

    virtual CoreBinding& binding() { return CoreBinding::instance(); }
    QString storePath() const { return folder.filePath(QStringLiteral("Skyreckon.conf")); }

    // Compute at a manual UTC date and time; position texts as typed.
    void computeAt(const QString& date, const QString& hour, const QString& minute,
                   const QString& second = QStringLiteral("00")) {
        model->setDateText(date);
        model->setHourText(hour);
        model->setMinuteText(minute);
        model->setSecondText(second);
        if (!model->manualUtc()) model->setManualUtc(true);
        model->compute();
    }

    QTemporaryDir folder;
    std::int64_t now = kEquinoxEvening;
    std::unique_ptr<ObservationModel> model;
    std::unique_ptr<QSignalSpy> changes;
    std::unique_ptr<QSignalSpy> failures;
};

inline int runModelTests(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
