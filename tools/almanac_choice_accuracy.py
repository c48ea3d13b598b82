#!/usr/bin/env python3
"""What the choice of almanac changes: the core's compact almanac and the ephemeris, both against
the Swiss Ephemeris, for the Sun and the core's 33 stars, and the fix each gives on one evening.

For each year asked for (2010, 2026, 2040 and 2090 unless told):

1. Places. At instants spread through the year (every 61 hours from 1 January 0h, so every time
   of day comes round), the GHA and declination of the Sun and of the 33 stars from the core's
   almanac (nocta_sky, through its C interface) and from the ephemeris (build/tools/ephemeris_dump;
   its stars 0..32 are the core's 1..33 in the same order) are compared with swetest's. Printed
   per year and almanac: the worst GHA error and the worst declination error over the stars, with
   the star, the RMS of each over all stars and instants, and the same for the Sun alone, in
   minutes of arc. The GHA error is the error of the hour angle itself, not multiplied by the
   cosine of the declination, as tools/almanac_accuracy.py gives it.

2. A worked evening. The ship lies at a fixed place (35 N, 40 W unless told) on a fixed evening
   (15 September, 21:25 UTC unless told: the Sun is some 9 degrees below the horizon there, in
   nautical twilight). Six of the 33 stars are chosen once for all the years: of the stars between
   15 and 70 degrees of true altitude in every year, the six whose azimuths leave the largest
   smallest gap round the horizon. Truth: each star's altitude Hc_true and azimuth at the true
   place from swetest's GHA and declination. For each almanac: Hc and Zn at the same true place
   from that almanac's GHA and declination; the intercept a_i = Hc_true - Hc (1' = 1 NM) is what
   the navigator would find with a perfect sight, since a perfect sextant altitude, once
   corrected, is Hc_true; the fix is the least-squares solution of a_i = dN cos Zn + dE sin Zn
   (Zn the almanac's own, as the navigator has it) and its error is hypot(dN, dE) NM. Printed per
   year: each star's true altitude and azimuth and its intercept with each almanac, then each
   almanac's fix error and worst single intercept.
   This isolates the almanac's error: the observed altitude is taken as the truth, so the
   sextant's own errors, refraction, dip and the other altitude corrections are the same in both
   reductions and cancel; so do the sight reduction's formulas (both almanacs go through the
   same ones) and the timing (every sight is at the same instant, and the clock is right).
   Both sides are geocentric: the stars have no parallax worth the name.

Like with like, as tools/almanac_accuracy.py explains and does (its helpers are used here): the
reference places are swetest's apparent places at TT = UTC + 32.184 s + (TAI - UTC), leap seconds
from IERS Bulletin C (37 s from 2017 on, kept after the last one announced); both almanacs take
UT1 = UTC. The reference GHA is the apparent sidereal time at UT1 = UTC minus swetest's right
ascension, the sidereal time being ERFA's eraGst06a as ephemeris_dump prints it (the way
tools/ephemeris/compare_swetest.py makes its reference GHA), not swetest's: swetest uses the
IAU 2006/2000 sidereal time only from 1850 to 2050 and a long-term model outside, which in 2050
jumps by 1.9" and in 2090 still lies 1.8" (0.03') from the IAU one. The largest difference
between the two sidereal times at each year's instants is printed as a check: up to 2049 it stays
within 0.03", all of it from swetest's stepping (-n with -s adds the step to a Julian day that
rounds each time, some 0.0002" of sidereal time a step: at one instant alone the two agree to
0.001"); the places drift the same few milliseconds, nothing at these figures' last decimal.

Usage: python3 tools/almanac_choice_accuracy.py [--core build/libnocta_core_ffi.so]
       [--dump build/tools/ephemeris_dump] [--years 2010 2026 2040 2090] [--step-hours 61]
       [--lat 35] [--lon -40] [--evening 09-15T21:25]
Needs swetest and swe-standard-data; runs in some 20 seconds. A developer tool, not a test.
"""

import argparse
import calendar
import ctypes
import datetime as dt
import itertools
import math
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree for the two tools imported
sys.path.insert(0, os.path.join(TOOLS, "ephemeris"))
sys.path.insert(0, TOOLS)
import almanac_accuracy as core_tool  # noqa: E402  the core's interface, swetest's places
import compare_swetest as ephemeris_tool  # noqa: E402  ephemeris_dump's places

