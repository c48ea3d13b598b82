/*
 * Binds the native core library at run time and offers its C functions as methods that take and
 * return the program's own value types. instance() or open() loads the library, and bind()
 * resolves the exports and compares record sizes before a CoreBinding exists, so the operations
 * can use the function pointers without checking them. An operation that exchanges records
 * zero-fills them, makes the native call and copies the outcome into a value object, so native
 * memory does not reach the caller. Failures are thrown as exceptions. The binding made by
 * instance() is stored and shared by later calls.
 */
#include "binding/core_binding.h"

#include "binding/core_library.h"
#include "nocta_core_ffi.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace skyreckon::binding {

// ---------------------------------------------------------------------------------------------
// The resolved exports, in the order in which they are looked up

struct CoreBinding::Exports {
    // The types are taken from the header's declarations, so a changed signature there reaches the
    // calls below at compile time. A lookup by name at run time cannot check the signature.
    decltype(&nocta_version) version = nullptr;
    decltype(&nocta_struct_size) structSize = nullptr;
    decltype(&nocta_ddmm_to_deg) ddmmToDeg = nullptr;
    decltype(&nocta_deg_to_ddmm) degToDdmm = nullptr;  // resolved, unused
    decltype(&nocta_unix_from_civil) unixFromCivil = nullptr;
    decltype(&nocta_sky) sky = nullptr;
    decltype(&nocta_select_stars) selectStars = nullptr;
    decltype(&nocta_fix_reference_time) fixReferenceTime = nullptr;
    decltype(&nocta_reduce_sight) reduceSight = nullptr;
    decltype(&nocta_fix) fix = nullptr;
    decltype(&nocta_sun_rise_set) sunRiseSet = nullptr;
    decltype(&nocta_nautical_twilight) nauticalTwilight = nullptr;
    decltype(&nocta_sun_culmination) sunCulmination = nullptr;
};

