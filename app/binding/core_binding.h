// CoreBinding: the application's only way into the computation core nocta_core_ffi.
//
// The binding opens the core library (core_library.h), resolves its exports, checks that the
// library's record layouts are the ones this program was compiled with, and turns each
// computation into one marshalled native call: zero-filled native records owned by the call,
// inputs written field by field, the export called, the outputs copied into the value types of
// core_values.h. No value keeps a pointer into native memory.
//
// Failures throw the errors of core_errors.h; the core reporting more twilight windows or chosen
// stars than its record holds throws std::out_of_range.
#pragma once

#include "binding/core_errors.h"
#include "binding/core_values.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <memory>

namespace skyreckon::binding {

class CoreBinding {
public:
    // The core's file name on this platform: libnocta_core_ffi.so, nocta_core_ffi.dll.
    static QString libraryFileName();

    // The process's binding, created on the first successful request: the core is opened from
    // the program's own folder (QCoreApplication::applicationDirPath()) by absolute path, then by
    // the platform's standard library search (never from the current directory). A failure
    // throws (CoreLoadError or CoreStateError), stores nothing, and the next request tries again.
    static CoreBinding& instance();

    // A binding of the library at exactly this path (tests, tools). Throws like instance().
    static std::unique_ptr<CoreBinding> open(const QString& libraryPath);

    ~CoreBinding();
    CoreBinding(const CoreBinding&) = delete;
    CoreBinding& operator=(const CoreBinding&) = delete;

    // The core's own version text ("3.0.1-core"), as the About page shows it.
    QString coreVersion() const;
    // degrees.minutes (50.300 = 50°30′) to decimal degrees.
    double ddmmToDeg(double ddmm) const;
    // UTC civil date and time to Unix seconds; the parts are handed to the core as int32.
    std::int64_t unixFromCivil(std::int64_t year, std::int64_t month, std::int64_t day,
                               std::int64_t hour, std::int64_t minute, std::int64_t second) const;
    // The Sun and the 33 stars at time t for the place (degrees).
    SkyResult skyView(std::int64_t t, double lat, double lon) const;
    // At most 6 positions in SkyResult::stars(), in the order the core chose them.
    QList<int> selectStars(std::int64_t t, double lat, double lon) const;
    // The next quarter hour strictly after t.
    std::int64_t fixReferenceTime(std::int64_t t) const;
    // One sight reduced and advanced to referenceTime. Throws CoreArgumentError on a core
    // failure ("nocta_reduce_sight failed (S) for body B").
    ReducedSight reduceSight(const ObserverValues& observer, const SightInput& sight,
                             std::int64_t referenceTime) const;
    // The least-squares fix of the reduced sights (valid false when not solved).
    FixResult solveFix(const ObserverValues& observer, const QList<ReducedSight>& sights) const;
    // The Sun's events of a UTC date at a place.
    SunRiseSet sunRiseSet(int year, int month, int day, double lat, double lon) const;
    QList<TwilightWindow> nauticalTwilight(int year, int month, int day, double lat,
                                           double lon) const;
    MeridianPassage sunCulmination(int year, int month, int day, double lat, double lon) const;

    // The path the library was opened from.
    QString libraryPath() const;

    struct Exports;

private:
    CoreBinding(void* handle, QString path, std::unique_ptr<Exports> exports);
    static std::unique_ptr<CoreBinding> bind(void* handle, const QString& path);

    void* m_handle = nullptr;
    QString m_path;
    std::unique_ptr<Exports> m_fn;
};

}  // namespace skyreckon::binding