STAR_NAMES = [name for name, _ in core_tool.STARS]
ALMANACS = ("compact", "ephemeris")
ALMANAC_TITLES = {"compact": "compact (core)", "ephemeris": "ephemeris"}
SIGHTS = 6

# The two tools must name the same 33 stars in the same order for the ephemeris's 0..32 to be the
# core's 1..33.
assert STAR_NAMES == [name for name, _ in ephemeris_tool.STARS[:len(STAR_NAMES)]]


def load_core(path):
    core = ctypes.CDLL(path)
    core.nocta_sky.argtypes = [ctypes.c_int64, ctypes.c_double, ctypes.c_double,
                               ctypes.POINTER(core_tool.SkyView)]
    core.nocta_sky.restype = None
    return core


def utc(t):
    return dt.datetime.fromtimestamp(t, dt.timezone.utc).replace(tzinfo=None)


def unix(when):
    return calendar.timegm(when.timetuple())


# Each of the three sources gives, per instant, a list of (GHA, dec) in degrees: the Sun first,
# then the 33 stars in the core's order.

def compact_places(core, times):
    sky = core_tool.SkyView()
    places = []
    for t in times:
        core.nocta_sky(t, 0.0, 0.0, ctypes.byref(sky))
        places.append([(sky.sun.gha, sky.sun.dec)] + [(s.pos.gha, s.pos.dec) for s in sky.stars])
    return places


def ephemeris_places(times):
    """The ephemeris's places, and ERFA's GAST in degrees at each instant."""
    instants = [utc(t) for t in times]
    bodies = ephemeris_tool.run_dump(instants, False)
    stars = ephemeris_tool.run_dump(instants, True)
    places, gast = [], []
    for i in range(len(times)):
        sun = bodies[(i, "Sun")]
        places.append([(sun[2], sun[3])] + [(stars[(i, name)][2], stars[(i, name)][3])
                                            for name in STAR_NAMES])
        gast.append(sun[1])
    return places, gast


def reference_places(times, step_days, gast):
    """swetest's places at evenly spaced instants, the GHA from the given GAST (degrees), and the
    largest difference, in seconds of arc, between that GAST and swetest's own."""
    own_gast = core_tool.sidereal_times(times, step_days)
    columns = [core_tool.reference_places(times, step_days, designation)
               for _, designation in [("Sun", None)] + core_tool.STARS]
    places = [[((gast[k] - ra) % 360.0, dec) for ra, dec in (column[k] for column in columns)]
              for k in range(len(times))]
    difference = max(abs(core_tool.wrap180(a - b)) * 3600.0 for a, b in zip(gast, own_gast))
    return places, difference


def altitude_azimuth(gha, dec, lat, lon):
    """Altitude and true azimuth in degrees of a body at (gha, dec) seen from (lat, lon), lon east
    positive: the navigator's Hc and Zn, geocentric."""
    lha = math.radians(gha + lon)
    phi, delta = math.radians(lat), math.radians(dec)
    hc = math.asin(math.sin(phi) * math.sin(delta) +
                   math.cos(phi) * math.cos(delta) * math.cos(lha))
    zn = math.atan2(-math.cos(delta) * math.sin(lha),
                    math.cos(phi) * math.sin(delta) -
                    math.sin(phi) * math.cos(delta) * math.cos(lha))
    return math.degrees(hc), math.degrees(zn) % 360.0


def fix_offset(intercepts, azimuths):
    """Least-squares (dN, dE) in NM from intercepts (NM, toward Zn) and azimuths (degrees)."""
    cc = sum(math.cos(math.radians(z)) ** 2 for z in azimuths)
    ss = sum(math.sin(math.radians(z)) ** 2 for z in azimuths)
    cs = sum(math.cos(math.radians(z)) * math.sin(math.radians(z)) for z in azimuths)
    ac = sum(a * math.cos(math.radians(z)) for a, z in zip(intercepts, azimuths))
    as_ = sum(a * math.sin(math.radians(z)) for a, z in zip(intercepts, azimuths))
    det = cc * ss - cs * cs
    return (ac * ss - as_ * cs) / det, (as_ * cc - ac * cs) / det


def smallest_gap(azimuths):
    zs = sorted(azimuths)
    return min((b - a) % 360.0 for a, b in zip(zs, zs[1:] + zs[:1]))


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values))