namespace {

// Record sizes as this program was compiled with them, by record type number.
constexpr int kExpectedSizes[] = {
    int(sizeof(nocta_body_pos)),    int(sizeof(nocta_star_pos)), int(sizeof(nocta_sky_view)),
    int(sizeof(nocta_observer)),    int(sizeof(nocta_sight)),    int(sizeof(nocta_sight_result)),
    int(sizeof(nocta_fix_result)),  int(sizeof(nocta_rise_set)), int(sizeof(nocta_twilight)),
    int(sizeof(nocta_culmination)),
};
// Both the length of the index array and the limit passed to the native function, so the two
// cannot drift apart.
constexpr int kSelectCapacity = 6;

// A native record owned by one call: zero-filled in full (padding included) before use.
template <class T>
void zeroFill(T& record) {
    // Suits plain C records only, since it overwrites the bytes without regard to constructors. An
    // array passed by reference keeps its type, so sizeof(T) covers all its elements and not a
    // pointer.
    std::memset(static_cast<void*>(&record), 0, sizeof(T));
}

// A static inside a function is built at the first call, so it does not depend on the order in
// which other globals are set up. It is returned by reference so that instance() can fill it.
std::unique_ptr<CoreBinding>& storedInstance() {
    static std::unique_ptr<CoreBinding> binding;
    return binding;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation

QString CoreBinding::libraryFileName() {
    return coreLibraryFileName();
}

// Does no checking of its own: bind() calls it after the exports and record sizes have passed.
CoreBinding::CoreBinding(void* handle, QString path, std::unique_ptr<Exports> exports)
    : m_handle(handle), m_path(std::move(path)), m_fn(std::move(exports)) {}

// The library stays loaded until the process ends: nothing is unloaded here, so no function
// pointer handed out while the binding lived can dangle.
CoreBinding::~CoreBinding() = default;

QString CoreBinding::libraryPath() const {
    return m_path;
}

// The guard holds the handle while a step can still throw; release() passes it to the binding at
// the very end. The caller gives up the handle in either case.
std::unique_ptr<CoreBinding> CoreBinding::bind(void* handle, const QString& path) {
    LibraryGuard guard(handle);
    auto fn = std::make_unique<Exports>();
    QString error;
    // The chain stops at the first export that cannot be found, so the error describes that one.
    // The size query must be among the resolved exports before the loop below can use it.
    const bool resolved =
        resolveSymbol(handle, "nocta_version", fn->version, &error) &&
        resolveSymbol(handle, "nocta_struct_size", fn->structSize, &error) &&
        resolveSymbol(handle, "nocta_ddmm_to_deg", fn->ddmmToDeg, &error) &&
        resolveSymbol(handle, "nocta_deg_to_ddmm", fn->degToDdmm, &error) &&
        resolveSymbol(handle, "nocta_unix_from_civil", fn->unixFromCivil, &error) &&
        resolveSymbol(handle, "nocta_sky", fn->sky, &error) &&
        resolveSymbol(handle, "nocta_select_stars", fn->selectStars, &error) &&
        resolveSymbol(handle, "nocta_fix_reference_time", fn->fixReferenceTime, &error) &&
        resolveSymbol(handle, "nocta_reduce_sight", fn->reduceSight, &error) &&
        resolveSymbol(handle, "nocta_fix", fn->fix, &error) &&
        resolveSymbol(handle, "nocta_sun_rise_set", fn->sunRiseSet, &error) &&
        resolveSymbol(handle, "nocta_nautical_twilight", fn->nauticalTwilight, &error) &&
        resolveSymbol(handle, "nocta_sun_culmination", fn->sunCulmination, &error);
    if (!resolved) throw CoreLoadError(error.toStdString());

    // The layout check: stop at the first record type whose size differs; later types are not
    // asked and no other export is called before this passes.
    for (int type = 0; type < int(std::size(kExpectedSizes)); ++type) {
        const int reported = fn->structSize(type);
        if (reported != kExpectedSizes[type]) {
            throw CoreStateError("Bad state: Native struct #" + std::to_string(type) +
                                 " has size " + std::to_string(reported) +
                                 " but Skyreckon expects " + std::to_string(kExpectedSizes[type]));
        }
    }
    return std::unique_ptr<CoreBinding>(new CoreBinding(guard.release(), path, std::move(fn)));
}

// Makes a separate binding that the caller owns; the one shared through instance() is neither used
// nor replaced.
std::unique_ptr<CoreBinding> CoreBinding::open(const QString& libraryPath) {
    QString error;
    void* handle = openLibrary(libraryPath, QFileInfo(libraryPath).isAbsolute(), &error);
    if (!handle) throw CoreLoadError(error.toStdString());
    return bind(handle, libraryPath);
}

// Loads on the first call and returns the stored binding afterwards. The binding is stored only
// once bind() has succeeded, so after an exception the next call tries again from the start.
CoreBinding& CoreBinding::instance() {
    std::unique_ptr<CoreBinding>& stored = storedInstance();
    if (stored) return *stored;

    // 1. The program's own folder, by absolute path.
    QString programFolderPath;
    QString programFolderError;
    // applicationDirPath() needs an application object. Without one this step is skipped, the path
    // stays empty and the search's error is the one reported.
    if (QCoreApplication::instance()) {
        programFolderPath =
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(libraryFileName());
        if (void* handle = openLibrary(programFolderPath, true, &programFolderError)) {
            // If bind() throws here, the exception leaves instance() at once. A library that loads
            // from the program's folder but does not fit is therefore reported, and not quietly
            // replaced by another copy from the search path.
            stored = bind(handle, programFolderPath);
            return *stored;
        }
    }
    // 2. The platform's standard search by bare file name.
    QString searchError;
    if (void* handle = openLibrary(libraryFileName(), false, &searchError)) {
        stored = bind(handle, libraryFileName());
        return *stored;
    }
    // A file that is present in the program's folder but cannot be loaded says more about the
    // installation than the search that followed it.
    const bool presentButBroken =
        !programFolderPath.isEmpty() && QFileInfo::exists(programFolderPath);
    throw CoreLoadError((presentButBroken ? programFolderError : searchError).toStdString());
}

// ---------------------------------------------------------------------------------------------
// Operations

QString CoreBinding::coreVersion() const {
    const char* text = m_fn->version();
    // A null version gives a null QString, which callers can test with isNull().
    return text ? QString::fromLatin1(text) : QString();
}

double CoreBinding::ddmmToDeg(double ddmm) const {
    return m_fn->ddmmToDeg(ddmm);
}

std::int64_t CoreBinding::unixFromCivil(std::int64_t year, std::int64_t month, std::int64_t day,
                                        std::int64_t hour, std::int64_t minute,
                                        std::int64_t second) const {
    // The native function takes 32-bit fields, so callers must keep each part of the date within
    // that range; the result is a full 64-bit value.
    return m_fn->unixFromCivil(static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
                               static_cast<std::int32_t>(day), static_cast<std::int32_t>(hour),
                               static_cast<std::int32_t>(minute),
                               static_cast<std::int32_t>(second));
}

namespace {
// The arguments go by position, so their order here must match the constructor of BodyPosition:
// four doubles in the wrong order would still compile.
BodyPosition toBodyPosition(const nocta_body_pos& p) {
    return BodyPosition(p.gha, p.dec, p.alt, p.az);
}
}  // namespace

SkyResult CoreBinding::skyView(std::int64_t t, double lat, double lon) const {
    nocta_sky_view view;
    zeroFill(view);
    m_fn->sky(t, lat, lon, &view);

    QList<StarEntry> stars;
    // Stars are appended in the order of view.stars with none left out. An index from
    // selectStars() for the same time and place therefore also fits this list.
    stars.reserve(NOCTA_STAR_COUNT);
    for (const nocta_star_pos& star : view.stars) {
        // The name runs to the first zero byte, or over all 16 bytes when none is zero.
        const char* end =
            static_cast<const char*>(std::memchr(star.name, 0, NOCTA_STAR_NAME_BYTES));
        // The explicit length keeps fromLatin1() from reading on into the next field when the name
        // fills all its bytes. "Vega" followed by a zero gives 4.
        const qsizetype length = end ? end - star.name : NOCTA_STAR_NAME_BYTES;
        stars.append(StarEntry(star.number, QString::fromLatin1(star.name, length),
                               toBodyPosition(star.pos)));
    }
    return SkyResult(toBodyPosition(view.sun), std::move(stars));
}

// Works out the sky again from time and place, because the native selection needs the whole native
// view and skyView() returns only converted values.
QList<int> CoreBinding::selectStars(std::int64_t t, double lat, double lon) const {
    nocta_sky_view view;
    zeroFill(view);
    std::int32_t indices[kSelectCapacity];
    zeroFill(indices);
    m_fn->sky(t, lat, lon, &view);
    const std::int32_t count = m_fn->selectStars(&view, indices, kSelectCapacity);
    // Checked before the loop, which would otherwise read past the end of indices. A count of 0 is
    // valid and gives an empty list.
    if (count < 0 || count > kSelectCapacity)
        throw std::out_of_range("nocta_select_stars returned " + std::to_string(count) +
                                " for a capacity of " + std::to_string(kSelectCapacity));

    QList<int> selection;
    selection.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Callers use these numbers as positions in the star list, so one bad index rejects the
        // whole selection instead of being dropped.
        if (indices[i] < 0 || indices[i] >= NOCTA_STAR_COUNT)
            throw std::out_of_range("nocta_select_stars chose star index " +
                                    std::to_string(indices[i]) + " outside 0.." +
                                    std::to_string(NOCTA_STAR_COUNT - 1));
        selection.append(indices[i]);
    }
    return selection;
}

std::int64_t CoreBinding::fixReferenceTime(std::int64_t t) const {
    return m_fn->fixReferenceTime(t);
}

namespace {
// Fills a record that the caller has already zeroed; both reduceSight() and solveFix() describe
// the observer through it.
void writeObserver(const ObserverValues& o, nocta_observer& out) {
    out.lat = o.lat();
    out.lon = o.lon();
    out.eye_height_m = o.eye_height_m();
    out.index_corr_arcmin = o.index_corr_arcmin();
    out.course_deg = o.course_deg();
    out.speed_kn = o.speed_kn();
}

// Together with writeReducedSight() this carries a sight from reduceSight() to solveFix(). A field
// added to one must be added to the other, or its value is lost on the way and the fix is worked
// out with a zero.
ReducedSight toReducedSight(const nocta_sight_result& r) {
    ReducedSight::Fields f;
    f.body = r.body;
    f.time = r.time;
    f.hc_deg = r.hc_deg;
    f.zn_deg = r.zn_deg;
    f.dip_arcmin = r.dip_arcmin;
    f.refraction_arcmin = r.refraction_arcmin;
    f.sd_parallax_arcmin = r.sd_parallax_arcmin;
    f.ho_deg = r.ho_deg;
    f.run_arcmin = r.run_arcmin;
    f.ho_adv_deg = r.ho_adv_deg;
    f.intercept_nm = r.intercept_nm;
    return ReducedSight(f);
}

// The reverse of toReducedSight(), field for field and without rounding, so the fix starts from
// the same doubles that the reduction gave.
void writeReducedSight(const ReducedSight& sight, nocta_sight_result& out) {
    const ReducedSight::Fields& f = sight.fields();
    out.body = f.body;
    out.time = f.time;
    out.hc_deg = f.hc_deg;
    out.zn_deg = f.zn_deg;
    out.dip_arcmin = f.dip_arcmin;
    out.refraction_arcmin = f.refraction_arcmin;
    out.sd_parallax_arcmin = f.sd_parallax_arcmin;
    out.ho_deg = f.ho_deg;
    out.run_arcmin = f.run_arcmin;
    out.ho_adv_deg = f.ho_adv_deg;
    out.intercept_nm = f.intercept_nm;
}
}  // namespace

// The inputs are copied into native records first, and the reference time is passed on unchanged
// beside them.
ReducedSight CoreBinding::reduceSight(const ObserverValues& observer, const SightInput& sight,
                                      std::int64_t referenceTime) const {
    nocta_observer nativeObserver;
    zeroFill(nativeObserver);
    nocta_sight nativeSight;
    zeroFill(nativeSight);
    nocta_sight_result result;
    zeroFill(result);

    writeObserver(observer, nativeObserver);
    nativeSight.body = sight.body();
    nativeSight.time = sight.time();
    nativeSight.hs_deg = sight.hs_deg();

    const std::int32_t status =
        m_fn->reduceSight(&nativeObserver, &nativeSight, referenceTime, &result);
    // Tested before the result is converted, so a refused sight does not come back as a reduction
    // made of zeros.
    if (status != 0)
        throw CoreArgumentError("nocta_reduce_sight failed (" + std::to_string(status) +
                                ") for body " + std::to_string(sight.body()));
    return toReducedSight(result);
}

// Takes sights already reduced by reduceSight(). They are copied into one continuous array because
// the native function expects a pointer and a count.
FixResult CoreBinding::solveFix(const ObserverValues& observer,
                                const QList<ReducedSight>& sights) const {
    nocta_observer nativeObserver;
    zeroFill(nativeObserver);
    writeObserver(observer, nativeObserver);

    // At least one record, so the array pointer is valid even for an empty list.
    const std::size_t count = static_cast<std::size_t>(sights.size());
    std::vector<nocta_sight_result> results(std::max<std::size_t>(count, 1));
    std::memset(static_cast<void*>(results.data()), 0, results.size() * sizeof(nocta_sight_result));
    // The count passed on is the real one, so for an empty list the spare zeroed record is not
    // counted as a sight.
    for (std::size_t i = 0; i < count; ++i) writeReducedSight(sights[qsizetype(i)], results[i]);

    nocta_fix_result fix;
    zeroFill(fix);
    // The status duplicates `valid`; the outcome is read from the record.
    m_fn->fix(&nativeObserver, results.data(), static_cast<std::int32_t>(count), &fix);
    // A fix that could not be found is not an exception: it comes back with its valid flag false,
    // which callers must test before using the position.
    return FixResult(fix.valid == 1, fix.count, fix.dlat_nm, fix.ddep_nm, fix.lat, fix.lon);
}

SunRiseSet CoreBinding::sunRiseSet(int year, int month, int day, double lat, double lon) const {
    nocta_rise_set record;
    zeroFill(record);
    m_fn->sunRiseSet(year, month, day, lat, lon, &record);
    // The flags decide whether there is a time and an azimuth. When one is not 1, both values
    // become nullopt, so a zero left in the record is not taken for a real rise or set.
    const bool rise = record.has_rise == 1;
    const bool set = record.has_set == 1;
    return SunRiseSet(record.status, rise ? std::optional<double>(record.rise_min) : std::nullopt,
                      rise ? std::optional<double>(record.rise_az) : std::nullopt,
                      set ? std::optional<double>(record.set_min) : std::nullopt,
                      set ? std::optional<double>(record.set_az) : std::nullopt);
}

// Converts the windows in the order in which the library lists them; a count of zero or less gives
// an empty list.
QList<TwilightWindow> CoreBinding::nauticalTwilight(int year, int month, int day, double lat,
                                                    double lon) const {
    nocta_twilight record;
    zeroFill(record);
    m_fn->nauticalTwilight(year, month, day, lat, lon, &record);

    QList<TwilightWindow> windows;
    for (int k = 0; k < record.count; ++k) {
        // Stops before the first index beyond the record's fixed array. The windows gathered so
        // far are given up with the exception, so a caller does not get a shortened list.
        if (k >= NOCTA_TWILIGHT_MAX_WINDOWS)
            throw std::out_of_range("nocta_nautical_twilight reported " +
                                    std::to_string(record.count) + " windows; window index " +
                                    std::to_string(k) + " is outside 0.." +
                                    std::to_string(NOCTA_TWILIGHT_MAX_WINDOWS - 1));
        const nocta_twilight_window& w = record.windows[k];
        windows.append(TwilightWindow(w.start_min, w.end_min, w.evening != 0));
    }
    return windows;
}

// The minute and the greatest altitude are handed on as the library wrote them, with no status or
// flag looked at.
MeridianPassage CoreBinding::sunCulmination(int year, int month, int day, double lat,
                                            double lon) const {
    nocta_culmination record;
    zeroFill(record);
    m_fn->sunCulmination(year, month, day, lat, lon, &record);
    return MeridianPassage(record.minute, record.max_alt);
}

}  // namespace skyreckon::binding
