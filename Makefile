# The front door. On Debian 12 every target first installs and builds whatever it needs; see README.md.

.PHONY: all demo test bench format clean configure packages
MAKEFLAGS += --no-print-directory

all: configure
	@cmake --build --preset default

# The sample host: for use when there is a display, else its tour. With a display, EXTENSIONS=folder shows one's own
# extensions in place of the sample's.
demo: all
	@tools/win32-run --install
	@if [ -n "$${DISPLAY:-}" ]; then \
	  tools/win32-run build/bin/VantrellSample.exe $(if $(EXTENSIONS),--extensions "$(abspath $(EXTENSIONS))"); \
	else \
	  tools/win32-run build/bin/VantrellSample.exe --tour; \
	fi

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
