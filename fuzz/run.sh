#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds: run.sh BINARY SEEDS WORK SECONDS [libFuzzer flags...]
# New inputs go to WORK/corpus (the seeds in the repository stay as they are), crashing inputs
# to WORK/artifacts. Exits non-zero when the target found a crash, a leak or a hang (an input
# running a minute: on a shared, loaded machine a slow frame must not count as one).
set -u
binary=$1 seeds=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
# A target that does not check leaks per input (its GL driver keeps memory to the end) is not
# checked at exit either.
case " $* " in *" -detect_leaks=0 "*) export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" ;; esac
"$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds" 2>"$work/log"
status=$?
grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ *DONE)' "$work/log"
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log"
    echo "fuzz target $(basename "$binary") failed (exit $status); inputs in $work/artifacts"
fi
exit "$status"
