# The front door. On Debian 12 every target first installs and builds whatever it needs; see README.md.

.PHONY: all demo test format clean configure packages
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

format: packages
	@tools/format

clean:
	rm -rf build

configure: packages
	@tools/build-dependencies
	@test build/build.ninja -nt CMakePresets.json || cmake --preset default

packages:
	@tools/install-packages
