# SPDX-License-Identifier: MIT
# The two entry points: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
GENERATOR ?= Ninja
JOBS ?= $(shell nproc)
PROGRAM = lumivane

.PHONY: run test deps configure build build-app build-asan clean fuzz package screenshot

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

# Everything: the program, its tests and the benchmarks.
build: configure
	cmake --build $(BUILD_DIR)

# Only the program and the libraries it links, so that a first `make run` shows the window soon.
build-app: configure
	cmake --build $(BUILD_DIR) --target $(PROGRAM)

# Unit and widget tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: deps
	cmake -S . -B $(ASAN_DIR) -G $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DLUMIVANE_SANITIZE=ON
	cmake --build $(ASAN_DIR)

run: build-app
	./$(BUILD_DIR)/$(PROGRAM)

test: build build-asan
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j$(JOBS) --label-exclude e2e
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

# The Debian package, $(BUILD_DIR)/lumivane_<version>_<arch>.deb, from the install rules.
package: build
	cpack --config $(BUILD_DIR)/CPackConfig.cmake -B $(BUILD_DIR)

# README's picture of the window, docs/screenshot.png, drawn offscreen from the real window.
screenshot: build
	cmake --build $(BUILD_DIR) --target screenshot

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz

# Fuzzes the HTML view with libFuzzer (clang) for FUZZ_SECONDS with FUZZ_JOBS jobs; new inputs land
# in build-fuzz/corpus. Inputs stay small there so that many run; a last FUZZ_LARGE_SECONDS take
# inputs up to 1 MB, seeded also with the pages at the layout bounds (tests/fuzz/corpus-large).
# An input that runs 10 s is a fault. FUZZ_CPUS (such as 0-3) pins the jobs to those cores.
# With several jobs, the small pass's logs stay as build-fuzz/small-fuzz-N.log, the large pass's
# as fuzz-N.log.
# First, for FUZZ_SANITIZER_SECONDS, the page sanitizer alone (sanitizer_fuzzer, no layout, many
# times faster) takes inputs up to 64 KB into build-fuzz/corpus-sanitizer.
FUZZ_SECONDS ?= 600
FUZZ_LARGE_SECONDS ?= 120
FUZZ_SANITIZER_SECONDS ?= 120
FUZZ_JOBS ?= 1
FUZZ_CPUS ?=
FUZZ_FLAGS = -timeout=10 $(if $(filter-out 1,$(FUZZ_JOBS)),-jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS))
# AddressSanitizer's quarantine of freed memory, 256 MB by default, spreads the allocator over
# ever more pages: each worker's memory climbed from 90 MB to 700-1000 MB with it, by 15 KB an
# input with 16 MB, and by a third of that with 4 MB, which still holds the frees of the last
# several inputs (an input frees some 650 KB) for finding a use after free.
# Allocation stacks of two frames: Qt and litehtml are built without frame pointers, so deeper
# stacks unwound through them were garbage, each one new to a depot that is never freed (675,000
# stacks, 35 MB, after 3,000 inputs). No filling of new blocks: it cost a fifth of the time and
# finds nothing AddressSanitizer reports. A crash found is replayed with full stacks.
FUZZ_ASAN_OPTIONS ?= quarantine_size_mb=4:malloc_context_size=2:max_malloc_fill_size=0:allocator_release_to_os_interval_ms=500
FUZZ_WITH = cd build-fuzz && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$(FUZZ_ASAN_OPTIONS) \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	$(if $(FUZZ_CPUS),taskset -c $(FUZZ_CPUS))
FUZZ_RUN = $(FUZZ_WITH) tests/fuzz/htmlview_fuzzer $(FUZZ_FLAGS)
FUZZ_CORPORA = corpus $(CURDIR)/tests/fuzz/corpus $(CURDIR)/tests/htmlview
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DLUMIVANE_FUZZ=ON -DLUMIVANE_SANITIZE=ON \
	    $(if $(shell command -v ccache),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
	cmake --build build-fuzz --target htmlview_fuzzer sanitizer_fuzzer
	mkdir -p build-fuzz/corpus build-fuzz/corpus-sanitizer
	$(FUZZ_WITH) tests/fuzz/sanitizer_fuzzer $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SANITIZER_SECONDS) \
	    -max_len=65536 corpus-sanitizer $(CURDIR)/tests/fuzz/corpus $(CURDIR)/tests/htmlview
	$(FUZZ_RUN) -max_total_time=$(FUZZ_SECONDS) -max_len=8192 $(FUZZ_CORPORA)
	cd build-fuzz && for log in fuzz-*.log; do if [ -e "$$log" ]; then mv -f "$$log" "small-$$log"; fi; done
	$(FUZZ_RUN) -max_total_time=$(FUZZ_LARGE_SECONDS) -max_len=1048576 $(FUZZ_CORPORA) \
	    $(CURDIR)/tests/fuzz/corpus-large
