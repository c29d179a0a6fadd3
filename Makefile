# The two set-up commands: `make run` starts the game, `make test` builds and runs every test.
# Plain `make` builds the game.
PRESET ?= release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
BUILD := build/$(PRESET)

.PHONY: all deps build run test asan-test install uninstall package clean

all: build

deps:
	@tools/install-deps

# Configures $(BUILD) with the tests on or off ($(1)); CMake's output is shown the first time,
# later runs show only what goes wrong.
define configure
	@if [ -f $(2)/CMakeCache.txt ]; then \
	    cmake --preset $(3) -DBUILD_TESTING=$(1) >/dev/null; \
	else \
	    cmake --preset $(3) -DBUILD_TESTING=$(1); \
	fi
endef

# A player's build: the game only, without the tests and benchmarks.
build: deps
	$(call configure,OFF,$(BUILD),$(PRESET))
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	$(BUILD)/groundbreak play $(ARGS)

test: deps
	$(call configure,ON,$(BUILD),$(PRESET))
	@cmake --build --preset $(PRESET) -j $(JOBS)
	@JOBS=$(JOBS) tools/run-tests $(PRESET)

asan-test: deps
	$(call configure,ON,build/asan,asan)
	@cmake --build --preset asan -j $(JOBS)
	@JOBS=$(JOBS) tools/run-tests asan

# Installs into PREFIX (default /usr/local; DESTDIR is honoured): `make install PREFIX=~/.local`.
# The files put in place are listed in $(BUILD)/install_manifest.txt, which `make uninstall` reads.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	@cmake -DMANIFEST=$(BUILD)/install_manifest.txt -P tools/Uninstall.cmake

# The Debian package, built into $(BUILD)/package: `sudo apt install ./build/release/package/groundbreak_*.deb`.
package: build
	@cd $(BUILD) && cpack -G DEB -B package

clean:
	rm -rf build
