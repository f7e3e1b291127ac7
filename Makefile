# The suite's entry points. Every target installs what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps clang-deps configure build test run bench fuzz sanitize clean screenshots gui-layout

deps:
	@scripts/install-deps.sh

# clang 14 and its sanitizer runtimes, for the fuzz targets and the ThreadSanitizer build only.
clang-deps:
	@dpkg -s $(CLANG_PACKAGES) >/dev/null 2>&1 || { $(SUDO) apt-get update && \
		DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $(CLANG_PACKAGES); }

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 600

# Every window test, each window and state it opens saved as a PNG in $(BUILD_DIR)/screenshots
# and, in each installed interface language, in $(BUILD_DIR)/screenshots/<Base> (the tests check
# the layout of each one as they go, and its texts: none left in English, no column head cut).
# SHOT_LANGUAGES="Deutsch Finnish" shoots only those. What each look found, one line a look and
# a problem, is in $(BUILD_DIR)/screenshots/checks.tsv. The offscreen screen is 1024x768 there.
# Then the same windows on a real X display
# with a window manager, at two screen sizes: each window's frame against the screen and against
# its content (frames-<size>.tsv). A pass that fails does not stop the next; the failures are
# told at the end.
SHOT_LANGUAGES ?= all
screenshots: build
	@rm -rf $(BUILD_DIR)/screenshots && mkdir -p $(BUILD_DIR)/screenshots
	@failed=""; \
	cd $(BUILD_DIR) && RW_SCREENSHOTS_DIR=$(CURDIR)/$(BUILD_DIR)/screenshots \
		RW_SHOOT_LANGUAGES="$(SHOT_LANGUAGES)" RW_CHECK_TEXTS=1 RW_OFFSCREEN_SCREEN=1024x768 \
		RW_WINDOW_REPORT=$(CURDIR)/$(BUILD_DIR)/screenshots/checks.tsv \
		ctest -L window --output-on-failure -j $(JOBS) --timeout 600 || failed="offscreen"; \
	cd $(CURDIR); \
	echo "screenshots: $$(find $(BUILD_DIR)/screenshots -name '*.png' | wc -l) in $(BUILD_DIR)/screenshots"; \
	for size in 1280x1024 1024x768; do \
		echo "window frames at $$size"; \
		RW_CHECK_LANGUAGES="Deutsch Finnish" \
		RW_WINDOW_REPORT=$(CURDIR)/$(BUILD_DIR)/screenshots/frames-$$size.tsv \
			scripts/window-frames.sh $$size $(BUILD_DIR) -j $(JOBS) --output-on-failure || \
			failed="$$failed frames-$$size"; \
	done; \
	if [ -n "$$failed" ]; then echo "screenshots: window tests failed in:$$failed"; exit 1; fi

# The English interface files brought up to date with the window tests: every text their windows
# look up into English_us.str, every control of every window they open into English_us.gui
# (then each language: scripts/collect-guilayout.py --translate <Base>).
gui-layout: build
	@rm -rf $(BUILD_DIR)/gui-layout $(BUILD_DIR)/gui-texts
	@cd $(BUILD_DIR) && RW_LAYOUT_COLLECT_DIR=$(CURDIR)/$(BUILD_DIR)/gui-layout \
		RW_GUISTR_COLLECT_DIR=$(CURDIR)/$(BUILD_DIR)/gui-texts \
		ctest -L window -j $(JOBS) --timeout 600 >/dev/null || true
	@scripts/collect-guistr.py --update data/Languages/Interface/English_us.str \
		--looked-up $(BUILD_DIR)/gui-texts
	@scripts/collect-guilayout.py --merge $(BUILD_DIR)/gui-layout

# Only the programs the sample's run uses: a first run does not wait for the tests to compile.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target rwcli rootpress
	@scripts/run-sample.sh $(BUILD_DIR)

bench: deps
	@cmake -S . -B $(BUILD_DIR)-bench $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DRW_BUILD_BENCH=ON -DRW_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DIR)-bench -j $(JOBS)
	@for b in $(BUILD_DIR)-bench/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# Each fuzz target for FUZZ_SECONDS seconds: libFuzzer programs built with clang 14 and the
# address and undefined-behaviour sanitizers (installed here when missing; `make test` needs
# neither). A target with seed inputs in fuzz/seeds/<target> (a list of folders, one a line)
# starts from them; new inputs collect in $(BUILD_DIR)-fuzz/corpus/<target>.
FUZZ_SECONDS ?= 60
CLANG_PACKAGES = clang-14 libclang-rt-14-dev
SUDO ?= $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)
FUZZ_FLAGS = -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined
fuzz: deps clang-deps
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD_DIR)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DRW_BUILD_FUZZ=ON -DRW_BUILD_TESTS=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(BUILD_DIR)-fuzz -j $(JOBS) --target $$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$$//')
	@for f in $(BUILD_DIR)-fuzz/fuzz/fuzz_*; do \
		[ -x "$$f" ] || continue; name=$$(basename "$$f"); corpus=$(BUILD_DIR)-fuzz/corpus/$$name; \
		mkdir -p "$$corpus"; seeds=""; \
		[ -f fuzz/seeds/$$name ] && seeds=$$(sed 's|^|$(CURDIR)/|' fuzz/seeds/$$name); \
		"$$f" -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
			"$$corpus" $$seeds || exit 1; \
	done

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then with
# ThreadSanitizer, each in a tree of its own ($(BUILD_DIR)-address, $(BUILD_DIR)-thread); a
# sanitizer report fails the test it comes from. SANITIZERS picks one of the two. The thread tree
# is built with clang 14: gcc 12's runtime reported races on state that TextReadAhead touches only
# with its mutex held, around waits on std::condition_variable; clang's does not. CI runs `make test` only: three builds would not fit
# its time; run this before landing work on threads or memory.
SANITIZERS ?= address thread
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/tests/support/tsan-suppressions.txt
sanitize: deps $(if $(filter thread,$(SANITIZERS)),clang-deps)
	@for s in $(SANITIZERS); do \
		case $$s in thread) compiler="-DCMAKE_CXX_COMPILER=clang++-14";; \
			*) compiler="";; esac; \
		cmake -S . -B $(BUILD_DIR)-$$s $(CMAKE_FLAGS) -DRW_SANITIZE=$$s $$compiler >/dev/null && \
		cmake --build $(BUILD_DIR)-$$s -j $(JOBS) && \
		(cd $(BUILD_DIR)-$$s && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 1800) \
			|| exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(BUILD_DIR)-bench $(BUILD_DIR)-fuzz $(BUILD_DIR)-address $(BUILD_DIR)-thread
