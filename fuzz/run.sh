#!/usr/bin/env bash
# Runs the fuzz targets built in BUILD (bin/fuzz_*).
#   fuzz/run.sh BUILD SECONDS [TARGET...]   fuzz each target SECONDS long, up to FUZZ_PARALLEL
#                                           (default 4) at a time; the growing corpus and any
#                                           crash input land in BUILD/fuzz-work/TARGET
#   fuzz/run.sh --regress BUILD [TARGET...] run each target once over its seeds and kept
#                                           regression inputs only (seconds)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
regress=0
if [ "${1:-}" = "--regress" ]; then regress=1; shift; fi
build="${1:?usage: fuzz/run.sh [--regress] BUILD [SECONDS] [TARGET...]}"; shift
seconds=0
if [ $regress -eq 0 ]; then seconds="${1:?seconds}"; shift; fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$here"/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

inputs() {  # the seed and regression folders of a target that exist
  for d in "$here/corpus/$1" "$here/regressions/$1"; do [ -d "$d" ] && echo "$d"; done
}
dict() { [ -f "$here/dict/$1.dict" ] && echo "-dict=$here/dict/$1.dict"; }

if [ $regress -eq 1 ]; then
  status=0
  for t in "${targets[@]}"; do
    mapfile -t dirs < <(inputs "$t")
    if "$build/bin/$t" -runs=0 -timeout=25 -rss_limit_mb=2048 "${dirs[@]}" >"$build/$t.regress.log" 2>&1; then
      echo "$t: $(grep -o 'INITED.*\|Done [0-9]* runs.*' "$build/$t.regress.log" | tail -1)"
    else
      echo "$t: FAILED (see $build/$t.regress.log)"; tail -30 "$build/$t.regress.log"; status=1
    fi
  done
  exit $status
fi

one() {
  t="$1"; work="$build/fuzz-work/$t"; mkdir -p "$work/corpus" "$work/artifacts"
  mapfile -t dirs < <(inputs "$t")
  # the first folder takes the new inputs; the tree's seeds are only read
  "$build/bin/$t" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      $(dict "$t") -artifact_prefix="$work/artifacts/" "$work/corpus" "${dirs[@]}" >"$work/log" 2>&1
  rc=$?
  cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -1)
  echo "$t: exit $rc, ${seconds}s, $cov, $(ls "$work/artifacts" | wc -l) artifact(s)"
  return $rc
}
export -f one inputs dict; export build seconds here
printf '%s\n' "${targets[@]}" | xargs -P "${FUZZ_PARALLEL:-4}" -I{} bash -c 'one {}'
