#!/usr/bin/env bash
# The main job: through the console (the real module, its main form, the run pipeline and the report
# dispatch) the reports 26, 3, 0, 45, 5 and 7 are saved for three demo firms over the six months of
# the demo data into out/, and the run's summary is printed.
#
#   scripts/main-job.sh [BIN_DIR] [OUT_DIR]     (defaults: build/bin and out)
#
# The host folder out/.home holds the demo database (built when missing) and the settings files; the
# templates are those installed beside the console; the reports land in OUT_DIR itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$root/build/bin}" && pwd)
out=${2:-$root/out}
home=$out/.home
console=("$bin/quillon-console" --home "$home" --yes)

mkdir -p "$home"

# The demo data cover six months from their base date, the month start five months before the
# month the database is built in; the base date is kept beside the database.
if [[ ! -f $home/demo.db || ! -f $home/demo.base ]]; then
    rm -f "$home/demo.db"
    date -d "$(date +%Y-%m-01) -5 months" +%Y-%m-01 >"$home/demo.base"
    "${console[@]}" makedb
fi
base=$(<"$home/demo.base")
from=$(date -d "$base" +%d.%m.%Y)
to="$(date -d "$base +6 months -1 day" +%d.%m.%Y) 23:59:59"

echo "Reports 26, 3, 0, 45, 5, 7 for the firms 101, 104, 105 from $from to $to into $out"
"${console[@]}" run --clients 101,104,105 --reports 26,3,0,45,5,7 --from "$from" --to "$to" \
    --mode save --out "$out"
