#!/usr/bin/env bash
# Builds every fuzz target with clang and runs each for a bounded time (FUZZ_SECONDS, default 20), JOBS at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
jobs=${JOBS:-$(nproc)}
shopt -s nullglob
targets=(fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
# Undefined behaviour stops the run like a crash (no recovery); a number converted out of its type's
# range is named explicitly, and so are the integer conversions that lose bits. (The whole of
# implicit-conversion does not fit: its sign-change checks fire inside the standard library's own
# string_view arithmetic.)
sanitizers="-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow,implicit-integer-truncation -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFW_TESTS=OFF -DFW_BENCH=OFF -DFW_FUZZ=ON -DFW_TOOLS=OFF \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" > /dev/null
ninja -C build/fuzz -j "$jobs" $(for t in "${targets[@]}"; do n=$(basename "$t" .cpp); echo "fuzz/fuzz_$n"; done)
# One fuzzer per core at a time; each writes its own log.
# Seeds: fuzz/corpus/<name>/, and the folders listed in fuzz/<name>.seeds; fuzz/<name>.dict if present.
run_one() {
  local name=$1 corpus=build/fuzz/corpus/$1 seeds=() flags=()
  mkdir -p "$corpus"
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  if [ -f "fuzz/$name.seeds" ]; then
    while IFS= read -r folder; do [ -n "$folder" ] && seeds+=("$folder"); done < "fuzz/$name.seeds"
  fi
  [ -f "fuzz/$name.dict" ] && flags=("-dict=fuzz/$name.dict")
  if ./build/fuzz/fuzz/fuzz_$name -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="build/fuzz/$name-" "${flags[@]}" "$corpus" "${seeds[@]}" \
      > "build/fuzz/$name.log" 2>&1; then
    echo "fuzz: $name passed (${seconds}s)"
  else
    tail -n 40 "build/fuzz/$name.log"
    echo "fuzz: $name failed"
    return 1
  fi
}
status=0
pids=()
for t in "${targets[@]}"; do
  run_one "$(basename "$t" .cpp)" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
exit $status
