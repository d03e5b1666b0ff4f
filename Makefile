# The two setup commands of the README.
.PHONY: play test deps build-release build-asan

JOBS ?= $(shell nproc)

play:
	@tools/install-deps.sh --play
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@tools/play.sh

test: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

deps:
	@tools/install-deps.sh
