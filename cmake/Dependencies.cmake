# The third-party libraries, all static. `make` builds them (tools/build-dependencies) and the preset says where.
set(OPENSSL_USE_STATIC_LIBS ON)
set(ZLIB_USE_STATIC_LIBS ON)

# Boost's header-only libraries come with Boost::filesystem's include folder. Their own targets would also link
# Boost.Thread, and with it an import that Windows 7 does not have.
find_package(boost_filesystem 1.81 CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)
find_package(LibB64 REQUIRED)
find_package(LibXml2 CONFIG REQUIRED)
find_package(OpenSSL 3.0 REQUIRED COMPONENTS Crypto)
find_package(RapidJSON REQUIRED)
find_package(ZLIB REQUIRED) # libzip's package needs it, but does not look for it
find_package(libzip CONFIG REQUIRED)
