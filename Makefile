# make run: install what is missing, build, run the main job.   make test: install, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test test-asan bench clean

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

clean:
	rm -rf build build-asan
