#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang, AddressSanitizer and UBSan in a
# tree of their own, then runs each in turn for SECONDS on its corpus in
# fuzz/corpus/<target>, at the lowest priority so that it leaves the other
# core alone. Prints libFuzzer's closing lines and one summary line a target;
# fails when a target crashes, hangs or leaks (the input is kept in the work
# folder).
#
# Usage: scripts/fuzz.sh SECONDS [TARGET...]    (targets: command numeric settings)
# KORIMBO_FUZZ_BUILD  the build tree (default: build-fuzz)
# KORIMBO_FUZZ_MERGE  1: add the new inputs that reach new code to fuzz/corpus
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

seconds=${1:?usage: scripts/fuzz.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(command numeric settings)
build=$(realpath -m "${KORIMBO_FUZZ_BUILD:-build-fuzz}")
work=$build/fuzz-work
# An input that takes this long is a hang.
hang_seconds=10
# The settings target writes its file for every input; a memory-backed
# folder makes that cheap.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
mkdir -p "$build"
if ! { CC=clang CXX=clang++ cmake -S "$source" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
         -DKORIMBO_FUZZ=ON -DKORIMBO_SANITIZE=ON -DBUILD_TESTING=OFF &&
       cmake --build "$build" --target "${targets[@]/#/fuzz_}"; } >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log" >&2
  echo "fuzz: the build failed; its log is $build/build.log" >&2
  exit 2
fi

status=0
for target in "${targets[@]}"; do
  found=$work/$target/found
  artifacts=$work/$target/artifacts
  rm -rf "$found" "$artifacts"
  mkdir -p "$found" "$artifacts"
  log=$work/$target/log
  started=$(date +%s)
  result=0
  QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions="$source/tests/linux/lsan.supp" nice -n 19 "$build/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout="$hang_seconds" -print_final_stats=1 \
    -dict="$source/fuzz/$target.dict" -artifact_prefix="$artifacts/" \
    "$found" "$source/fuzz/corpus/$target" >"$log" 2>&1 || result=$?
  elapsed=$(( $(date +%s) - started ))
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::|^==[0-9]+==ERROR|^SUMMARY|property broken' "$log" || true
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  crashes=$(find "$artifacts" -type f | wc -l)
  echo "fuzz_$target: ${runs:-?} runs, cov ${cov:-?}, ft ${ft:-?}, ${elapsed} s, ${crashes} crashes, status $result"
  if [ "$result" -ne 0 ] || [ "$crashes" -ne 0 ]; then
    echo "fuzz_$target failed; its log is $log and the input is in $artifacts" >&2
    status=1
  elif [ "${KORIMBO_FUZZ_MERGE:-0}" = 1 ]; then
    nice -n 19 "$build/fuzz/fuzz_$target" -merge=1 "$source/fuzz/corpus/$target" "$found" >"$work/$target/merge.log" 2>&1
  fi
done
exit $status