def place_errors(places, reference):
    """Worst and RMS errors, minutes of arc, of one almanac's places against the reference."""
    star_gha, star_dec, sun_gha, sun_dec = [], [], [], []
    worst = {"gha": (0.0, ""), "dec": (0.0, "")}
    for row, ref_row in zip(places, reference):
        for index, ((gha, dec), (ref_gha, ref_dec)) in enumerate(zip(row, ref_row)):
            dgha = core_tool.wrap180(gha - ref_gha) * 60.0
            ddec = (dec - ref_dec) * 60.0
            if index == 0:
                sun_gha.append(dgha)
                sun_dec.append(ddec)
                continue
            star_gha.append(dgha)
            star_dec.append(ddec)
            name = STAR_NAMES[index - 1]
            if abs(dgha) > worst["gha"][0]:
                worst["gha"] = (abs(dgha), name)
            if abs(ddec) > worst["dec"][0]:
                worst["dec"] = (abs(ddec), name)
    return {"gha": worst["gha"], "dec": worst["dec"], "rms_gha": rms(star_gha),
            "rms_dec": rms(star_dec), "sun_gha": max(map(abs, sun_gha)),
            "sun_dec": max(map(abs, sun_dec)), "sun_rms_gha": rms(sun_gha),
            "sun_rms_dec": rms(sun_dec)}


def places_part(core, years, step_hours):
    step = step_hours * 3600
    step_days = step / 86400.0
    print(f"1. Places against swetest, minutes of arc: every {step_hours} h through each year, "
          f"the {len(STAR_NAMES)} stars (worst, with the star, and RMS over all stars and "
          "instants) and the Sun apart")
    print("year  almanac         instants  worst GHA (star)      worst dec (star)      "
          "RMS GHA  RMS dec    Sun: worst GHA  dec     RMS GHA  dec")
    summary = {}
    gast_difference = {}
    for year in years:
        times = list(range(unix(dt.datetime(year, 1, 1)), unix(dt.datetime(year + 1, 1, 1)), step))
        eph, erfa_gast = ephemeris_places(times)
        reference, gast_difference[year] = reference_places(times, step_days, erfa_gast)
        for almanac, places in (("compact", compact_places(core, times)), ("ephemeris", eph)):
            e = place_errors(places, reference)
            summary[(year, almanac)] = e
            print(f"{year}  {ALMANAC_TITLES[almanac]:<15} {len(times):>8}  "
                  f"{e['gha'][0]:7.4f} ({e['gha'][1]:<11}) {e['dec'][0]:7.4f} ({e['dec'][1]:<11}) "
                  f"{e['rms_gha']:7.4f}  {e['rms_dec']:7.4f}         {e['sun_gha']:7.4f} "
                  f"{e['sun_dec']:7.4f}  {e['sun_rms_gha']:7.4f} {e['sun_rms_dec']:7.4f}")
    print("(reference GHA from ERFA's eraGst06a; swetest's own sidereal time differs from it by "
          "at most " + ", ".join(f'{d:.4f}" in {year}' for year, d in gast_difference.items()) +
          ")")
    return summary


def choose_stars(truth, lat, lon):
    """The six stars, one set for every year: in the 15-70 degree band in every year, with the
    largest smallest gap in azimuth (the first such set in catalogue order on a tie)."""
    candidates = [i for i in range(len(STAR_NAMES))
                  if all(15.0 <= altitude_azimuth(*row[i + 1], lat, lon)[0] <= 70.0
                         for row in truth.values())]
    if len(candidates) < SIGHTS:
        sys.exit(f"almanac_choice_accuracy.py: only {len(candidates)} stars between 15 and 70 "
                 "degrees in every year; choose another evening")
    first = next(iter(truth.values()))
    azimuth = {i: altitude_azimuth(*first[i + 1], lat, lon)[1] for i in candidates}
    best = max(itertools.combinations(candidates, SIGHTS),
               key=lambda chosen: (smallest_gap([azimuth[i] for i in chosen]),
                                   [-i for i in chosen]))
    return sorted(best, key=lambda i: azimuth[i])


