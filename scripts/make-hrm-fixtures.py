#!/usr/bin/env python3
"""Writes the made heart-rate test files of tests/data/hrm/: the text formats
and GPX form no real file could be found of (each in a CR LF and an LF copy
where line ends matter), an HST history in the Training Center v1 shape from
the real forerunner410-run-10laps.tcx (its laps, times and heart rates), a TCX
file of two activities joined from two real files, and damaged files.

Run from the project folder: scripts/make-hrm-fixtures.py [folder of the real
files, default ../shared/data/hr]."""
import re
import sys
from datetime import datetime, timedelta
from pathlib import Path

out = Path("tests/data/hrm")
real = Path(sys.argv[1] if len(sys.argv) > 1 else "../shared/data/hr")


def write(name, lines, ends=("crlf", "lf")):
    for e in ends:
        sep = "\r\n" if e == "crlf" else "\n"
        stem, ext = name.rsplit(".", 1)
        target = out / (f"{stem}-{e}.{ext}" if len(ends) > 1 else name)
        target.write_bytes(sep.join(lines).encode("cp1252") + sep.encode())


# Nike Triax Elite: interval in the seventh field after RUN START YEAR, a line
# after MAX that is skipped, samples in the second field after SAMPLE NUMBER.
write("nike.txt", [
    "Nike Triax Elite Export",
    "RUN START YEAR\tMONTH\tDAY\tHOUR\tMINUTE\tSECOND\tINTERVAL",
    "2006\t5\t14\t7\t30\t0\t5",
    "MAX HR\tMIN HR",
    "180\t90",
    "SAMPLE NUMBER\tHEART RATE",
    "1\t120", "2\t125", "3\t", "4\t130"])
write("nike-cut.txt", ["Nike Triax Elite Export", "RUN START YEAR\tMONTH"], ends=("crlf",))

# Timex CSV: quoted fields, avgHR and maxHR lines, rows up to a 0 heart rate.
write("timex.csv", [
    '"Timex Data Recorder Export"', '"avgHR=121"', '"maxHR=122"',
    '"Duration(s)","Heart Rate"', '"5","120"', '10,122', '"15","0"', '"20","125"'])

# Acumen: "Sampling Time" on the first line, each sample from the ninth
# character on.
write("acumen.txt", ["Acumen Heart Rate  Sampling Time: 5", "00:00:05 120", "00:00:10  121 ", "00:00:15", "00:00:20 123"])
write("acumen-nomarker.txt", ["Acumen Heart Rate", "00:00:05 120"], ends=("crlf",))

# The GPX form with heart-rate attributes: 5-second steps to 00:10:00, the
# time entered 00:10:05.
start = datetime(2006, 1, 1, 10, 0, 0)
pts = [f'    <heartRate time="{(start + timedelta(seconds=5 * i)).strftime("%Y-%m-%dT%H:%M:%SZ")}" bpm="{120 + i % 7}"/>'
       for i in range(121)]
write("attributes.gpx", ['<?xml version="1.0" encoding="UTF-8"?>',
                         '<gpx version="1.1" creator="made">',
                         '  <exercise timeEntered="00:10:05">'] + pts + ["  </exercise>", "</gpx>"])

# GPX over midnight.
TPX = 'xmlns:t="http://www.garmin.com/xmlschemas/TrackPointExtension/v1"'
GPX_HEAD = '<gpx version="1.1" creator="made" xmlns="http://www.topografix.com/GPX/1/1" ' + TPX + '>'
def tracks(trks, head=GPX_HEAD):
    """A GPX file of tracks, each a list of segments, each a list of (time,
    heart rate) points; a heart rate of None has no hr element, "" an empty
    one."""
    body = []
    for trk in trks:
        body.append(" <trk>")
        for seg in trk:
            body.append("  <trkseg>")
            for time, hr in seg:
                ext = ("" if hr is None else
                       "<extensions><t:TrackPointExtension>"
                       + (f"<t:hr>{hr}</t:hr>" if hr != "" else "<t:hr/>")
                       + "</t:TrackPointExtension></extensions>")
                body.append(f'   <trkpt lat="1" lon="2"><time>{time}</time>{ext}</trkpt>')
            body.append("  </trkseg>")
        body.append(" </trk>")
    return ['<?xml version="1.0" encoding="UTF-8"?>', head] + body + ["</gpx>"]
def gpx(points, head=GPX_HEAD):
    body = []
    for time, hr in points:
        ext = f"<extensions><t:TrackPointExtension><t:hr>{hr}</t:hr></t:TrackPointExtension></extensions>" if hr else ""
        body.append(f'   <trkpt lat="1" lon="2"><time>{time}</time>{ext}</trkpt>')
    return ['<?xml version="1.0" encoding="UTF-8"?>', head, " <trk><trkseg>"] + body + [" </trkseg></trk>", "</gpx>"]

write("midnight.gpx", gpx([("2020-01-01T23:59:58Z", 110), ("2020-01-02T00:00:03Z", 111),
                           ("2020-01-02T00:00:02Z", 112), ("2020-01-02T00:00:04Z", 113)]), ends=("lf",))
write("nohr.gpx", gpx([("2020-01-01T10:00:00Z", None), ("2020-01-01T10:00:01Z", None)]), ends=("lf",))

# Eight points a second apart, then eight more: in a second segment half an
# hour later, and in a second track two hours later.
def run(start, beats):
    return [((start + timedelta(seconds=i)).strftime("%Y-%m-%dT%H:%M:%SZ"), b) for i, b in enumerate(beats)]
