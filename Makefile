# The two commands a new user needs:
#   make run    install what is missing, build, open the calculator
#   make test   install what is missing, build, run the desktop product's tests headless
#
# Every other target, by what it is for; a front end's targets carry its
# name first (qt-, windows-, web-), then what they do (-test, -bench,
# -screenshot, -audit):
#   core                the core and the shared command alone, without Qt, and their tests
#   cross               the core's suites on i686, aarch64 and WebAssembly, each through its emulator
#   asan                the tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   fuzz                each libFuzzer target for SECONDS (clang)
#   bench               the core's and the command's benchmarks (Release)
#   package             a .deb of a Release build without tests, in build/package
#   qt-bench            one Calculate through the Qt window's widgets, and the program's start-up
#                       (with the team's start-up tool at STARTUP_BENCH)
#   qt-screenshot       the README's pictures of the Qt window, its Levels section open
#   windows             kelmora.exe, its zip and its installer, in build/windows
#   windows-test        the core's suites, the program and the installer under wine
#   windows-bench       the Windows program's start-up under wine beside the cheapest window
#   windows-screenshot  the README's pictures of the Windows program at 100 % and 150 %, and its Levels
#   web                 kelmora.html, kelmora-core.mjs and the installable site, in build/wasm
#   web-test            the module in node; the page and the site in Chromium, Firefox ESR
#                       and WebKitGTK (KELMORA_ENGINES=chromium,firefox,webkit picks)
#   web-bench           the page's load and Calculate times and the files' sizes
#   web-screenshot      the README's pictures of the page
#   web-audit           Lighthouse over the page and the site, every category
#   deps                install what building and testing needs (every target does first)
#   format, format-check, clean

# A failing test must fail the pipe that keeps its log.
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

PRESET ?= dev
CONFIGURE = cmake --preset $(1) >/dev/null
# Runs a preset's tests, keeps the log beside its build, and tallies it
# (skips fail in CI).
CTEST = ctest --preset $(1) 2>&1 | tee $(2)/ctest.log && scripts/test-tally.sh $(1) $(2)/ctest.log
SOURCES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)

.PHONY: all deps test run core cross asan fuzz bench package format format-check clean \
        qt-bench qt-screenshot windows windows-test windows-bench windows-screenshot \
        web web-tools web-test web-bench web-screenshot web-audit

all: test

deps:
	@scripts/install-deps.sh

test: deps
	$(call CONFIGURE,$(PRESET))
	cmake --build --preset $(PRESET)
	$(call CTEST,$(PRESET),build/$(PRESET))

run:
	@scripts/install-deps.sh --desktop
	$(call CONFIGURE,release)
	cmake --build --preset release --target kelmora
	build/release/qt/kelmora

# The core and the command alone, without Qt.
core: deps
	$(call CONFIGURE,core)
	cmake --build --preset core
	$(call CTEST,core,build/core)

# The core's suites on other ABIs, each run through its emulator. (The
# Windows tree runs them under wine, with the program's own tests:
# windows-test.)
CROSS_PRESETS = i686 aarch64 wasm
cross:
	@scripts/install-deps.sh --cross
	@set -e; for preset in $(CROSS_PRESETS); do \
	  echo "== $$preset"; start=$$(date +%s); \
	  $(call CONFIGURE,$$preset); \
	  cmake --build --preset $$preset; \
	  $(call CTEST,$$preset,build/$$preset); \
	  echo "== $$preset: built and tested in $$(( $$(date +%s) - start )) s"; \
	done

asan: deps
	$(call CONFIGURE,asan)
	cmake --build --preset asan
	$(call CTEST,asan,build/asan)

fuzz:
	@scripts/install-deps.sh --fuzz
	$(call CONFIGURE,fuzz)
	cmake --build --preset fuzz
	scripts/run-fuzzers.sh build/fuzz $(or $(SECONDS),30)

bench: deps
	$(call CONFIGURE,release)
	cmake --build --preset release --target calc_bench command_bench
	build/release/bench/calc_bench
	build/release/bench/command_bench

package:
	@scripts/install-deps.sh --package
	$(call CONFIGURE,package)
	cmake --build --preset package
	cd build/package && cpack

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build

# --- The Qt window ----------------------------------------------------------
STARTUP_BENCH ?= ../shared/tools/startup/startup-bench.sh
qt-bench: deps
	@scripts/install-deps.sh --bench
	$(call CONFIGURE,release)
	cmake --build --preset release --target kelmora qt_click_bench
	build/release/bench/qt_click_bench
	@if [ -x "$(STARTUP_BENCH)" ]; then bench/qt/startup.sh build/release/qt/kelmora $(STARTUP_BENCH); \
	else echo "qt-bench: no start-up tool at $(STARTUP_BENCH) (set STARTUP_BENCH): start-up not measured"; fi

