# How each dependency is built for 32-bit Windows. The cache is keyed by this file: any change to it rebuilds them all.
#
# A recipe starts in a folder of its own, which holds the Debian source package's tarballs if it is one of
# source_packages, and installs static libraries and headers under $stage.

source_packages=(openssl boost1.81 libxml2 libzip libb64)
patched_packages=(libxml2) # these get Debian's own tarball too: its patches are the security fixes
installed_packages=(googletest rapidjson-dev)

host=i686-w64-mingw32

unpack() { tar -xf ./*.orig.tar.?z --strip-components=1 "$@"; }

apply_debian_patches() {
  tar -xf ./*.debian.tar.?z
  sed -E '/^\s*(#|$)/d' debian/patches/series | while read -r name; do patch -p1 -i "debian/patches/$name"; done
}

# cmake_install SOURCE OPTION...
cmake_install() {
  cmake -S "$1" -B out -G Ninja --toolchain "$checkout/cmake/mingw-i686.cmake" -DCMAKE_INSTALL_PREFIX="$stage" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_{C,CXX}_FLAGS_RELEASE='-O2 -DNDEBUG' -DBUILD_SHARED_LIBS=OFF "${@:2}"
  cmake --build out --target install
}

# The library lives in someone else's process: it reads no configuration and loads no code from the machine.
build_openssl() {
  unpack
  ./Configure mingw --cross-compile-prefix=$host- CC=gcc-posix --prefix=/ --libdir=lib \
    --openssldir='C:/Program Files/Common Files/SSL' \
    no-{shared,tests,module,engine,dso,legacy,sock,ui-console,autoload-config}
  make build_generated
  make -j"$(nproc)" libcrypto.a
  install -D -t "$stage/lib" libcrypto.a
  install -D -m 644 -t "$stage/include/openssl" include/openssl/*.h
}

build_boost1.81() {
  unpack --exclude='*/libs/*/doc' --exclude='*/libs/*/example'
  cmake_install . -DCMAKE_CXX_STANDARD=20 -DBOOST_INSTALL_LAYOUT=system \
    -DBOOST_INCLUDE_LIBRARIES='algorithm;filesystem;lexical_cast;numeric/conversion;property_tree;uuid'
}

# Its CMake build does not tell the sources that they are static, so they would export every function from our DLL.
build_libxml2() {
  unpack
  apply_debian_patches
  export CFLAGS=-DLIBXML_STATIC
  cmake_install . -DLIBXML2_WITH_{CATALOG,FTP,HTTP,ICONV,LZMA,MODULES,PROGRAMS,PYTHON,TESTS,ZLIB}=OFF
}

build_libzip() {
  unpack
  cmake_install . -DZLIB_USE_STATIC_LIBS=ON -DBUILD_{DOC,EXAMPLES,REGRESS,TOOLS}=OFF \
    -DENABLE_{BZIP2,COMMONCRYPTO,GNUTLS,LZMA,MBEDTLS,OPENSSL,WINDOWS_CRYPTO}=OFF
}

build_libb64() {
  unpack
  $host-gcc-posix -O2 -Iinclude -c src/cdecode.c src/cencode.c
  $host-ar rcs libb64.a cdecode.o cencode.o
  install -D -t "$stage/lib" libb64.a
  install -D -m 644 -t "$stage/include/b64" include/b64/c{de,en}code.h
}

build_googletest() {
  cmake_install /usr/src/googletest -DCMAKE_CXX_STANDARD=20
}

# Copied, because the machine's own include folder must stay off the cross compiler's path.
build_rapidjson-dev() {
  mkdir -p "$stage/include"
  cp -r /usr/include/rapidjson "$stage/include"
}
