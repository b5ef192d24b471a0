#!/usr/bin/env bash
# Builds the heart-rate file fuzz targets and the RTF-to-HTML converter's with
# clang (preset `fuzz`) and runs each for FUZZ_SECONDS (default 60), seeded
# from tests/data/hrm/ and tests/data/rtf/. Each
# target's corpus grows in build/fuzz/corpus/<target>/; an input that crashes
# a reader is kept as build/fuzz/crashes/<target>-crash-<hash>, and the run
# stops there with a failure (the log in build/fuzz/<target>.log). Seeds
# longer than FUZZ_MAX_LEN (default 16 KB) are cut to it.
# Usage: make fuzz [FUZZ_SECONDS=N] [FUZZ_MAX_LEN=N] [JOBS=N]
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS="${FUZZ_SECONDS:-60}"
JOBS="${JOBS:-2}"
# Longer seeds are cut to this many bytes: small inputs run many times faster.
FUZZ_MAX_LEN="${FUZZ_MAX_LEN:-16384}"
# A small quarantine and no fill of new blocks: several times the inputs a
# second, with each input's blocks still checked. The input file in memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=8:max_malloc_fill_size=0}"
[ -w /dev/shm ] && export TMPDIR=/dev/shm

missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"

seeds=tests/data/hrm
mkdir -p build/fuzz/crashes
for target in hrm text gpx hst tcx rtf_html; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  case "$target" in
    hrm) cp -n "$seeds"/*.hrm "$corpus"/ ;;
    gpx) cp -n "$seeds"/*.gpx "$corpus"/ ;;
    hst) cp -n "$seeds"/*.hst "$corpus"/ ;;
    tcx) cp -n "$seeds"/*.tcx "$corpus"/ ;;
    text)
      # The first byte chooses the reader: 0 Nike, 1 Timex, 2 Acumen.
      for f in "$seeds"/nike-*; do { printf '\000'; cat "$f"; } > "$corpus/$(basename "$f")"; done
      for f in "$seeds"/timex-*; do { printf '\001'; cat "$f"; } > "$corpus/$(basename "$f")"; done
      for f in "$seeds"/acumen-*; do { printf '\002'; cat "$f"; } > "$corpus/$(basename "$f")"; done
      ;;
    rtf_html)
      # The first byte: bit 0 reads the rest as UTF-8 (else Latin-1), bit 1
      # adds the options "+CR+F=10-FF+I".
      for f in tests/data/rtf/*.rtf; do
        for m in 0 1 2 3; do { printf "\\00$m"; cat "$f"; } > "$corpus/$m-$(basename "$f")"; done
      done
      ;;
  esac
  echo "== fuzz_$target for ${FUZZ_SECONDS} s"
  log="build/fuzz/$target.log"
  if ! "build/fuzz/fuzz/fuzz_$target" "$corpus" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
      -max_len="$FUZZ_MAX_LEN" -artifact_prefix="build/fuzz/crashes/$target-" >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz_$target failed; the input is in build/fuzz/crashes/, the log in $log" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$log" || true
done
