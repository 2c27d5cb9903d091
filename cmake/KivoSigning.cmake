# Authenticode signatures of the shipped programs (osslsigncode, SHA-256).
#
# A release build names its code-signing certificate in one of two ways:
#   KIVO_SIGN_PKCS12 (a .p12/.pfx file) with KIVO_SIGN_PASSWORD_FILE, or
#   KIVO_SIGN_CERT (PEM certificates) and KIVO_SIGN_KEY (PEM key), with
#   KIVO_SIGN_PASSWORD_FILE when the key is encrypted;
# and KIVO_SIGN_TIMESTAMP_URL for an RFC 3161 time stamp (optional: without
# one a signature is valid until the certificate expires). The files stay
# where they are: the build passes their paths to osslsigncode, never their
# contents, and no password on a command line.
#
#   kivo_signing_options(OUT_VAR [PKCS12 f] [CERT f KEY f] [PASSWORD_FILE f] [TIMESTAMP_URL u])
#       The arguments of scripts/sign-file.sh for that certificate.
#   kivo_sign_program(TARGET OPTIONS...)
#       Signs TARGET's file as the last step of its link: the program is
#       never seen unsigned by what depends on it (the payload packer
#       takes the signed uninstaller).
#   kivo_signed_copy(INPUT file OUTPUT file DEPENDS ... OPTIONS...)
#       A signed copy of a file.
# KIVO_SIGNING_OPTIONS holds the release certificate's options, empty when
# the build is unsigned.
find_program(KIVO_OSSLSIGNCODE osslsigncode)
set(KIVO_SIGN_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/sign-file.sh)

set(KIVO_SIGN_PKCS12 "" CACHE FILEPATH "Code-signing certificate and key (PKCS#12)")
set(KIVO_SIGN_CERT "" CACHE FILEPATH "Code-signing certificate chain (PEM), with KIVO_SIGN_KEY")
set(KIVO_SIGN_KEY "" CACHE FILEPATH "Code-signing private key (PEM), with KIVO_SIGN_CERT")
set(KIVO_SIGN_PASSWORD_FILE "" CACHE FILEPATH "File holding the password of the PKCS#12 file or key")
set(KIVO_SIGN_TIMESTAMP_URL "" CACHE STRING "RFC 3161 time-stamp server (optional)")

function(kivo_signing_options out_var)
  cmake_parse_arguments(S "" "PKCS12;CERT;KEY;PASSWORD_FILE;TIMESTAMP_URL" "" ${ARGN})
  if(S_PKCS12)
    set(options --pkcs12 ${S_PKCS12})
  else()
    set(options --cert ${S_CERT} --key ${S_KEY})
  endif()
  if(S_PASSWORD_FILE)
    list(APPEND options --password-file ${S_PASSWORD_FILE})
  endif()
  if(S_TIMESTAMP_URL)
    list(APPEND options --timestamp-url ${S_TIMESTAMP_URL})
  endif()
  set(${out_var} ${options} PARENT_SCOPE)
endfunction()

function(kivo_sign_program target)
  get_target_property(description ${target} KIVO_DESCRIPTION)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND bash ${KIVO_SIGN_SCRIPT} ${ARGN} --description ${description} --url ${KIVO_PUBLISHER_SITE}
            $<TARGET_FILE:${target}>
    VERBATIM)
endfunction()

function(kivo_signed_copy)
  cmake_parse_arguments(C "" "INPUT;OUTPUT;DESCRIPTION" "DEPENDS;OPTIONS" ${ARGN})
  add_custom_command(
    OUTPUT ${C_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E copy ${C_INPUT} ${C_OUTPUT}
    COMMAND bash ${KIVO_SIGN_SCRIPT} ${C_OPTIONS} --description ${C_DESCRIPTION} --url ${KIVO_PUBLISHER_SITE}
            ${C_OUTPUT}
    DEPENDS ${C_INPUT} ${KIVO_SIGN_SCRIPT} ${C_DEPENDS}
    COMMENT "Signing ${C_OUTPUT}"
    VERBATIM)
endfunction()

if(KIVO_SIGN_PKCS12 AND (KIVO_SIGN_CERT OR KIVO_SIGN_KEY))
  message(FATAL_ERROR "Name the code-signing certificate once: KIVO_SIGN_PKCS12, or KIVO_SIGN_CERT and KIVO_SIGN_KEY")
endif()
if((KIVO_SIGN_CERT AND NOT KIVO_SIGN_KEY) OR (KIVO_SIGN_KEY AND NOT KIVO_SIGN_CERT))
  message(FATAL_ERROR "KIVO_SIGN_CERT and KIVO_SIGN_KEY go together")
endif()
set(KIVO_SIGNING_OPTIONS "")
if(KIVO_SIGN_PKCS12 OR KIVO_SIGN_CERT)
  if(NOT KIVO_OSSLSIGNCODE)
    message(FATAL_ERROR "Signing needs osslsigncode (Debian package osslsigncode)")
  endif()
  foreach(file KIVO_SIGN_PKCS12 KIVO_SIGN_CERT KIVO_SIGN_KEY KIVO_SIGN_PASSWORD_FILE)
    if(${file} AND NOT EXISTS ${${file}})
      message(FATAL_ERROR "${file} names ${${file}}, which does not exist")
    endif()
  endforeach()
  kivo_signing_options(KIVO_SIGNING_OPTIONS
    PKCS12 "${KIVO_SIGN_PKCS12}" CERT "${KIVO_SIGN_CERT}" KEY "${KIVO_SIGN_KEY}"
    PASSWORD_FILE "${KIVO_SIGN_PASSWORD_FILE}" TIMESTAMP_URL "${KIVO_SIGN_TIMESTAMP_URL}")
  if(KIVO_SIGN_TIMESTAMP_URL)
    message(STATUS "Signing: the uninstaller and the installer, time-stamped by ${KIVO_SIGN_TIMESTAMP_URL}")
  else()
    message(STATUS "Signing: the uninstaller and the installer, without a time stamp (no KIVO_SIGN_TIMESTAMP_URL)")
  endif()
else()
  message(STATUS "Signing: off, the programs are unsigned (set KIVO_SIGN_PKCS12, or KIVO_SIGN_CERT and KIVO_SIGN_KEY)")
endif()
