# The two set-up commands: `make run` starts the game, `make test` builds and runs every test.
# Plain `make` builds the game.
PRESET ?= release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
BUILD := build/$(PRESET)

.PHONY: all deps build run test asan-test install uninstall package clean web web-test web-serve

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

# The browser build into build/web (page, script, wasm, data): emscripten and chromium from
# Debian, SDL2, Bullet and SQLite compiled from Debian's source packages into the user's cache
# folder once (tools/install-web-deps).
WEB_OBJ := build/web-obj
# emscripten's optimiser reads its JavaScript parser from Debian's node modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps
	@prefix=$$(JOBS=$(JOBS) tools/install-web-deps | tail -n1) && \
	    $(WEB_ENV) emcmake cmake -S . -B $(WEB_OBJ) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	        -DGB_WEB_PREFIX="$$prefix" -DGB_WEB_OUTPUT="$(CURDIR)/build/web" >/dev/null
	@$(WEB_ENV) cmake --build $(WEB_OBJ) -j $(JOBS)

# The browser build in headless chromium (tools/web-test, with puppeteer-core from npm).
web-test: web
	@tools/web-test

# Serves build/web on this machine only; `make web-serve WEB_HOST=0.0.0.0` serves it to the
# phones on the same network too (README, "In a browser").
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080
web-serve: web
	@echo "Groundbreak: http://$(WEB_HOST):$(WEB_PORT)/ (Ctrl+C stops)"
	@python3 -m http.server --bind $(WEB_HOST) --directory build/web $(WEB_PORT)

clean:
	rm -rf build
