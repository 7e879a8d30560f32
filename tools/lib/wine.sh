# How 32-bit Wine is put into $wine_home and started from there. The cache is keyed by this file.

# use_wine PREFIX TEMPORARY_FOLDER: sets the environment in which `wine` runs.
use_wine() {
  export WINEPREFIX=$1 TMPDIR=$2 WINEARCH=win32
  export WINELOADER=$wine_home/runtime/usr/lib/wine/wine WINESERVER=/usr/lib/wine/wineserver64
  export WINEDLLOVERRIDES='mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d'
  export LC_ALL=C.UTF-8 # Wine maps file names through the locale
}

wine() { "$WINELOADER-preloader" "$WINELOADER" "$@"; }

unpack_wine() {
  use_archive "$scratch/wine" i386 deb bookworm
  private_apt get -y install --download-only --no-install-recommends wine32 fonts-wine
  for package in "$scratch"/wine/archives/*.deb; do dpkg-deb -x "$package" "$stage"; done

  # Wine needs zlib1.dll marked as one of its own; the package's install script would do that.
  local zlib=$stage/usr/i686-w64-mingw32/lib/zlib1.dll
  { head -c 64 "$zlib" && printf 'Wine builtin DLL' && head -c 16 /dev/zero && tail -c +97 "$zlib"; } \
    >"$stage/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll"

  # Wine starts every process through this name, so child processes are emulated too.
  cat >"$stage/usr/lib/wine/wine-preloader" <<'LAUNCHER'
#!/bin/sh
root=${0%/usr/lib/wine/*}
WINELOADERNOEXEC=1 exec "$root/qemu-i386" -L "$root" \
  -E LD_LIBRARY_PATH="$root/usr/lib/i386-linux-gnu:$root/lib/i386-linux-gnu" "$@"
LAUNCHER
  chmod +x "$stage/usr/lib/wine/wine-preloader"
}

# qemu 7.2 takes 45 s over Wine's address-space reservation in every process; the backport takes none.
unpack_qemu() {
  use_archive "$scratch/qemu" "$(dpkg --print-architecture)" deb bookworm-backports
  cd "$scratch/qemu"
  private_apt get download qemu-user
  dpkg-deb --fsys-tarfile qemu-user_*.deb | tar -x -C "$stage" --strip-components=3 ./usr/bin/qemu-i386
}

install_runtime() {
  step "Fetching 32-bit Wine into $wine_home" unpack_wine
  step "Fetching qemu-i386" unpack_qemu
}

make_template() {
  use_wine "$stage" "$scratch"
  trap '"$WINESERVER" -k || true' EXIT
  DISPLAY='' WINEDEBUG=-all wine wineboot --init
  "$WINESERVER" --wait
  test -s "$stage/system.reg"

  echo disable >"$stage/.update-timestamp"
  # Wine links Documents, Desktop and the like to the real home folder, which no test may touch.
  find "$stage/drive_c/users" -type l -exec rm {} \; -exec mkdir {} \;
}

install_template() { step "Preparing the Windows that every run starts from" make_template; }
