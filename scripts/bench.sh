#!/usr/bin/env bash
# make bench: every benchmark of bench/, then the main job timed as a whole beside its data reads.
#
#   scripts/bench.sh [BIN_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
for b in bench_cursor bench_excel bench_report_scale; do
    if [[ -x $bin/$b ]]; then
        echo "== $b"
        "$bin/$b"
    fi
done
echo "== main job"
"$root/bench/main_job.sh" "$bin"