def evening_part(core, years, lat, lon, month, day, hour, minute, summary):
    instants = {year: unix(dt.datetime(year, month, day, hour, minute)) for year in years}
    truth, sun_altitude, by_almanac = {}, {}, {}
    for year, t in instants.items():
        eph, erfa_gast = ephemeris_places([t])
        reference, _ = reference_places([t], 1.0, erfa_gast)
        truth[year] = reference[0]
        sun_altitude[year] = altitude_azimuth(*reference[0][0], lat, lon)[0]
        by_almanac[year] = {"compact": compact_places(core, [t])[0], "ephemeris": eph[0]}
    chosen = choose_stars(truth, lat, lon)

    place = (f"{abs(lat):g}°{'N' if lat >= 0 else 'S'} {abs(lon):g}°{'E' if lon >= 0 else 'W'}")
    print()
    print(f"2. The fix from the almanac alone: the ship at {place}, {day} "
          f"{calendar.month_name[month]} {hour:02d}:{minute:02d} UTC, six stars from the "
          "33 (between 15° and 70° in every year, spread in azimuth); true Hc and Zn from "
          "swetest, intercepts a = Hc_true - Hc (NM) with each almanac at the true place")
    fixes = {}
    for year in years:
        print(f"{year} (the Sun's true altitude {sun_altitude[year]:+.1f}°)")
        print("  star           Hc_true    Zn     a compact  a ephemeris")
        rows = []
        for i in chosen:
            hc_true, zn_true = altitude_azimuth(*truth[year][i + 1], lat, lon)
            if not 15.0 <= hc_true <= 70.0:
                sys.exit(f"almanac_choice_accuracy.py: {STAR_NAMES[i]} at {hc_true:.1f}° "
                         f"in {year}")
            sight = {}
            for almanac in ALMANACS:
                hc, zn = altitude_azimuth(*by_almanac[year][almanac][i + 1], lat, lon)
                sight[almanac] = ((hc_true - hc) * 60.0, zn)
            rows.append((STAR_NAMES[i], sight))
            print(f"  {STAR_NAMES[i]:<12} {hc_true:8.3f}° {zn_true:6.1f}°  "
                  f"{sight['compact'][0]:+9.4f}  {sight['ephemeris'][0]:+11.5f}")
        for almanac in ALMANACS:
            intercepts = [sight[almanac][0] for _, sight in rows]
            azimuths = [sight[almanac][1] for _, sight in rows]
            d_north, d_east = fix_offset(intercepts, azimuths)
            worst = max(rows, key=lambda row: abs(row[1][almanac][0]))
            fixes[(year, almanac)] = (math.hypot(d_north, d_east), d_north, d_east,
                                      abs(worst[1][almanac][0]), worst[0])

    print()
    print("Per year: the worst place errors over the year (minutes of arc, stars; the Sun in "
          "brackets) and the evening's fix error and worst intercept (NM)")
    print("year  almanac         worst GHA         worst dec         fix error (dN, dE)       "
          "worst intercept")
    for year in years:
        for almanac in ALMANACS:
            e = summary[(year, almanac)]
            error, d_north, d_east, worst, star = fixes[(year, almanac)]
            print(f"{year}  {ALMANAC_TITLES[almanac]:<15} {e['gha'][0]:7.4f} ({e['sun_gha']:6.4f})"
                  f"  {e['dec'][0]:7.4f} ({e['sun_dec']:6.4f})  {error:7.4f} ({d_north:+.4f}, "
                  f"{d_east:+.4f})  {worst:7.4f} {star}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--core", default=os.path.join(core_tool.ROOT, "build",
                                                       "libnocta_core_ffi.so"))
    parser.add_argument("--dump", default=ephemeris_tool.DUMP,
                        help="ephemeris_dump (default build/tools/ephemeris_dump, or the "
                             "environment's EPHEMERIS_DUMP)")
    parser.add_argument("--years", type=int, nargs="+", default=[2010, 2026, 2040, 2090])
    parser.add_argument("--step-hours", type=int, default=61)
    parser.add_argument("--lat", type=float, default=35.0, help="degrees, north positive")
    parser.add_argument("--lon", type=float, default=-40.0, help="degrees, east positive")
    parser.add_argument("--evening", default="09-15T21:25", help="MM-DDThh:mm UTC")
    args = parser.parse_args()

    ephemeris_tool.DUMP = args.dump
    core = load_core(args.core)
    evening = dt.datetime.strptime("2000-" + args.evening, "%Y-%m-%dT%H:%M")
    summary = places_part(core, args.years, args.step_hours)
    evening_part(core, args.years, args.lat, args.lon, evening.month, evening.day, evening.hour,
                 evening.minute, summary)


if __name__ == "__main__":
    main()
