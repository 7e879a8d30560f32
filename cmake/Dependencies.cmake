# The third-party libraries, all static. `make` builds them (tools/build-dependencies) and the preset says where.
set(OPENSSL_USE_STATIC_LIBS ON)
set(ZLIB_USE_STATIC_LIBS ON)

foreach(library algorithm filesystem lexical_cast property_tree uuid)
  find_package(boost_${library} 1.81 CONFIG REQUIRED)
endforeach()
find_package(GTest CONFIG REQUIRED)
find_package(LibB64 REQUIRED)
find_package(LibXml2 CONFIG REQUIRED)
find_package(OpenSSL 3.0 REQUIRED COMPONENTS Crypto)
find_package(RapidJSON REQUIRED)
find_package(ZLIB REQUIRED) # libzip's package needs it, but does not look for it
find_package(libzip CONFIG REQUIRED)
