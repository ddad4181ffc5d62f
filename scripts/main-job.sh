#!/usr/bin/env bash
# The main job: through the console (the real module, its main form, the run pipeline and the report
# dispatch) every report of the catalogue that the demo firms can have is saved for them over the six
# months of the demo data into OUT_DIR, and then the contract of a private person; each run prints
# its summary.
#
#   scripts/main-job.sh [BIN_DIR] [OUT_DIR]     (defaults: build/bin and out)
#
# The host folder OUT_DIR/.home holds the demo database (built when missing) and the settings files;
# the templates are those installed beside the console; the reports land in OUT_DIR itself.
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

# The demo firms: the first three, and those whose data show the column-group, card-operation,
# act and document reports best.
firms=101,104,105,150,151,152,153,160,161,162,170,180
# Every report the form offers them (a report for private persons only, or one the operator's
# rights do not reach, is listed as not available).
reports=$("${console[@]}" reports | awk 'NR > 1 && !/not available/ {print $2}' | paste -sd, -)

echo "Every report offered for the firms $firms from $from to $to into $out"
"${console[@]}" run --clients "$firms" --reports "$reports" --from "$from" --to "$to" --mode save --out "$out"

echo
echo "The contract for a private person (report 52) for the person 190 into $out"
"${console[@]}" run --set WHOBox=1 --set CB_NewPage=on --clients 190 --reports 52 --mode save --out "$out"
