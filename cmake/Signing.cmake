# Signed copies of extensions. No private key is kept with the sources: each build folder makes a self-signed one.
set(VANTRELL_SIGNING_TOOLS ${PROJECT_SOURCE_DIR}/tools/sign-extension ${PROJECT_SOURCE_DIR}/tools/lib/signing.sh)
set(VANTRELL_SIGNING_KEY ${PROJECT_BINARY_DIR}/signing/key.pem)
set(VANTRELL_SIGNING_CERTIFICATE ${PROJECT_BINARY_DIR}/signing/certificate.pem)

file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/signing)
add_custom_command(OUTPUT ${VANTRELL_SIGNING_KEY} ${VANTRELL_SIGNING_CERTIFICATE}
  COMMAND openssl genrsa -out ${VANTRELL_SIGNING_KEY} 2048
  COMMAND openssl req -x509 -days 36500 -subj "/CN=Vantrell build" -key ${VANTRELL_SIGNING_KEY}
          -out ${VANTRELL_SIGNING_CERTIFICATE}
  COMMENT "Making a signing key"
  VERBATIM)
add_custom_target(signing_key DEPENDS ${VANTRELL_SIGNING_KEY} ${VANTRELL_SIGNING_CERTIFICATE})

# vantrell_add_signed_bundle(<name> <folder> <destination>)
# The target <name>, which keeps a signed copy of the folder at <destination>, relative to the build folder.
function(vantrell_add_signed_bundle name folder destination)
  cmake_path(ABSOLUTE_PATH folder NORMALIZE)
  set(copy ${PROJECT_BINARY_DIR}/${destination})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
  add_custom_command(OUTPUT ${copy}/META-INF/signatures.xml
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${copy}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${folder} ${copy}
    COMMAND ${PROJECT_SOURCE_DIR}/tools/sign-extension
            --key ${VANTRELL_SIGNING_KEY} --cert ${VANTRELL_SIGNING_CERTIFICATE} ${copy}
    DEPENDS ${files} ${VANTRELL_SIGNING_TOOLS} ${VANTRELL_SIGNING_CERTIFICATE}
    COMMENT "Signing ${destination}"
    VERBATIM)
  add_custom_target(${name} DEPENDS ${copy}/META-INF/signatures.xml)
  add_dependencies(${name} signing_key)
endfunction()
