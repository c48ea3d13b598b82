#!/usr/bin/env python3
"""How far the core's built-in almanac strays from a precise ephemeris, year by year.

For instants spread over each year (every 61 hours, so every time of day comes round), it compares
the Greenwich hour angle and declination of the Sun and of the 33 catalogue stars from the core
(nocta_sky, through its C interface) with the Swiss Ephemeris (`swetest`, Debian packages swetest
and swe-standard-data: JPL DE431 for the Sun, its own star catalogue sefstars.txt), and prints per
year the worst error of GHA and of declination in minutes of arc, and which body it was. Then it
names the span of whole years round 2026 in which the worse of the two stays within 1'.

Like with like: the core computes apparent places at a UTC instant with UT1 taken as UTC (a
navigator's clock keeps UTC). The reference is evaluated at the same instant:
  - the apparent right ascension and declination at TT = UTC + 32.184 s + (TAI - UTC), the leap
    seconds from IERS Bulletin C (37 s since 2017; no later leap second announced, so 37 s after);
    swetest is given that TT as a Julian day (-bj, no -ut), so its own estimate of Delta T is not
    used for the places;
  - Greenwich apparent sidereal time at UT1 = UTC: swetest -ut with the UTC Julian day, read off
    the ARMC of a house computation at longitude 0 (it agrees with ERFA's eraGst06a to 0.001");
  - GHA = sidereal time - right ascension.
(swetest -utc would turn UTC into UT1 with its own Delta T model, which after the last measured
value is an extrapolation: in 2045 that alone shifts GHA by minutes of arc.)

Usage: python3 tools/almanac_accuracy.py [--core build/libnocta_core_ffi.so] [--from 2010]
       [--to 2045] [--step-hours 61] [--table FILE]
A long sweep (about a minute); not a test. With --table it also writes the reference places
(instant, body, GHA, declination) to FILE: core/tests/data/almanac_reference.txt, which the core's
tests compare the built-in almanac with, was written by
  python3 tools/almanac_accuracy.py --from 2024 --to 2028 --step-hours 157 \
      --table core/tests/data/almanac_reference.txt
"""

import argparse
import bisect
import ctypes
import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The core's catalogue order (star 1 to 33) with each star's Bayer designation in swetest's
# catalogue.
STARS = [
    ("Sirius", ",alCMa"), ("Canopus", ",alCar"), ("Vega", ",alLyr"), ("Capella", ",alAur"),
    ("Arcturus", ",alBoo"), ("Rigel", ",beOri"), ("Procyon", ",alCMi"),
    ("Betelgeuse", ",alOri"), ("Achernar", ",alEri"), ("Rigil Kent.", ",alCen"),
    ("Altair", ",alAql"), ("Aldebaran", ",alTau"), ("Pollux", ",beGem"), ("Spica", ",alVir"),
    ("Deneb", ",alCyg"), ("Regulus", ",alLeo"), ("Antares", ",alSco"),
    ("Fomalhaut", ",alPsA"), ("Acrux", ",alCru"), ("Alioth", ",epUMa"), ("Mirfak", ",alPer"),
    ("Alkaid", ",etUMa"), ("Atria", ",alTrA"), ("Dubhe", ",alUMa"), ("Rasalhague", ",alOph"),
    ("Nunki", ",siSgr"), ("Alphard", ",alHya"), ("Diphda", ",beCet"), ("Alpheratz", ",alAnd"),
    ("Alphecca", ",alCrB"), ("Castor", ",alGem"), ("Schedar", ",alCas"), ("Ankaa", ",alPhe"),
]

# TAI - UTC from 2009 on (IERS Bulletin C): (first Unix second of the new value, value).
LEAP_SECONDS = [(1230768000, 34), (1341100800, 35), (1435708800, 36), (1483228800, 37)]
UNIX_EPOCH_JD = 2440587.5


class BodyPos(ctypes.Structure):
    _fields_ = [("gha", ctypes.c_double), ("dec", ctypes.c_double), ("alt", ctypes.c_double),
                ("az", ctypes.c_double)]


class StarPos(ctypes.Structure):
    _fields_ = [("number", ctypes.c_int32), ("name", ctypes.c_char * 16), ("pos", BodyPos)]


class SkyView(ctypes.Structure):
    _fields_ = [("sun", BodyPos), ("gha_aries", ctypes.c_double), ("stars", StarPos * 33)]


def tai_minus_utc(t):
    i = bisect.bisect_right([start for start, _ in LEAP_SECONDS], t) - 1
    if i < 0:
        sys.exit("almanac_accuracy.py: instants before 2009 need more of the leap-second table")
    return LEAP_SECONDS[i][1]


def swetest(args):
    out = subprocess.run(["swetest", *args, "-ep", "-head"], check=True, text=True,
                         stdout=subprocess.PIPE).stdout
    return [line for line in out.splitlines() if line.strip()]


def reference_places(times, step_days, star):
    """(ra, dec) in degrees at TT for each UTC instant, for the Sun (star None) or a star."""
    body = ["-p0"] if star is None else ["-pf", "-xf" + star]
    places = []
    i = 0
    while i < len(times):
        # One swetest run per stretch of constant TAI - UTC, where the TT instants are evenly
        # spaced too.
        offset = tai_minus_utc(times[i])
        j = i
        while j < len(times) and tai_minus_utc(times[j]) == offset:
            j += 1
        jd_tt = UNIX_EPOCH_JD + (times[i] + 32.184 + offset) / 86400.0
        lines = swetest(body + [f"-bj{jd_tt:.10f}", f"-n{j - i}", f"-s{step_days!r}", "-fad"])
        if len(lines) != j - i:
            sys.exit(f"almanac_accuracy.py: swetest gave {len(lines)} lines, not {j - i}")
        places += [tuple(float(x) for x in line.split()[-2:]) for line in lines]
        i = j
    return places


