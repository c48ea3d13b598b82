// Tests of CoreBinding: every operation against the real core (each field compared with a
// direct call of the same export), and the failure paths through tiny fake cores.
#include "binding/core_binding.h"
#include "loader_messages.h"
#include "nocta_core_ffi.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>

#include <dlfcn.h>

#include <cstring>
#include <string>

using namespace skyreckon::binding;

namespace {

// The path is derived from the running test program, so a QCoreApplication must exist before the
// first call. That is why main builds one before it runs the tests.
QString programFolderCore() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(CoreBinding::libraryFileName());
}

// The file name is the same in all variants, so each has a folder of its own. The variant "size3"
// gives FAKE_CORE_DIR, then /size3/, then the library's usual name.
QString fakeCore(const char* variant) {
    return QStringLiteral(FAKE_CORE_DIR "/%1/").arg(QLatin1String(variant)) +
           CoreBinding::libraryFileName();
}

// The library opened directly, to call its exports without the binding.
class DirectCore {
public:
    // RTLD_LOCAL keeps these exports out of the global symbol scope, as the real core and the
    // fakes define the same names. Opening a file that is already loaded gives the same copy, with
    // its reference count raised.
    explicit DirectCore(const QString& path)
        : m_handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {}
    // Closing drops one reference. The library stays loaded while another handle to it is open.
    ~DirectCore() {
        if (m_handle) dlclose(m_handle);
    }
    bool isOpen() const { return m_handle != nullptr; }
    // dlsym gives a bare address, so the caller supplies the exact pointer type. Tests of the core
    // take it from the header with decltype, which keeps both signatures in step. An export that
    // isn't there comes back as null.
    template <class Fn>
    Fn get(const char* name) const {
        return reinterpret_cast<Fn>(dlsym(m_handle, name));
    }

private:
    void* m_handle;
};

