// The model as QML sees it: created from the Skyreckon module, its inputs written and its results
// read by the property names the screens bind to, absent results as `undefined`.
#include "model_test_support.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>

namespace {

// Here the QML engine creates the model, as it does for the screens, and the tests then reach it
// both through expressions and through the C++ pointer. The core is the real one.
class ModelInQml : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The module is built into <build>/data; the test program lives in <build>/tests.
        engine.addImportPath(QCoreApplication::applicationDirPath() + "/../data");
        QQmlComponent component(&engine);
        component.setData("import Skyreckon\nObservationModel {}", QUrl());
        root.reset(component.create());
        // create() returns null when the import or the type cannot be resolved; the component's
        // error text then tells which.
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        model = qobject_cast<ObservationModel*>(root.get());
        ASSERT_NE(model, nullptr);
        model->setCoreBinding(&CoreBinding::instance());
        // The model takes ownership of the store. It lies in the temporary folder, so the test
        // does not touch the preferences of the user running it.
        model->setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath("Skyreckon.conf")));
    }

    // Evaluates with the model as scope object, so bare names such as latitudeText resolve to its
    // properties and methods. The text may hold several statements; the value of the last one is
    // returned. A script error fails the test but does not stop it.
    QVariant eval(const QString& expression)
    {
        QQmlExpression e(engine.rootContext(), model, expression);
        const QVariant value = e.evaluate();
        EXPECT_FALSE(e.hasError()) << expression.toStdString() << ": "
                                   << e.error().toString().toStdString();
        return value;
    }

    // The order of these members matters, as they are destroyed in reverse: first the model held
    // by root, then the engine, and the folder last. The pointer model does not own anything.
    QTemporaryDir folder;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    ObservationModel* model = nullptr;
};

TEST_F(ModelInQml, InputsAndResultsByName)
{
    // Before any Compute: absent results read as undefined.
    const struct {
        const char* expression;
        QVariant value;
    } before[] = {
        {"latitudeText", "50.000"},
        {"sky === undefined && sunPanel === undefined && fix === undefined", true},
        {"fixTime === undefined && observer === undefined && sunSight === undefined", true},
        {"hasSky", false},
        {"starRows.length", 0},
        {"message", ""},
    };
    // An absent message reads as an empty string, unlike the other absent results, which are
    // undefined.
    for (const auto& c : before)
        EXPECT_EQ(eval(c.expression), c.value) << c.expression;

    // The date is set before setManualUtc(true), which therefore fills nothing from the clock, and
    // compute() works with the typed 19:00:00.
    eval("latitudeText = '50.000'; longitudeText = '-4.000'; dateText = '2026-03-20';"
         "hourText = '19'; minuteText = '00'; secondText = '00'; setManualUtc(true); compute()");
    EXPECT_EQ(model->longitudeText(), "-4.000");
    EXPECT_EQ(model->computeTime(), kEquinoxEvening);

    const struct {
        const char* expression;
        QVariant value;
    } after[] = {
        {"hasSky && sky.stars.length === 33 && sky.stars[0].number === 1", true},
        {"starRows.length", 6},
        {"starRows[0].star.name", "Alkaid"},
        {"starRows[0].star.pos.az > 0 && starRows[0].star.pos.alt > 15", true},
        {"starRows[0].hourText + ':' + starRows[0].minuteText + ':' + starRows[0].secondText",
         "19:00:00"},
        {"starRows[0].excluded", false},
        {"sunPanel.sun.gha === sky.sun.gha", true},
        {"sunPanel.riseSet.status", 0},
        {"typeof sunPanel.riseSet.riseMin === 'number' && sunPanel.riseSet.hasRise", true},
        {"sunPanel.twilight.length > 0 && typeof sunPanel.twilight[0].evening === 'boolean'", true},
        {"sunPanel.passage.minute > 0 && sunPanel.passage.max_alt > 0", true},
        {"observer.lat === 50 && observer.lon === -4 && observer.eye_height_m === 3", true},
        {"reducedSights.length", 0},
    };
    // The dotted names reach into nested values and list elements, and the typeof checks make sure
    // that numbers and booleans arrive as such in the script.
    for (const auto& c : after)
        EXPECT_EQ(eval(c.expression), c.value) << c.expression;

    // Row texts are written in place; Exclude and Compute fix run from QML.
    eval("for (let i = 0; i < starRows.length; ++i) {"
         "  starRows[i].altDegText = starRows[i].star.pos.alt.toFixed(4); }"
         "computeFix(); setExcluded(starRows[5], true)");
    EXPECT_TRUE(model->starRows()[5]->excluded());
    const struct {
        const char* expression;
        QVariant value;
    } fixed[] = {
        {"reducedSights.length", 5},
        {"typeof reducedSights[0].intercept_nm === 'number'", true},
        {"fix.valid && fix.count === 5", true},
        {"fixTime - computeTime", 900},
        {"starRows[5].excluded", true},
        {"plotLines().length === 5 && plotLines()[0].label === 'Alkaid'", true},
        {"plotLines()[1].azimuth === reducedSights[1].zn_deg", true},
        {"sunPlotLines().length", 0},
        {"clockNow() > 0", true},
        {"welcomeAtStart()", true},
        {"readPreference('no.such.key') === undefined", true},
    };
    for (const auto& c : fixed)
        EXPECT_EQ(eval(c.expression), c.value) << c.expression;

    eval("sunAltitudeDegText = '10'; sunHourText = '15'; computeSun()");
    // With the hour set to 15, the sight is at 15:00:00 on the date of Compute, 4 hours or 14400
    // seconds before 19:00:00.
    EXPECT_EQ(eval("sunSight.sight.body === 0 && sunSight.time === computeTime - 14400"), true);
    EXPECT_EQ(eval("sunPlotLines()[0].label"), QString::fromUtf8("\u2600 Sun"));
}

TEST_F(ModelInQml, BindCoreReportsTheStartupErrorText)
{
    // An empty text means that the core was bound without an error.
    EXPECT_EQ(eval("bindCore()"), QString());
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the tests run because they rely on it: the fixture asks it for the program's
    // folder, the QML engine needs it, and the saving tests process its events.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
