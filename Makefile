# Thin wrapper over CMake. `make run` starts the game, `make test` runs every test,
# `make lint` checks the engine's include order and runs clang-tidy over engine/, native/ and src/,
# `make fuzz` builds the fuzz targets with clang and runs each one (FUZZ_RUNS, FUZZ_TIME),
# `make assets-sheet` writes a contact sheet of every generated image, `make memcheck` plays
# every mode under valgrind's memcheck (scripts/memcheck) from an unoptimised build of its own,
# `make screens` walks every screen headless, checks it and writes build/screens/ (scripts/screens).
BUILD ?= build
MEMCHECK_BUILD ?= build-memcheck
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The build's own makes run below this one: without this each would print its directory lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test lint memcheck bench fuzz assets-sheet screens clean

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found; run the game headless instead: $(BUILD)/torvek --headless --script FILE (or --script - to type commands)"; \
	else \
	  $(BUILD)/torvek; \
	fi

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

assets-sheet: build
	@cmake --build $(BUILD) --target assets-sheet
	@echo "Contact sheet: $(BUILD)/assets-sheet.png"

screens: build
	@BUILD=$(BUILD) bash scripts/screens

lint: configure
	@BUILD=$(BUILD) JOBS=$(JOBS) bash scripts/lint

# -O0: the optimiser may test a value it has not yet found to be set (an empty optional's payload
# before its flag), which memcheck would report; the stacks are whole, too.
memcheck: deps
	@cmake -S . -B $(MEMCHECK_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTORVEK_BENCH=OFF >/dev/null
	@cmake --build $(MEMCHECK_BUILD) -j $(JOBS) --target torvek
	@BUILD=$(MEMCHECK_BUILD) bash scripts/memcheck

fuzz: deps
	@bash scripts/fuzz

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	@rm -rf $(BUILD)
