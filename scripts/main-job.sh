#!/usr/bin/env bash
# The main job: the console lists the service, its rights and its reports.
set -euo pipefail
bin=${1:-build/bin}
"$bin/quillon-console" list
