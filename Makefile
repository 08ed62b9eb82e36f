# Thin wrapper around CMake. `make run` and `make test` set everything up on a fresh Debian machine.
# Dependencies come in sets (scripts/install-deps.sh): build + runtime for `make build` and
# `make run`, test on top for `make test`, fuzz for `make fuzz-smoke`.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DTINSELWICK_WERROR=ON
endif
# The test suite is configured when the test tools are there (make test installs them).
TESTS ?= $(if $(wildcard /usr/include/gtest/gtest.h),ON,OFF)

.PHONY: all deps deps-test deps-fuzz deps-deb configure build run test bench test-sanitize soak fuzz-smoke clean install deb web test-web bench-web

all: build

deps:
	@bash scripts/install-deps.sh build runtime

deps-test:
	@bash scripts/install-deps.sh build runtime test

deps-fuzz:
	@bash scripts/install-deps.sh build runtime test fuzz

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(abspath $(PREFIX)) -DTINSELWICK_TESTS=$(TESTS) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./tinselwick

test: deps-test
	@$(MAKE) --no-print-directory build TESTS=ON
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Figures of the game (see bench/): built on request, then run on the build's Resource/.
bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target bench
	$(BUILD)/bench/bench --game $(abspath $(BUILD))/tinselwick --build $(abspath $(BUILD))
	bash bench/previous-release.sh $(BUILD) $(JOBS)

# The whole test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_BUILD ?= build-asan
test-sanitize: deps-test
	@cmake -S . -B $(SANITIZE_BUILD) -DTINSELWICK_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS)

# The random player (--monkey) for SOAK_FRAMES frames on the sanitizer build, its memory watched
# (tests/scripts/soak.sh): only the program and its game data are built for it.
SOAK_FRAMES ?= 1000000
soak: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DTINSELWICK_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target tinselwick music sound_effects content_images levels
	SOAK_FRAMES=$(SOAK_FRAMES) bash tests/scripts/soak.sh $(abspath $(SANITIZE_BUILD))/tinselwick $(CURDIR) \
		$(abspath $(SANITIZE_BUILD))

# Every libFuzzer harness (fuzz/) for FUZZ_SECONDS each, from its seed corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz-smoke: deps-fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DTINSELWICK_FUZZ=ON -DTINSELWICK_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@# Two harnesses at a time, one per core.
	bash fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) fmf settings encoded_image score_table & first=$$!; \
	bash fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) dds sound input_script message_catalog; second=$$?; \
	wait $$first && [ $$second -eq 0 ]

# Installs the built game under PREFIX (default /usr/local): the program in PREFIX/bin, its data
# in PREFIX/share/tinselwick, menu entry, icons, AppStream file, manual page. DESTDIR stages it
# for packaging. Run as root (sudo make install) it compiles nothing and installs no packages:
# build first as yourself (make build). Run as a user it builds what is missing.
install:
	@if [ "$$(id -u)" -ne 0 ]; then $(MAKE) --no-print-directory build; \
	elif [ ! -x $(BUILD)/tinselwick ]; then \
		echo "Nothing built in $(BUILD)/: run 'make build' as yourself first, then 'sudo make install'." >&2; exit 1; \
	fi
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(abspath $(PREFIX))

# The Debian packages (tinselwick_VERSION_ARCH.deb, tinselwick-data_VERSION_all.deb) built by
# dpkg-buildpackage from debian/ (dh with CMake), from a copy of the sources in $(DEB_BUILD)/.
# DEB_BUILD_OPTIONS=nocheck leaves the test suite out.
DEB_BUILD ?= build-deb
deb: deps-deb
	@bash scripts/build-deb.sh $(DEB_BUILD)

deps-deb:
	@bash scripts/install-deps.sh build runtime deb $(if $(findstring nocheck,$(DEB_BUILD_OPTIONS)),,test)

# The game as a web page in WEB_OUT (scripts/web/build.sh): the SDL libraries for WebAssembly are
# built from Debian's sources and kept in WEB_WORK with the rest of the web build.
WEB_OUT ?= build-web
WEB_WORK ?= $(BUILD)/web
web: deps
	@bash scripts/web/build.sh $(BUILD) $(WEB_WORK) $(WEB_OUT) $(JOBS)

# The page in headless Chromium and the program under node against the desktop program.
test-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target tinselwick
	bash tests/web/test-web.sh $(WEB_OUT) $(WEB_WORK) $(BUILD)/tinselwick

bench-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target tinselwick
	bash scripts/web/bench-web.sh $(WEB_OUT) $(WEB_WORK) $(BUILD)/tinselwick

clean:
	rm -rf $(BUILD) $(DEB_BUILD) $(WEB_OUT)
