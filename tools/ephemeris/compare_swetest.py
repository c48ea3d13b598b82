#!/usr/bin/env python3
"""Compare the ephemeris with the Swiss Ephemeris (swetest, Debian swetest + swe-standard-data).

The reference is evaluated at the same UTC instant with UT1 = UTC: swetest is given the instant's
TT Julian Date (-bj<JD> without -ut, which swetest reads as TT), so its own ΔT is never used;
it prints the apparent geocentric right ascension and declination on the true equator and
equinox of date (its default: light time, aberration, light deflection, precession and
nutation) and the distance. The reference GHA is then ERFA's full GAST at UT1 = UTC (printed by
ephemeris_dump, eraGst06a) minus swetest's right ascension.

  compare_swetest.py sweep [--from 2000-01-01] [--to 2050-12-31] [--step-hours 1] [--stars]
      worst errors per body over the range (hourly: about half an hour of run time per
      decade-year on the build machine; --stars: daily at 0h)
  compare_swetest.py reference OUT.csv [--count 300] [--seed 16]
      a table of random instants 2000-2050 with swetest's places, for the tests

DUMP defaults to build/tools/ephemeris_dump (environment EPHEMERIS_DUMP).
"""
import argparse
import datetime as dt
import math
import os
import random
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DUMP = os.environ.get("EPHEMERIS_DUMP", os.path.join(ROOT, "build", "tools", "ephemeris_dump"))
SWETEST = ["swetest", "-eswe", "-edir/usr/share/libswe/ephe", "-head"]
BODIES = {"Sun": "0", "Moon": "1", "Venus": "3", "Mars": "4", "Jupiter": "5", "Saturn": "6"}
# The catalogue's stars by Bayer designation, in the ephemeris's order.
STARS = [("Sirius", "alCMa"), ("Canopus", "alCar"), ("Vega", "alLyr"), ("Capella", "alAur"),
         ("Arcturus", "alBoo"), ("Rigel", "beOri"), ("Procyon", "alCMi"),
         ("Betelgeuse", "alOri"), ("Achernar", "alEri"), ("Rigil Kent.", "alCen"),
         ("Altair", "alAql"), ("Aldebaran", "alTau"), ("Pollux", "beGem"), ("Spica", "alVir"),
         ("Deneb", "alCyg"), ("Regulus", "alLeo"), ("Antares", "alSco"),
         ("Fomalhaut", "alPsA"), ("Acrux", "alCru"), ("Alioth", "epUMa"), ("Mirfak", "alPer"),
         ("Alkaid", "etUMa"), ("Atria", "alTrA"), ("Dubhe", "alUMa"), ("Rasalhague", "alOph"),
         ("Nunki", "siSgr"), ("Alphard", "alHya"), ("Diphda", "beCet"),
         ("Alpheratz", "alAnd"), ("Alphecca", "alCrB"), ("Castor", "alGem"),
         ("Schedar", "alCas"), ("Ankaa", "alPhe"), ("Polaris", "alUMi"),
         ("Acamar", "th-1Eri"), ("Adhara", "epCMa"), ("Al Na'ir", "alGru"),
         ("Alnilam", "epOri"), ("Avior", "epCar"), ("Bellatrix", "gaOri"),
         ("Denebola", "beLeo"), ("Elnath", "beTau"), ("Eltanin", "gaDra"), ("Enif", "epPeg"),
         ("Gacrux", "gaCru"), ("Gienah", "gaCrv"), ("Hadar", "beCen"), ("Hamal", "alAri"),
         ("Kaus Australis", "epSgr"), ("Kochab", "beUMi"), ("Markab", "alPeg"),
         ("Menkar", "alCet"), ("Menkent", "thCen"), ("Miaplacidus", "beCar"),
         ("Peacock", "alPav"), ("Sabik", "etOph"), ("Shaula", "laSco"), ("Suhail", "laVel"),
         ("Zubenelgenubi", "al-2Lib")]
EARTH_RADIUS_AU = 6378.137e3 / 149597870.7e3


def run_dump(instants, stars):
    text = "".join("%d %d %d %d %d %d\n" % (t.year, t.month, t.day, t.hour, t.minute, t.second)
                   for t in instants)
    out = subprocess.run([DUMP] + (["--stars"] if stars else []), input=text, text=True,
                         capture_output=True, check=True).stdout
    rows = {}
    for line in out.splitlines():
        parts = line.split()
        # names may hold a blank ("Rigil Kent."): the last six fields are numbers
        index, name, nums = int(parts[0]), " ".join(parts[1:-6]), [float(x) for x in parts[-6:]]
        rows[(index, name)] = nums  # tt, gast, gha, dec, dist, hp
    return rows


