# The two set-up commands: `make run` starts the game, `make test` builds and runs every test.
PRESET ?= release
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps build run test asan-test install clean

deps:
	@tools/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/$(PRESET)/groundbreak play $(ARGS)

test: build
	@tools/run-tests $(PRESET)

asan-test: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@tools/run-tests asan

# Installs into PREFIX (default /usr/local; DESTDIR is honoured): `make install PREFIX=~/.local`.
install: build
	cmake --install build/$(PRESET) --prefix $(PREFIX)

clean:
	rm -rf build
