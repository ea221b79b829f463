# The two commands of the README: `make run` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)

.PHONY: deps run test test-asan bench bench-web package format clean web serve-web

deps:
	@./scripts/install-deps

run: deps
	cmake --preset release
	cmake --build --preset release --target sorabi sorabi-leaderboard
	./scripts/run-with-leaderboard build/release

test: deps
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug -j $(JOBS)
	./scripts/test-web build/debug

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release --target benches
	@for b in build/release/bench/bench_*; do echo "== $$b"; "$$b" --benchmark_min_warmup_time=0.2 || exit 1; done

# The browser build's download size, first frame and frame times, in headless Chromium.
bench-web: web
	cd web/test && { [ -d node_modules ] || npm ci --ignore-scripts --no-audit --no-fund; }
	node bench/web/bench.mjs build/web

# The same game in a browser: build/web/ is a static site.
web: deps
	./scripts/make-web

# The site on 127.0.0.1 beside a local leaderboard service.
serve-web: web
	cmake --preset release
	cmake --build --preset release --target sorabi-leaderboard
	./scripts/serve-web build/release

# The Debian packages sorabi and sorabi-leaderboard, checked with lintian, in build/package.
package: deps
	./scripts/build-packages

format:
	find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