def swetest_places(body_args, tts):
    """swetest's (ra, dec, dist) per TT Julian Date; one call for each run of equal steps."""
    result = []
    i = 0
    while i < len(tts):
        j = i + 1
        step = None
        if j < len(tts):
            step = tts[j] - tts[i]
            while j + 1 < len(tts) and abs((tts[j + 1] - tts[j]) - step) < 1e-9:
                j += 1
            j += 1
        count = j - i
        args = SWETEST + body_args + ["-bj%.9f" % tts[i], "-fadR", "-n%d" % count]
        if count > 1:
            args.append("-s%.12f" % step)
        out = subprocess.run(args, capture_output=True, text=True, check=True).stdout.split("\n")
        values = [[float(x) for x in line.split()[-3:]] for line in out if line.strip()]
        if len(values) != count:
            sys.exit("swetest gave %d lines for %d instants: %s" % (len(values), count, args))
        result.extend(values)
        i = j
    return result


def wrap(deg):
    return (deg + 180.0) % 360.0 - 180.0


def compare(instants, stars):
    rows = run_dump(instants, stars)
    names = [s[0] for s in STARS] if stars else list(BODIES)
    worst = {}
    for name in names:
        tts = [rows[(i, name)][0] for i in range(len(instants))]
        body_args = ["-pf", "-xf," + dict(STARS)[name]] if stars else ["-p" + BODIES[name]]
        ref = swetest_places(body_args, tts)
        w = worst.setdefault(name, {"gha": (0, None), "dec": (0, None), "hp": (0, None)})
        for i, (ra, dec, dist) in enumerate(ref):
            tt, gast, gha, our_dec, our_dist, hp = rows[(i, name)]
            errors = {"gha": abs(wrap(gha - (gast - ra))) * 60.0, "dec": abs(our_dec - dec) * 60.0}
            if not stars:
                errors["hp"] = abs(hp - math.degrees(math.asin(EARTH_RADIUS_AU / dist))) * 60.0
            for key, value in errors.items():
                if value > w[key][0]:
                    w[key] = (value, instants[i])
    return worst


def sweep(args):
    start = dt.datetime.fromisoformat(args.from_)
    end = dt.datetime.fromisoformat(args.to) + dt.timedelta(days=1)
    step = dt.timedelta(days=1) if args.stars else dt.timedelta(hours=args.step_hours)
    chunk = dt.timedelta(days=366)
    total = {}
    t0 = start
    while t0 < end:
        t1 = min(t0 + chunk, end)
        instants = []
        t = t0
        while t < t1:
            instants.append(t)
            t += step
        for name, w in compare(instants, args.stars).items():
            tw = total.setdefault(name, {})
            for key, value in w.items():
                if key not in tw or value[0] > tw[key][0]:
                    tw[key] = value
        print("done to", t1.date(), file=sys.stderr, flush=True)
        t0 = t1
    print("worst errors, arcminutes (instant UTC), %s to %s, every %s" %
          (args.from_, args.to, "day" if args.stars else "%g h" % args.step_hours))
    for name, w in total.items():
        print("%-12s " % name + "  ".join("%s %.4f' (%s)" % (k, v[0], v[1]) for k, v in
                                           w.items() if v[1] is not None))


def reference(args):
    rng = random.Random(args.seed)
    base = dt.datetime(2000, 1, 1)
    span = (dt.datetime(2051, 1, 1) - base).total_seconds()
    instants = sorted(base + dt.timedelta(seconds=int(rng.uniform(0, span)))
                      for _ in range(args.count))
    star_instants = instants[:: max(1, len(instants) // 20)]
    with open(args.out, "w") as out:
        out.write("# Reference apparent places from the Swiss Ephemeris 2.10 (swetest -eswe, DE431\n"
                  "# compressed), made by tools/ephemeris/compare_swetest.py reference (seed %d).\n"
                  "# year month day hour minute second body tt_jd ra_deg dec_deg distance_au\n"
                  "# (TT from UTC by the leap-second table; stars have no distance: 0)\n" % args.seed)
        for stars, chosen, names in ((False, instants, list(BODIES)),
                                     (True, star_instants, [s[0] for s in STARS])):
            rows = run_dump(chosen, stars)
            for name in names:
                tts = [rows[(i, name)][0] for i in range(len(chosen))]
                body_args = (["-pf", "-xf," + dict(STARS)[name]] if stars
                             else ["-p" + BODIES[name]])
                for t, tt, (ra, dec, dist) in zip(chosen, tts, swetest_places(body_args, tts)):
                    out.write("%d %d %d %d %d %d %s %.9f %.7f %.7f %.9f\n" %
                              (t.year, t.month, t.day, t.hour, t.minute, t.second,
                               name.replace(" ", "_"), tt, ra, dec, 0.0 if stars else dist))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    s = sub.add_parser("sweep")
    s.add_argument("--from", dest="from_", default="2000-01-01")
    s.add_argument("--to", default="2050-12-31")
    s.add_argument("--step-hours", type=float, default=1.0)
    s.add_argument("--stars", action="store_true")
    r = sub.add_parser("reference")
    r.add_argument("out")
    r.add_argument("--count", type=int, default=300)
    r.add_argument("--seed", type=int, default=16)
    args = parser.parse_args()
    sweep(args) if args.command == "sweep" else reference(args)


if __name__ == "__main__":
    main()
