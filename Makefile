# The setup commands of the README, and the lint that CI runs before the tests.
.PHONY: play test lint deps web play-web build-release build-asan

JOBS ?= $(shell nproc)

play:
	@tools/install-deps.sh --play
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@tools/play.sh

# The browser build is part of it: its test (label web) plays it in Chromium.
test: deps
	@tools/install-deps.sh --test
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	JOBS=$(JOBS) tools/web/build.sh --tests
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset fuzz -j $(JOBS)

# Every check runs even when an earlier one fails, so one run reports every problem.
lint: deps
	@status=0; \
	tools/lint/format.sh || status=1; \
	tools/lint/includes.py || status=1; \
	tools/lint/assets.py || status=1; \
	exit $$status

deps:
	@tools/install-deps.sh

# The game for the browser, in build/web; play-web serves it on this machine.
web:
	@JOBS=$(JOBS) tools/web/build.sh

play-web: web
	@tools/web/serve.py build/web
