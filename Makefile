# Quorvane: the two commands of the README.
#   make run   installs what is missing, builds Release and starts the program
#   make test  installs what is missing, builds Debug with ASan + UBSan, runs every test

JOBS ?= $(shell nproc)
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR ?= $(HOME)/.cache/ccache
# Paths relative to the checkout, so another clone of the project hits the cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: run test build-release build-test deps bench fuzz clean

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build-release
	./build/release/quorvane

build-test: deps
	cmake --preset test
	cmake --build --preset test -j $(JOBS)

test: build-test
	cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench:
	@bash scripts/install-deps.sh bench
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@for b in build/bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b"; fi; done

# Builds the heart-rate file readers' fuzz targets with clang and runs each
# for FUZZ_SECONDS (fuzz/run.sh).
fuzz:
	JOBS=$(JOBS) bash fuzz/run.sh

clean:
	rm -rf build
