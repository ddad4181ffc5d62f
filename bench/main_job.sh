#!/usr/bin/env bash
# The whole main job timed as one process (scripts/main-job.sh: console, module, form, pipeline,
# dispatch, six workbooks), best of RUNS runs into a scratch folder, with the time of its data reads
# alone beside it (bench_main_job_reads: the same procedures for the same clients and period).
#
#   bench/main_job.sh [BIN_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
runs=${2:-5}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The first run builds the demo database; it is not timed.
"$root/scripts/main-job.sh" "$bin" "$scratch/out" >/dev/null 2>&1
best=
for ((i = 1; i <= runs; i++)); do
    rm -f "$scratch"/out/*.xlsx
    start=$(date +%s%N)
    "$root/scripts/main-job.sh" "$bin" "$scratch/out" >/dev/null 2>&1
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    [[ -z $best || $ms -lt $best ]] && best=$ms
done
echo "main job, whole process (best of $runs): ${best} ms"
"$bin/bench_main_job_reads" --benchmark_min_time=0.2 2>/dev/null | awk '/BM_MainJobReads/ {print "main job, data reads alone:          " $2 " " $3}'
