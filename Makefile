# The two commands: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)
ARGS ?=
BUILD := build
DEBUG := build/debug

SOAK_STAGES ?= 500

.PHONY: deps build play test bench fuzz soak balance clean web web-play web-test web-bench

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

# How hard each stage is: the bot plays every stage of every opponent over BALANCE_SEEDS seeds and three
# skills in JOBS processes, then the whole game once; writes docs/balance.md and docs/balance.png.
BALANCE_SEEDS ?= 20
balance: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DFW_TESTS=OFF > /dev/null
	@ninja -C $(BUILD) -j $(JOBS) fw_balance
	@ALSOFT_DRIVERS=null ./$(BUILD)/fw_balance --seeds $(BALANCE_SEEDS) --jobs $(JOBS) --out docs

fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh

# The browser build: build/web/ holds the page, the wasm and the preloaded assets. The libraries are
# built once into a cache outside the tree (scripts/install-web-deps.sh).
WEB_BUILD := build/web-build
WEB_OUT := build/web
EMENV := NODE_PATH=/usr/share/nodejs
web:
	@mkdir -p build
	@prefix=$$(JOBS=$(JOBS) bash scripts/install-web-deps.sh) && \
	$(EMENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DFW_WEB_PREFIX="$$prefix" -DFW_WEB_OUT="$(CURDIR)/$(WEB_OUT)" > $(WEB_BUILD).log 2>&1 || \
		{ cat $(WEB_BUILD).log; exit 1; }
	@$(EMENV) ninja -C $(WEB_BUILD) -j $(JOBS) fletchwin
	@echo "web: $(WEB_OUT)/index.html"

# Serves build/web on this machine and prints the address for a phone on the same network.
web-play: web
	@python3 scripts/web-serve.py $(WEB_OUT)

# The browser tests: headless Chromium at a phone's size with touch (tests/browser).
web-test: web
	@bash scripts/web-test.sh

# The web build beside the native one: frames per second, download size, time to the first picture.
web-bench: web build
	@bash scripts/web-test.sh bench

clean:
	rm -rf $(BUILD)
