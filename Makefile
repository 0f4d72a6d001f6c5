# The two commands: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
ARGS ?=
BUILD := build
DEBUG := build/debug

SOAK_STAGES ?= 500

.PHONY: deps build play test bench fuzz soak clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFW_TESTS=OFF > /dev/null
	@ninja -C $(BUILD) -j $(JOBS) fletchwin

play: build
	./$(BUILD)/fletchwin $(ARGS)

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer; every test, headless.
test: deps
	@cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFW_SANITIZE=ON -DFW_BENCH=OFF > /dev/null
	@ninja -C $(DEBUG) -j $(JOBS)
	@cd $(DEBUG) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
		ctest -j $(JOBS) --output-on-failure --timeout 600
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh

# Release build; every benchmark program in bench/.
bench: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFW_TESTS=OFF -DFW_BENCH=ON > /dev/null
	@ninja -C $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; ./$$b || exit 1; done
	@if command -v taskset > /dev/null; then \
		echo "== $(BUILD)/bench/bench_reference_scene pinned to cores 0 and 1"; \
		taskset -c 0,1 ./$(BUILD)/bench/bench_reference_scene; fi

# The bot plays SOAK_STAGES stages in one headless process, in the sanitizer build, over every level
# with a range; fails on a sanitizer report or on memory growth (see bench/soak/soak.cpp).
soak: deps
	@cmake -S . -B $(DEBUG) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFW_SANITIZE=ON -DFW_BENCH=OFF > /dev/null
	@ninja -C $(DEBUG) -j $(JOBS) fw_soak
	@ALSOFT_DRIVERS=null ./$(DEBUG)/fw_soak --stages $(SOAK_STAGES)

fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh

clean:
	rm -rf $(BUILD)