// The text for a call that throws nothing matches no expected message, so a missing exception
// shows up as an ordinary mismatch. Exceptions not derived from std::exception pass through.
std::string errorText(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

// ---- the real core ---------------------------------------------------------------------------

class RealCore : public ::testing::Test {
protected:
    // One binding serves all tests of the suite. release() hands ownership to the raw static
    // pointer, and TearDownTestSuite deletes it.
    static void SetUpTestSuite() { binding = CoreBinding::open(programFolderCore()).release(); }
    static void TearDownTestSuite() {
        delete binding;
        binding = nullptr;
    }
    static CoreBinding* binding;
    // GoogleTest builds a new fixture for each test, so this handle is opened and closed every
    // time, unlike the shared binding.
    DirectCore direct{programFolderCore()};
};
CoreBinding* RealCore::binding = nullptr;

constexpr std::int64_t kEquinoxEvening = 1774033200;  // 2026-03-20 19:00:00 UTC

TEST_F(RealCore, InstanceOpensTheCoreBesideTheProgram) {
    CoreBinding& first = CoreBinding::instance();
    EXPECT_EQ(&first, &CoreBinding::instance());
    EXPECT_EQ(first.libraryPath(), programFolderCore());
}

TEST_F(RealCore, PassThroughConversions) {
    // The digits after the point are minutes, not a fraction: 50.300 is 50 degrees 30.0 minutes,
    // hence 50.5. Minutes above 59 are carried over, not refused: 50.75 is 50 + 75/60 = 51.25.
    EXPECT_DOUBLE_EQ(binding->ddmmToDeg(50.300), 50.5);
    EXPECT_DOUBLE_EQ(binding->ddmmToDeg(-2.000), -2.0);
    EXPECT_DOUBLE_EQ(binding->ddmmToDeg(50.75), 51.25);
    EXPECT_EQ(binding->unixFromCivil(2026, 3, 20, 19, 0, 0), kEquinoxEvening);
    // A day past the end of the month rolls over. February 2026 has 28 days, so the 30th is 2
    // March.
    EXPECT_EQ(binding->unixFromCivil(2026, 2, 30, 12, 0, 0),
              binding->unixFromCivil(2026, 3, 2, 12, 0, 0));
    // 19:00 already lies on a quarter hour, yet the reference is the next one, 19:15, and not the
    // time itself.
    EXPECT_EQ(binding->fixReferenceTime(kEquinoxEvening), kEquinoxEvening + 900);
}

TEST_F(RealCore, CoreVersionIsTheLibrarysOwnText) {
    const auto version = direct.get<decltype(&nocta_version)>("nocta_version");
    EXPECT_EQ(binding->coreVersion(), QString::fromLatin1(version()));
    // The comparison above would pass with any text that both sides share. This one pins the
    // version, so it has to change together with the core's.
    EXPECT_EQ(binding->coreVersion(), QStringLiteral("3.0.1-core"));
}

// Both sides run the same calculation on the same input, so the values are compared for equality
// and not within a tolerance. The cases cover both hemispheres, time zero and a place close to the
// pole.
TEST_F(RealCore, SkyViewCopiesEveryStarAndTheSun) {
    const auto sky = direct.get<decltype(&nocta_sky)>("nocta_sky");
    ASSERT_NE(sky, nullptr);
    const struct {
        std::int64_t t;
        double lat, lon;
    } cases[] = {{kEquinoxEvening, 50.0, -4.0}, {0, -33.9, 18.4}, {2000000000, 89.9, 179.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        nocta_sky_view expected{};
        sky(c.t, c.lat, c.lon, &expected);
        const SkyResult result = binding->skyView(c.t, c.lat, c.lon);
        EXPECT_EQ(result.sun(), BodyPosition(expected.sun.gha, expected.sun.dec, expected.sun.alt,
                                             expected.sun.az));
        // The loop below indexes 33 entries, so a wrong size has to end the test here.
        ASSERT_EQ(result.stars().size(), 33);
        for (int k = 0; k < 33; ++k) {
            const StarEntry& star = result.stars()[k];
            const nocta_star_pos& e = expected.stars[k];
            // Star numbers start at 1 and list positions at 0.
            EXPECT_EQ(star.number(), k + 1);
            EXPECT_EQ(star.name(), QString::fromLatin1(e.name));
            EXPECT_FALSE(star.name().isEmpty());
            // The native name is a fixed field of 16 bytes. Converting all of it would carry the
            // padding zeros of a shorter name into the QString.
            EXPECT_FALSE(star.name().contains(QChar(0)));
            EXPECT_EQ(star.pos(), BodyPosition(e.pos.gha, e.pos.dec, e.pos.alt, e.pos.az));
        }
    }
}

// The selection holds positions in the star list, not star numbers, so the names are looked up
// with at(position). The list comparison also checks the order.
TEST_F(RealCore, SelectStarsGivesTheCoresChoiceInOrder) {
    const SkyResult sky = binding->skyView(kEquinoxEvening, 50.0, -4.0);
    const QList<int> selection = binding->selectStars(kEquinoxEvening, 50.0, -4.0);
    QStringList names;
    for (int position : selection) names << sky.stars().at(position).name();
    EXPECT_EQ(names, QStringList({"Alkaid", "Regulus", "Pollux", "Sirius", "Rigel", "Mirfak"}));
}

// The observer's six values differ from one another, so two swapped on the way to the core can
// change the result. Both sight times lie before the reference, by 8100 and 900 seconds. With
// equal times there would be no run, and a lost course or speed would go unnoticed.
TEST_F(RealCore, ReduceSightCopiesAllElevenFields) {
    const auto reduce = direct.get<decltype(&nocta_reduce_sight)>("nocta_reduce_sight");
    const ObserverValues observer(50.5, -2.0, 3.0, -1.5, 45.0, 12.0);
    const nocta_observer nativeObserver{50.5, -2.0, 3.0, -1.5, 45.0, 12.0};
    for (const SightInput& sight :
         {SightInput(0, kEquinoxEvening - 7200, 10.25), SightInput(11, kEquinoxEvening, 35.5)}) {
        const std::int64_t reference = kEquinoxEvening + 900;
        nocta_sight nativeSight{};
        nativeSight.body = sight.body();
        nativeSight.time = sight.time();
        nativeSight.hs_deg = sight.hs_deg();
        nocta_sight_result e{};
        // The direct call has to succeed first, or the comparison would be with a record the core
        // did not fill.
        ASSERT_EQ(reduce(&nativeObserver, &nativeSight, reference, &e), 0);

        const ReducedSight::Fields f = binding->reduceSight(observer, sight, reference).fields();
        // The values are matched to the fields by position, so this order must follow the
        // declaration of ReducedSight::Fields.
        ReducedSight::Fields expected{e.body,
                                      e.time,
                                      e.hc_deg,
                                      e.zn_deg,
                                      e.dip_arcmin,
                                      e.refraction_arcmin,
                                      e.sd_parallax_arcmin,
                                      e.ho_deg,
                                      e.run_arcmin,
                                      e.ho_adv_deg,
                                      e.intercept_nm};
        EXPECT_EQ(f, expected);
        EXPECT_NE(f.run_arcmin, 0.0);  // the vessel's run was applied: course and speed arrived
    }
}

// 34 is one past the last star of the sky view, and -1 is one below body 0, which the test above
// reduces. The message carries both the core's status and the body.
TEST_F(RealCore, ReduceSightOfAnUnknownBodyRaisesTheArgumentError) {
    const ObserverValues observer(50.5, -2.0, 3.0, 0, 0, 0);
    for (int body : {34, -1}) {
        try {
            binding->reduceSight(observer, SightInput(body, kEquinoxEvening, 30.0),
                                 kEquinoxEvening);
            // ADD_FAILURE records the failure and goes on, so the second body is still tried.
            ADD_FAILURE() << "no error for body " << body;
        } catch (const CoreArgumentError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "nocta_reduce_sight failed (-2) for body " + std::to_string(body));
        }
    }
}

// The binding's sights go from native records to ReducedSight and back before the fix, while the
// direct path keeps them native throughout. A field that the fix uses and the way back loses would
// make the two results differ.
TEST_F(RealCore, SolveFixWritesTheSightsBackAndReadsTheResult) {
    const ObserverValues observer(50.5, -2.0, 3.0, 0, 0, 0);
    QList<ReducedSight> sights;
    const struct {
        int body;
        double hs;
    } entries[] = {{11, 40.0}, {2, 20.0}, {25, 30.0}};
    for (const auto& entry : entries)
        sights << binding->reduceSight(observer, SightInput(entry.body, kEquinoxEvening, entry.hs),
                                       kEquinoxEvening + 900);

    const auto fix = direct.get<decltype(&nocta_fix)>("nocta_fix");
    const nocta_observer nativeObserver{50.5, -2.0, 3.0, 0, 0, 0};
    nocta_sight_result native[3]{};
    const auto reduce = direct.get<decltype(&nocta_reduce_sight)>("nocta_reduce_sight");
    for (int i = 0; i < 3; ++i) {
        nocta_sight s{};
        s.body = entries[i].body;
        s.time = kEquinoxEvening;
        s.hs_deg = entries[i].hs;
        reduce(&nativeObserver, &s, kEquinoxEvening + 900, &native[i]);
    }
    nocta_fix_result e{};
    fix(&nativeObserver, native, 3, &e);
    // Without a solved fix the comparison below would say little about the copied position.
    ASSERT_EQ(e.valid, 1);

    EXPECT_EQ(binding->solveFix(observer, sights),
              FixResult(true, 3, e.dlat_nm, e.ddep_nm, e.lat, e.lon));
}

// An empty list is an answer and not an error: no exception, zero shifts, and the observer's own
// position returned.
TEST_F(RealCore, SolveFixOfAnEmptyListIsNotValid) {
    const FixResult fix = binding->solveFix(ObserverValues(50.5, -2.0, 3, 0, 0, 0), {});
    EXPECT_FALSE(fix.valid());
    EXPECT_EQ(fix.count(), 0);
    EXPECT_EQ(fix.dlat_nm(), 0.0);
    EXPECT_EQ(fix.ddep_nm(), 0.0);
    EXPECT_DOUBLE_EQ(fix.lat(), 50.5);
    EXPECT_DOUBLE_EQ(fix.lon(), -2.0);
}

// Azimuths 90 and 270 give two parallel lines running north and south, so nothing fixes the
// latitude. The count still includes both sights, and the latitude stays the observer's.
TEST_F(RealCore, SolveFixOfOppositeAzimuthsIsNotValid) {
    const ObserverValues observer(50.5, -2.0, 3, 0, 0, 0);
    // The figures fit together: 29.9 observed less 30.0 calculated is -0.1 degree, or -6.0
    // nautical miles of intercept.
    ReducedSight::Fields east{11, kEquinoxEvening, 30.0, 90.0, 3.0, 1.6, 0, 29.9, 0, 29.9, -6.0};
    ReducedSight::Fields west = east;
    west.body = 25;
    west.zn_deg = 270.0;
    west.intercept_nm = 4.0;
    const FixResult fix = binding->solveFix(observer, {ReducedSight(east), ReducedSight(west)});
    EXPECT_FALSE(fix.valid());
    EXPECT_EQ(fix.count(), 2);
    EXPECT_DOUBLE_EQ(fix.lat(), 50.5);
}

// The minute and azimuth of an event mean something only when its flag is set. The binding has to
// turn them into an empty optional otherwise, not pass on a number that looks like a time.
TEST_F(RealCore, SunEventsCopyWhatTheCoreFound) {
    const auto riseSet = direct.get<decltype(&nocta_sun_rise_set)>("nocta_sun_rise_set");
    const auto twilight = direct.get<decltype(&nocta_nautical_twilight)>("nocta_nautical_twilight");
    const auto culmination = direct.get<decltype(&nocta_sun_culmination)>("nocta_sun_culmination");
    // An ordinary day, polar day, polar night.
    const struct {
        int y, m, d;
        double lat, lon;
    } cases[] = {{2026, 3, 20, 50.0, -4.0}, {2026, 6, 21, 80.0, 0.0}, {2026, 12, 21, 80.0, 0.0}};
    for (const auto& c : cases) {
        // Latitude plus month tells the cases apart in a failure message: 53, 86 and 92.
        SCOPED_TRACE(c.lat + c.m);
        nocta_rise_set rs{};
        riseSet(c.y, c.m, c.d, c.lat, c.lon, &rs);
        const SunRiseSet result = binding->sunRiseSet(c.y, c.m, c.d, c.lat, c.lon);
        EXPECT_EQ(result.status(), rs.status);
        EXPECT_EQ(result.hasRise(), rs.has_rise == 1);
        EXPECT_EQ(result.hasSet(), rs.has_set == 1);
        EXPECT_EQ(result.riseMin(), rs.has_rise ? std::optional(rs.rise_min) : std::nullopt);
        EXPECT_EQ(result.riseAz(), rs.has_rise ? std::optional(rs.rise_az) : std::nullopt);
        EXPECT_EQ(result.setMin(), rs.has_set ? std::optional(rs.set_min) : std::nullopt);
        EXPECT_EQ(result.setAz(), rs.has_set ? std::optional(rs.set_az) : std::nullopt);

        nocta_twilight tw{};
        twilight(c.y, c.m, c.d, c.lat, c.lon, &tw);
        const QList<TwilightWindow> windows =
            binding->nauticalTwilight(c.y, c.m, c.d, c.lat, c.lon);
        ASSERT_EQ(windows.size(), tw.count);
        for (int k = 0; k < tw.count; ++k)
            EXPECT_EQ(windows[k], TwilightWindow(tw.windows[k].start_min, tw.windows[k].end_min,
                                                 tw.windows[k].evening != 0));

        nocta_culmination cu{};
        culmination(c.y, c.m, c.d, c.lat, c.lon, &cu);
        EXPECT_EQ(binding->sunCulmination(c.y, c.m, c.d, c.lat, c.lon),
                  MeridianPassage(cu.minute, cu.max_alt));
    }
    // The first case has a rising and a setting; polar day and night have neither.
    EXPECT_TRUE(binding->sunRiseSet(2026, 3, 20, 50.0, -4.0).hasRise());
    // Status 1 is the sun staying up all day, status 2 the sun staying down.
    EXPECT_EQ(binding->sunRiseSet(2026, 6, 21, 80.0, 0.0).status(), 1);
    EXPECT_EQ(binding->sunRiseSet(2026, 12, 21, 80.0, 0.0).status(), 2);
}

// ---- creation failures and the fake cores ----------------------------------------------------

struct Probes {
    // The counters are globals of the fake library, so this handle sees the binding's calls
    // because both share one loaded copy. Opened before the binding, it also keeps the counters
    // alive when creation fails and the binding lets go of the library.
    explicit Probes(const QString& path) : core(path) {}
    // This is a bit mask and not a count: asking for types 0, 1 and 2 gives 0b111, however often
    // each is asked.
    int sizeQueries() const { return core.get<int (*)()>("fake_size_queries")(); }
    int otherCalls() const { return core.get<int (*)()>("fake_other_calls")(); }
    bool allZeroFilled() const { return core.get<int (*)()>("fake_all_zero_filled")() == 1; }
    DirectCore core;
};

// The types are checked in rising order and the first difference ends the check. In "size2and5"
// bits 0 to 2 are set, so type 5, wrong as well, is never reached.
TEST(BindingCreation, ASizeMismatchEndsCreationAtTheFirstDifference) {
    const struct {
        const char* variant;
        const char* text;
        int typesAsked;  // bit mask of the record types the check asked
    } cases[] = {
        {"size3", "Bad state: Native struct #3 has size 40 but Skyreckon expects 48", 0b1111},
        {"size2and5", "Bad state: Native struct #2 has size 1880 but Skyreckon expects 1888",
         0b111},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        Probes probes(fakeCore(c.variant));  // keeps the fake loaded to read its probes
        ASSERT_TRUE(probes.core.isOpen());
        EXPECT_EQ(errorText([&] { CoreBinding::open(fakeCore(c.variant)); }), c.text);
        EXPECT_EQ(probes.sizeQueries(), c.typesAsked);
        // No other export may run before the sizes agree, since a core with a larger record would
        // write past the binding's.
        EXPECT_EQ(probes.otherCalls(), 0);
    }
    // errorText compares only the message, so the exception's type is checked separately.
    EXPECT_THROW(CoreBinding::open(fakeCore("size3")), CoreStateError);
}

// Each variant lacks one export. Creation has to fail for either, rather than leave the gap to be
// found at the first call.
TEST(BindingCreation, AMissingExportFailsWithTheLoadersText) {
    for (const char* missing : {"nocta_version", "nocta_deg_to_ddmm"}) {
        SCOPED_TRACE(missing);
        const char* variant =
            std::strcmp(missing, "nocta_version") == 0 ? "no_version" : "no_deg_to_ddmm";
        try {
            CoreBinding::open(fakeCore(variant));
            ADD_FAILURE() << "bound a library without " << missing;
        } catch (const CoreLoadError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(missing), std::string::npos) << text;
            // The loader writes in the user's language, so the phrase is looked up in the same
            // catalogue instead of being compared in English.
            EXPECT_NE(text.find(loaderPhrase("undefined symbol")), std::string::npos) << text;
        }
    }
}

