# The front door. On Debian 12 every target first installs and builds whatever it needs; see README.md.

.PHONY: all test bench format clean configure packages
MAKEFLAGS += --no-print-directory

all: configure
	@cmake --build --preset default

test: all
	@tools/win32-run --install
	@ctest --preset default --parallel $$(nproc)

# Without the heap checking of the tests, whose cost at each allocation grows with the heap.
bench: all
	@cmake --build --preset default --target bench_fixtures
	@tools/win32-run --install
	@WINEDEBUG=-all tools/win32-run build/bin/vantrell_bench.exe

format: packages
	@tools/format

clean:
	rm -rf build

configure: packages
	@tools/build-dependencies
	@test build/build.ninja -nt CMakePresets.json || cmake --preset default

packages:
	@tools/install-packages