qt-screenshot: deps
	$(call CONFIGURE,release)
	cmake --build --preset release --target kelmora_screenshot
	QT_QPA_PLATFORM=offscreen build/release/qt/kelmora_screenshot docs/kelmora.png
	QT_QPA_PLATFORM=offscreen build/release/qt/kelmora_screenshot docs/kelmora-levels-qt.png levels

# --- The Windows program ------------------------------------------------------
# kelmora.exe and its packages in build/windows: the program, a zip of it and
# the installer (NSIS).
WINDOWS_DIR = build/windows
WINDOWS_TREE = build/windows-build
windows:
	@scripts/install-deps.sh --windows
	$(call CONFIGURE,windows)
	cmake --build --preset windows --target kelmora
	scripts/package-windows.sh $(WINDOWS_TREE)/win32/kelmora.exe $(WINDOWS_DIR)

# The core's suites, the window in a test's own process, the desktop
# scenarios on the real program with real keys at 96 and 144 dpi, the
# installer, a second build's bytes: all under wine, in one session (the
# tree's one prefix, made and settled before the first test, and one display).
windows-test: windows
	cmake --build --preset windows
	tests/win32/wine_session.sh $(CURDIR)/$(WINDOWS_TREE)/wineprefix \
	  bash -o pipefail -c '$(call CTEST,windows,$(WINDOWS_TREE))'

windows-bench: windows
	@scripts/install-deps.sh --bench
	cmake --build --preset windows --target win32_inspect win32_floor win32_chart_bench
	tests/win32/wine_session.sh $(CURDIR)/$(WINDOWS_TREE)/wineprefix \
	  tests/win32/wine_at.sh 96 $(WINDOWS_TREE)/tests/win32/win32_chart_bench.exe
	bench/win32/startup.sh $(WINDOWS_DIR)/kelmora.exe $(WINDOWS_TREE)/tests/win32/win32_floor.exe \
	  $(WINDOWS_TREE)/tests/win32/win32_inspect.exe $(STARTUP_BENCH)

# Needs xwd and ImageMagick besides what windows-test needs.
windows-screenshot: windows
	cmake --build --preset windows --target win32_inspect
	tests/win32/screenshot.sh $(WINDOWS_DIR)/kelmora.exe $(WINDOWS_TREE)/tests/win32/win32_inspect.exe docs

# --- The page -----------------------------------------------------------------
# One self-contained kelmora.html, kelmora-core.mjs, and the same page as an
# installable, offline site (its service worker is Workbox's, so the npm
# packages come first).
WEB_DIR = build/wasm/web
SITE_DIR = build/wasm/site
# Node 18 (Debian 12's) keeps Web Crypto out of the globals, where Workbox's
# tools look for it (the site's tests rebuild its service worker).
NODE_MAJOR = $(shell node -p 'process.versions.node.split(".")[0]' 2>/dev/null)
WEB_ENV = $(if $(filter 16 17 18,$(NODE_MAJOR)),NODE_OPTIONS=--experimental-global-webcrypto) \
          KELMORA_WEB_DIR=$(CURDIR)/$(WEB_DIR) KELMORA_SITE_DIR=$(CURDIR)/$(SITE_DIR)
web:
	@scripts/install-deps.sh --web
	@$(MAKE) --no-print-directory web/node_modules
	$(call CONFIGURE,wasm)
	cmake --build --preset wasm --target kelmora_web
	@echo "web: $(CURDIR)/$(WEB_DIR)/kelmora.html (open it from disk)"
	@echo "web: $(CURDIR)/$(SITE_DIR)/ (copy it to any static HTTPS host)"

web/node_modules: web/package.json web/package-lock.json
	cd web && npm ci --no-audit --no-fund
	@touch $@

# What driving the page needs: the browsers.
web-tools: web
	@scripts/install-deps.sh --web-test

# The module in node; the page and the site in Debian's Chromium, Firefox ESR
# and WebKitGTK, with axe-core and Lighthouse's scores.
web-test: web-tools
	cd web && node node_modules/eslint/bin/eslint.js --max-warnings 0 '**/*.mjs'
	$(WEB_ENV) node --test --test-concurrency=2 web/tests/ 2>&1 | tee build/web-test.log
	@scripts/test-tally.sh web build/web-test.log

web-bench: web-tools
	$(WEB_ENV) node web/bench/figures.mjs

web-screenshot: web-tools
	$(WEB_ENV) node web/screenshot.mjs docs

# Lighthouse over the page and the site, mobile and desktop: every category
# and each audit below 1.
web-audit: web-tools
	$(WEB_ENV) node web/bench/audit.mjs