TEST(BindingCreation, AMissingFileFailsWithTheLoadersText) {
    const QString path = QDir::temp().absoluteFilePath("no-such-folder/libnocta_core_ffi.so");
    try {
        CoreBinding::open(path);
        ADD_FAILURE() << "opened a missing file";
    } catch (const CoreLoadError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find(path.toStdString()), std::string::npos) << text;
        EXPECT_NE(text.find(noSuchFileText()), std::string::npos) << text;
    }
}

// The name of star 33 fills its 16 bytes with no terminating zero, so a copy that looks for the
// zero would run past the field.
TEST(BindingFake, NativeRecordsArriveZeroFilledAndNamesStopAtSixteenBytes) {
    Probes probes(fakeCore("ok"));
    const auto binding = CoreBinding::open(fakeCore("ok"));
    const SkyResult sky = binding->skyView(0, 1, 2);
    EXPECT_EQ(sky.stars()[0].name(), "Fake1");
    EXPECT_EQ(sky.stars()[32].name(), "SixteenCharName!");
    // The fake's order is unsorted on purpose of the check: a binding that sorted the positions
    // would give 0, 1, 2.
    EXPECT_EQ(binding->selectStars(0, 1, 2), QList<int>({2, 0, 1}));
    const ObserverValues observer(1, 2, 3, 4, 5, 6);
    const ReducedSight sight = binding->reduceSight(observer, SightInput(5, 100, 30.0), 900);
    EXPECT_EQ(sight.body(), 5);
    EXPECT_EQ(sight.time(), 100);
    EXPECT_DOUBLE_EQ(sight.dip_arcmin(), 3.0);  // eye height arrived in its field
    // The fake returns (900 - 100) / 60, which shows that the reference and the sight's time each
    // reached their place.
    EXPECT_DOUBLE_EQ(sight.run_arcmin(), 800.0 / 60.0);
    // Both sights have the same azimuth, so the fake finds no solution and returns -2. The binding
    // must not throw for that status here, unlike for a failed reduction.
    binding->solveFix(observer, {sight, sight});
    binding->sunRiseSet(2026, 1, 1, 0, 0);
    binding->nauticalTwilight(2026, 1, 1, 0, 0);
    binding->sunCulmination(2026, 1, 1, 0, 0);
    // The fake's flag never returns to true once a record arrives with a byte set, so one check at
    // the end covers all the calls above.
    EXPECT_TRUE(probes.allZeroFilled());
}

TEST(BindingFake, ReduceSightFailureAndTooManyTwilightWindows) {
    const auto failing = CoreBinding::open(fakeCore("reduce_fails"));
    const ObserverValues observer(1, 2, 3, 4, 5, 6);
    // Body 1 succeeds in the same library, so the error below comes from the status of that one
    // call.
    EXPECT_NO_THROW(failing->reduceSight(observer, SightInput(1, 0, 30), 0));
    EXPECT_EQ(errorText([&] { failing->reduceSight(observer, SightInput(2, 0, 30), 0); }),
              "nocta_reduce_sight failed (-2) for body 2");

    const auto fiveWindows = CoreBinding::open(fakeCore("twilight5"));
    // The reported count exceeds the windows the record can hold, so it has to be checked before
    // it is used as an index.
    EXPECT_THROW(fiveWindows->nauticalTwilight(2026, 1, 1, 0, 0), std::out_of_range);
}

}  // namespace

// The application object comes first because the library path depends on it. On Unix its
// constructor also sets the locale from the environment, and the loader's messages follow that
// locale.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
