#include "logbook/log_schema.h"

namespace skyreckon::logbook {

std::span<const Migration> migrations() {
    static const Migration steps[] = {
        {1,
         {QStringLiteral("CREATE TABLE session ("
                         " id INTEGER PRIMARY KEY CHECK (id = 1),"
                         " saved_at INTEGER NOT NULL,"
                         " document TEXT NOT NULL)"),
          QStringLiteral("CREATE TABLE entry ("
                         " id INTEGER PRIMARY KEY,"
                         " kind INTEGER NOT NULL,"
                         " reference_time INTEGER NOT NULL,"
                         " dr_lat REAL NOT NULL, dr_lon REAL NOT NULL,"
                         " eye_height_m REAL NOT NULL, index_corr_arcmin REAL NOT NULL,"
                         " course_deg REAL NOT NULL, speed_kn REAL NOT NULL,"
                         " fix_lat REAL, fix_lon REAL, spread_nm REAL,"
                         " ellipse_major_nm REAL, ellipse_minor_nm REAL, ellipse_axis_deg REAL,"
                         " sight_count INTEGER NOT NULL,"
                         " deleted INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX entry_newest_first ON entry (deleted, reference_time DESC, "
                         "id DESC)"),
          QStringLiteral("CREATE TABLE sight ("
                         " entry_id INTEGER NOT NULL REFERENCES entry (id),"
                         " position INTEGER NOT NULL,"
                         " body INTEGER NOT NULL, name TEXT NOT NULL, time INTEGER NOT NULL,"
                         " hs_deg REAL,"
                         " reduced INTEGER NOT NULL,"
                         " dip_arcmin REAL, refraction_arcmin REAL, sd_parallax_arcmin REAL,"
                         " ho_deg REAL, hc_deg REAL, zn_deg REAL, run_arcmin REAL,"
                         " ho_advanced_deg REAL, intercept_nm REAL,"
                         " residual_nm REAL,"
                         " excluded INTEGER NOT NULL,"
                         " alt_deg_text TEXT NOT NULL, alt_min_text TEXT NOT NULL,"
                         " hour_text TEXT NOT NULL, minute_text TEXT NOT NULL,"
                         " second_text TEXT NOT NULL,"
                         " PRIMARY KEY (entry_id, position))")}},
        // The compass checks: their entry row (kind 2) holds the check's time as its reference
        // time, the DR and no sights; this table the check's own figures.
        {2,
         {QStringLiteral("CREATE TABLE compass_check ("
                         " entry_id INTEGER PRIMARY KEY REFERENCES entry (id),"
                         " body INTEGER NOT NULL, name TEXT NOT NULL,"
                         " compass_bearing_deg REAL NOT NULL, true_azimuth_deg REAL NOT NULL,"
                         " error_deg REAL NOT NULL,"
                         " variation_deg REAL, deviation_deg REAL, heading_deg REAL,"
                         " amplitude INTEGER NOT NULL)")}},
        // The almanac each entry's sights were worked with (0 the compact almanac, 1 the precise
        // ephemeris); every entry written before is of the compact almanac, the only one then.
        {3, {QStringLiteral("ALTER TABLE entry ADD COLUMN almanac INTEGER NOT NULL DEFAULT 0")}},
        // The shots of a sight worked from a run, in the order typed (position 0 the first
        // shot, whose texts are also the sight's), with how the fit judged each; and the run's
        // scatter on its sight. A single-shot sight, as every sight written before, has no shot
        // rows and no scatter.
        {4,
         {QStringLiteral("CREATE TABLE shot ("
                         " entry_id INTEGER NOT NULL REFERENCES entry (id),"
                         " sight_position INTEGER NOT NULL,"
                         " position INTEGER NOT NULL,"
                         " alt_deg_text TEXT NOT NULL, alt_min_text TEXT NOT NULL,"
                         " hour_text TEXT NOT NULL, minute_text TEXT NOT NULL,"
                         " second_text TEXT NOT NULL,"
                         " time INTEGER NOT NULL, hs_deg REAL,"
                         " hand INTEGER NOT NULL, reason INTEGER NOT NULL,"
                         " distance_arcmin REAL, others_distance_arcmin REAL, limit_arcmin REAL,"
                         " PRIMARY KEY (entry_id, sight_position, position))"),
          QStringLiteral("ALTER TABLE sight ADD COLUMN scatter_arcmin REAL")}},
    };
    return steps;
}

}  // namespace skyreckon::logbook