def sidereal_times(times, step_days):
    """Greenwich apparent sidereal time in degrees at UT1 = UTC for each instant."""
    armc = []
    # swetest stops after 36525 lines of output, and a house computation prints 21 per instant.
    chunk = 1500
    for i in range(0, len(times), chunk):
        count = min(chunk, len(times) - i)
        jd_ut = UNIX_EPOCH_JD + times[i] / 86400.0
        lines = swetest(["-p0", "-ut", f"-bj{jd_ut:.10f}", f"-n{count}", f"-s{step_days!r}",
                         "-house0,0,P", "-fPad"])
        armc += [float(line.split()[1]) for line in lines if line.startswith("ARMC")]
    if len(armc) != len(times):
        sys.exit(f"almanac_accuracy.py: swetest gave {len(armc)} sidereal times, not {len(times)}")
    return armc


def wrap180(x):
    return (x + 180.0) % 360.0 - 180.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--core", default=os.path.join(ROOT, "build", "libnocta_core_ffi.so"))
    parser.add_argument("--from", dest="first", type=int, default=2010)
    parser.add_argument("--to", dest="last", type=int, default=2045)
    parser.add_argument("--step-hours", type=int, default=61)
    parser.add_argument("--limit", type=float, default=1.0, help="minutes of arc (default 1)")
    parser.add_argument("--table", help="also write the reference places to this file")
    args = parser.parse_args()

    core = ctypes.CDLL(args.core)
    core.nocta_sky.argtypes = [ctypes.c_int64, ctypes.c_double, ctypes.c_double,
                               ctypes.POINTER(SkyView)]
    core.nocta_unix_from_civil.restype = ctypes.c_int64
    core.nocta_unix_from_civil.argtypes = [ctypes.c_int32] * 6

    start = core.nocta_unix_from_civil(args.first, 1, 1, 0, 0, 0)
    end = core.nocta_unix_from_civil(args.last + 1, 1, 1, 0, 0, 0)
    step = args.step_hours * 3600
    step_days = step / 86400.0
    times = list(range(start, end, step))

    gast = sidereal_times(times, step_days)
    sky = SkyView()
    core_places = []
    for t in times:
        core.nocta_sky(t, 0.0, 0.0, ctypes.byref(sky))
        core_places.append([(sky.sun.gha, sky.sun.dec)] +
                           [(s.pos.gha, s.pos.dec) for s in sky.stars])

    # worst[year] = [gha error, body, dec error, body], minutes of arc; sun[year] the Sun's alone
    worst = {year: [0.0, "", 0.0, ""] for year in range(args.first, args.last + 1)}
    sun = {year: [0.0, 0.0] for year in worst}
    years = []
    for t in times:
        year = ctypes.c_int32()
        dummy = ctypes.c_int32()
        core.nocta_civil_from_unix(ctypes.c_int64(t), ctypes.byref(year), ctypes.byref(dummy),
                                   ctypes.byref(dummy), ctypes.byref(dummy),
                                   ctypes.byref(dummy), ctypes.byref(dummy))
        years.append(year.value)
    bodies = [("Sun", None)] + STARS
    table = []
    for index, (name, designation) in enumerate(bodies):
        reference = reference_places(times, step_days, designation)
        for k, t in enumerate(times):
            ra, dec = reference[k]
            gha_ref = (gast[k] - ra) % 360.0
            table.append((t, name, gha_ref, dec))
            gha, core_dec = core_places[k][index]
            dgha = abs(wrap180(gha - gha_ref)) * 60.0
            ddec = abs(core_dec - dec) * 60.0
            w = worst[years[k]]
            if designation is None:
                sun[years[k]] = [max(sun[years[k]][0], dgha), max(sun[years[k]][1], ddec)]
            if dgha > w[0]:
                w[0], w[1] = dgha, name
            if ddec > w[2]:
                w[2], w[3] = ddec, name

    if args.table:
        with open(args.table, "w") as out:
            out.write("# The Sun's and the catalogue stars' apparent places from the Swiss Ephemeris\n"
                      "# (swetest 2.10, DE431; GHA from its apparent sidereal time at UT1 = UTC),\n"
                      f"# {args.first}-{args.last} every {args.step_hours} h, written by "
                      "tools/almanac_accuracy.py --table.\n"
                      "# unix_seconds body gha_deg dec_deg (body names with '_' for a blank)\n")
            for t, name, gha, dec in sorted(table):
                out.write(f"{t} {name.replace(' ', '_')} {gha:.7f} {dec:.7f}\n")
    print(f"Worst error per year, minutes of arc ({len(times)} instants, every {args.step_hours} h,"
          f" Sun and {len(STARS)} stars)")
    print("year   GHA    (body)          dec    (body)          worse    Sun: GHA   dec")
    for year in sorted(worst):
        g, gb, d, db = worst[year]
        print(f"{year}  {g:6.3f}  {gb:<14} {d:6.3f}  {db:<14} {max(g, d):6.3f}"
              f"        {sun[year][0]:6.3f} {sun[year][1]:6.3f}")
    within = [year for year in sorted(worst) if max(worst[year][0], worst[year][2]) <= args.limit]
    if 2026 in within:
        first = last = 2026
        while first - 1 in within:
            first -= 1
        while last + 1 in within:
            last += 1
        print(f"Within {args.limit}' (the worse of GHA and dec, every body): {first}-01-01 to "
              f"{last}-12-31")
    else:
        print(f"2026 itself is not within {args.limit}'")


if __name__ == "__main__":
    main()
