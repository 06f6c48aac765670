# The whole set-up: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WEB_BUILD  ?= build-web
# The browser build's libraries, built once per Debian source version (scripts/web-deps).
DC_WEB_CACHE ?= $(HOME)/.cache/deltacroc-web
export DC_WEB_CACHE
ARM64_BUILD ?= build-arm64
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 180
FUZZ_TARGETS := store png markup presets
JOBS       ?= $(shell nproc)
ARGS       ?=
CMAKE_GEN  := -G Ninja

.PHONY: all deps build run test unit asan tsan bench fuzz web serve-web arm64 arm64-test format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDC_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/deltacroc $(ARGS)

# Every test of the release build, the unit tests once more under ASan + UBSan, then the browser
# smoke test (it builds the web page, so the phone build stays alive).
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --timeout 600
	$(MAKE) --no-print-directory asan
	tests/web/smoke.sh

asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDC_WERROR=ON -DDC_SANITIZE=ON -DDC_APP=OFF -DDC_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) -j $(JOBS) -L unit --output-on-failure --timeout 900

# The tests that cross threads (ads, the main-thread queue) under ThreadSanitizer.
TSAN_TESTS := AdsManager*:Sandbox*:AdsRun*:MainThreadQueue*:CareerAndQuest/RewardedOffers*:Results/LevelCompleteOffer*
tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDC_WERROR=ON -DDC_TSAN=ON -DDC_APP=OFF -DDC_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target unit_tests
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 $(TSAN_BUILD)/tests/unit_tests --gtest_filter='$(TSAN_TESTS)'

# Each fuzz target for FUZZ_SECONDS (clang, libFuzzer, ASan + UBSan), one after the other. New
# inputs go to $(FUZZ_BUILD)/corpus/<target> (the committed seeds in fuzz/corpus/ are only read);
# a fault stops the run and leaves its input in $(FUZZ_BUILD)/artifacts/.
fuzz:
	@scripts/install-deps fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDC_FUZZ=ON -DDC_APP=OFF -DDC_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(FUZZ_BUILD)/fuzz/fuzz_$$t $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t \
	    -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t- || exit 1; \
	done

# The unit tests cross-built for 64-bit ARM Linux and run under qemu-aarch64 (docs/PLATFORMS.md);
# minutes, so not part of `make test`.
arm64:
	@scripts/install-deps arm64
	cmake -S . -B $(ARM64_BUILD) $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDC_WERROR=ON -DDC_APP=OFF -DDC_BENCH=OFF
	cmake --build $(ARM64_BUILD) -j $(JOBS)

# Tests the emulator cannot run; each fails the same way for the x86-64 build under qemu-x86_64.
# qemu-user turns posix_spawn's shared-memory clone into a plain fork, so the parent never hears
# that exec failed and posix_spawnp reports a missing opener as started:
ARM64_EMULATOR_SKIP := PlatformTest.MissingOpenerLogsAndFails
# The kills land 0.2 to 15 ms into the child's saving, sized for real cores; under qemu the
# child's first write takes longer than that, so no round ever finds a save on disk:
ARM64_EMULATOR_SKIP += StoreCrash.KillDuringSavesLeavesExactlyOneSavedState
arm64_empty :=
arm64_skip_regex := ^($(subst $(arm64_empty) $(arm64_empty),|,$(strip $(ARM64_EMULATOR_SKIP))))$$

arm64-test: arm64
	ctest --test-dir $(ARM64_BUILD) -j $(JOBS) -L unit -E '$(arm64_skip_regex)' --output-on-failure --timeout 1800

# The game as a web page (WebAssembly + WebGL 2) in $(WEB_BUILD)/: deltacroc.html and the
# headless runner's deltacroc_headless.html. `make serve-web` serves them on port 8080.
web:
	@scripts/install-deps web
	JOBS=$(JOBS) scripts/web-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DDC_WEB_CACHE=$(DC_WEB_CACHE) -DDC_BENCH=OFF
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

serve-web:
	scripts/serve-web $(WEB_BUILD) 8080

# bench_render draws in a hidden window: under Xvfb with Mesa's software GL, 2340x1080 screens fit.
bench: build
	for b in $(BUILD)/bench/bench_*; do \
	  case $$b in *bench_render) LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 2400x1200x24" $$b ;; \
	  *) $$b ;; esac || exit 1; \
	done

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(ARM64_BUILD)

# The web page in Debian's Chromium with a phone's profile (tests/web/run.sh builds what it
# needs); screenshots in build-web/web-shots/. `tests/web/smoke.sh` is its cheap part.
.PHONY: web-test
web-test:
	tests/web/run.sh
