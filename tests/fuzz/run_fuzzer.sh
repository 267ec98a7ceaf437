#!/usr/bin/env bash
# One bounded fuzz run: run_fuzzer.sh TARGET CORPUS FOUND SECONDS. Every file
# of the corpus runs first (a crash found earlier stays a case); then new
# inputs for SECONDS, kept in FOUND, never in the repository's corpus.
set -euo pipefail
target=$1 corpus=$2 found=$3 seconds=$4
mkdir -p "$found"
cd "$found"
# -rss_limit_mb and -malloc_limit_mb: an input that makes a parser allocate
# far beyond its file counts as a failure too.
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
  -print_final_stats=1 "$found" "$corpus"
