#!/bin/sh
# Cuts the USDA import's test release out of the shipped SR24 file:
#   tests/data/usda/SR24.sqlite
# Real foods: 01077 (milk, "1 cup"), 04582 (canola oil, tocopherols), 05006
# (a 46-character measure), 03001 (food group '0300', never imported), 01171
# (no GmWt_1, never imported). Made-up rows the release lacks are marked by
# their numbers 99xxx and descriptions starting "MADE-UP": a measure without
# a blank, one that does not start with a number, a 300-character
# description, a food group with an apostrophe, a food with no vitamin C row.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/tests/data/usda/SR24.sqlite"
src="${1:-$here/resources/usda/sr24.tar.xz}"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
case "$src" in
  *.tar.xz) tar -C "$tmp" -xJf "$src"; src="$tmp/sr24.sqlite" ;;
esac
mkdir -p "$(dirname "$out")"
rm -f "$out"
sqlite3 "$out" <<SQL
ATTACH '$src' AS sr;
CREATE TABLE fd_group AS SELECT * FROM sr.fd_group WHERE FdGrp_CD IN ('0100', '0300', '0400', '0500');
CREATE TABLE food_des AS SELECT * FROM sr.food_des WHERE NDB_No IN ('01077', '04582', '05006', '03001', '01171');
CREATE TABLE abbrev AS SELECT * FROM sr.abbrev WHERE NDB_No IN ('01077', '04582', '05006', '03001', '01171');
CREATE TABLE nut_data AS SELECT * FROM sr.nut_data WHERE NDB_No IN ('01077', '04582', '05006', '03001', '01171');
INSERT INTO fd_group VALUES ('9900', 'MADE-UP Grandma''s Foods');
INSERT INTO food_des VALUES
  ('99001', '9900', 'MADE-UP measure without a blank'),
  ('99002', '9900', 'MADE-UP measure not starting with a number'),
  ('99003', '9900', 'MADE-UP ' || replace(hex(zeroblob(146)), '00', 'ab')),
  ('99004', '9900', 'MADE-UP no vitamin C');
INSERT INTO abbrev (NDB_No, Shrt_Desc, Energ_Kcal, GmWt_1, GmWt_Desc1) VALUES
  ('99001', 'MADE-UP', 100, 50, 'serving'),
  ('99002', 'MADE-UP', 100, 50, 'about 1 cup'),
  ('99003', 'MADE-UP', 100, 200, '2 slices'),
  ('99004', 'MADE-UP', 100, 25, '1 piece');
INSERT INTO nut_data VALUES
  ('99001', '203', 10), ('99002', '203', 10), ('99003', '203', 10),
  ('99004', '203', 0.5), ('99004', '204', 0);
DETACH sr;
VACUUM;
SQL
echo "wrote $out"
