# Thin wrapper around CMake. `make run` and `make test` set everything up on a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DTINSELWICK_WERROR=ON
endif

.PHONY: all deps configure build run test bench clean install

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./tinselwick

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs the game under PREFIX (default /usr/local): the program in PREFIX/bin, its data in
# PREFIX/share/tinselwick, menu entry, icons and AppStream file. DESTDIR stages it for packaging.
PREFIX ?= /usr/local
install: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(abspath $(PREFIX)) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
