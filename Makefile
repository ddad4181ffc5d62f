# make run: install what is missing, build, run the main job.   make test: install, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz-clang
FUZZ_SECONDS ?= 600
FUZZ_PARALLEL ?= 4

.PHONY: deps configure build run test test-asan bench fuzz clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# Only what the main job loads: the console, the module (with the layers it links) and the templates.
run: configure
	@cmake --build $(BUILD) -j$(JOBS) --target quillon-console Quillon report_templates
	@scripts/main-job.sh $(BUILD)/bin

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DQUILLON_SANITIZE=ON -DQUILLON_BENCH=OFF"

bench: build
	@scripts/bench.sh $(BUILD)/bin

# The libFuzzer targets of fuzz/ (clang, address and undefined-behaviour sanitizers), each run for
# FUZZ_SECONDS, FUZZ_PARALLEL at a time; FUZZ_SECONDS=0 runs each over its seeds and kept
# regression inputs only.
fuzz:
	@scripts/install-deps.sh --fuzz
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_all
	@if [ "$(FUZZ_SECONDS)" = "0" ]; then fuzz/run.sh --regress $(FUZZ_BUILD); \
	 else FUZZ_PARALLEL=$(FUZZ_PARALLEL) fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS); fi

clean:
	rm -rf build build-asan $(FUZZ_BUILD)