first = datetime(2020, 1, 1, 10, 0, 0)
beats = [120 + i for i in range(8)]
write("segments.gpx", tracks([[run(first, beats), run(first + timedelta(minutes=30), beats)]]), ends=("lf",))
write("tracks.gpx", tracks([[run(first, beats)], [run(first + timedelta(hours=2), beats)]]), ends=("lf",))
# The same instants five seconds apart, written in UTC and in UTC+02:00 by
# turns.
offsets = []
for i in range(6):
    t = first + timedelta(seconds=5 * i)
    text = (t.strftime("%Y-%m-%dT%H:%M:%SZ") if i % 2 == 0
            else (t + timedelta(hours=2)).strftime("%Y-%m-%dT%H:%M:%S+02:00"))
    offsets.append((text, 130 + i))
write("offsets.gpx", tracks([[offsets]]), ends=("lf",))
# A point whose heart rate is empty among points that have one.
write("empty-hr.gpx", tracks([[run(first, [120, "", 130, 140])]]), ends=("lf",))

# Damaged and hostile files.
(out / "entity-internal.gpx").write_text(
    '<?xml version="1.0"?>\n<!DOCTYPE gpx [<!ENTITY beat "150">]>\n'
    + "\n".join(gpx([("2020-01-01T10:00:00Z", "&beat;")])[1:]) + "\n")
(out / "entity-external.gpx").write_text(
    '<?xml version="1.0"?>\n<!DOCTYPE gpx SYSTEM "file:///etc/passwd">\n'
    + "\n".join(gpx([("2020-01-01T10:00:00Z", 150)])[1:]) + "\n")
(out / "deep.gpx").write_text("<gpx>" + "<a>" * 70 + "</a>" * 70 + "</gpx>\n")
(out / "longvalue.gpx").write_text("\n".join(gpx([("2020-01-01T10:00:00Z", "1" * 65)])) + "\n")
(out / "hugenumber.gpx").write_text("\n".join(gpx([("2020-01-01T10:00:00Z", 120), ("2020-01-01T10:00:01Z", "1e999")])) + "\n")
(out / "broken.gpx").write_text('<?xml version="1.0"?>\n<gpx>\n <trk><trkseg>\n</trk>\n</gpx>\n')
whole = "\n".join(gpx([("2020-01-01T10:00:%02dZ" % i, 100 + i) for i in range(10)]))
(out / "cut.gpx").write_text(whole[: whole.index("10:00:07")])

# HST: Training Center v1 history from the laps of a real TCX file.
tcx = (real / "forerunner410-run-10laps.tcx").read_text()
laps = re.findall(r"<Lap StartTime=\"([^\"]+)\">(.*?)</Lap>", tcx, re.S)
hst = ['<?xml version="1.0" encoding="UTF-8" standalone="no" ?>',
       '<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1">',
       "  <History>", '    <Running Name="Running">', "      <Run>"]
for startTime, lap in laps:
    total = re.search(r"<TotalTimeSeconds>([^<]+)<", lap).group(1)
    hst += [f'        <Lap StartTime="{startTime}">', f"          <TotalTimeSeconds>{total}</TotalTimeSeconds>"]
    avg = re.search(r"<AverageHeartRateBpm>\s*<Value>(\d+)", lap)
    mx = re.search(r"<MaximumHeartRateBpm>\s*<Value>(\d+)", lap)
    if avg: hst.append(f"          <AverageHeartRateBpm>{avg.group(1)}</AverageHeartRateBpm>")
    if mx: hst.append(f"          <MaximumHeartRateBpm>{mx.group(1)}</MaximumHeartRateBpm>")
    hst.append("          <Track>")
    for tp in re.findall(r"<Trackpoint>(.*?)</Trackpoint>", lap, re.S):
        hr = re.search(r"<HeartRateBpm>\s*<Value>(\d+)", tp)
        if not hr: continue
        t = re.search(r"<Time>([^<]+)<", tp).group(1)
        hst += ["            <Trackpoint>", f"              <Time>{t}</Time>",
                f"              <HeartRateBpm>{hr.group(1)}</HeartRateBpm>", "            </Trackpoint>"]
    hst += ["          </Track>", "        </Lap>"]
hst += ["      </Run>", "    </Running>", "  </History>", "</TrainingCenterDatabase>"]
write("forerunner410-run-10laps.hst", hst)

half = ['<?xml version="1.0"?>', '<TrainingCenterDatabase xmlns="http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v1">',
        "<History><Running><Run>", '<Lap StartTime="2020-01-01T10:00:00Z"><TotalTimeSeconds>1800.5</TotalTimeSeconds><Track>']
half += [f"<Trackpoint><HeartRateBpm>{130 + i % 5}</HeartRateBpm></Trackpoint>" for i in range(360)]
half += ["</Track></Lap></Run></Running></History></TrainingCenterDatabase>"]
write("half-second.hst", half, ends=("lf",))

# Two activities joined: the Edge 1000 ride, then the vivoactive session.
def activity(name):
    text = (real / name).read_text()
    return re.search(r"<Activity .*?</Activity>", text, re.S).group(0)
two = (real / "edge1000-ride-5laps.tcx").read_text()
first = activity("edge1000-ride-5laps.tcx")
two = two.replace(first, first + "\n    " + activity("vivoactive-other.tcx"))
(out / "two-activities.tcx").write_text(two)
