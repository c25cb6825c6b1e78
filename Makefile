# The two README commands, plus fuzzing and benchmarks.
JOBS      ?= $(shell nproc)
BUILD     ?= build/test
FUZZ_SECONDS ?= 600

.PHONY: all deps build test demo demo-main demo-sheet demo-layout demo-tabs demo-device demo-dialogs demo-marking demo-previews demo-edge fuzz bench clean

all: build

deps:
	@scripts/setup-deps

build: deps
	@scripts/build $(BUILD) -DQV_SANITIZE=ON -DQV_BENCH=ON

test: build
	@scripts/test $(BUILD)

demo: deps
	@scripts/demo

demo-sheet: deps
	@scripts/demo --win32-sheet

demo-main: deps
	@scripts/demo --main

demo-layout: deps
	@scripts/demo --layouts

demo-tabs: deps
	@scripts/demo --tabs

demo-device: deps
	@scripts/demo --device

demo-dialogs: deps
	@scripts/demo --dialogs

demo-marking: deps
	@scripts/demo --marking

demo-previews: deps
	@scripts/demo --previews

demo-edge: deps
	@scripts/demo --edge

fuzz: deps
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

bench: deps
	@QV_TARGET=bench_targets scripts/build build/bench -DCMAKE_BUILD_TYPE=Release -DQV_BENCH=ON
	@scripts/bench build/bench

clean:
	rm -rf build
