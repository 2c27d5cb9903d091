# The release artefacts of an installer program, in ${CMAKE_BINARY_DIR}/release:
#
#   KivoMixerSetup-<version>.exe          the installer (signed when the build signs)
#   KivoMixerSetup-<version>.exe.sha256   its SHA-256, as sha256sum prints it
#   manifests/<identifier>/<version>/     the package manager's manifests
#                                         (version, installer, default locale)
#
# The manifests take every value from this build's settings (the release
# facts below), the installer's exit codes from installer/setup_types.h and
# the hash from the file itself.
#
#   kivo_release_artefacts(TARGET)
set(KIVO_MANIFEST_TOOL ${CMAKE_CURRENT_LIST_DIR}/../scripts/winget-manifest.py)

function(kivo_release_artefacts target)
  set(release ${CMAKE_BINARY_DIR}/release)
  set(installer ${release}/KivoMixerSetup-${KIVO_PRODUCT_VERSION}.exe)
  set(facts ${CMAKE_BINARY_DIR}/release-facts.json)
  # Where the published installer lies: the download host's root.
  set(installer_url ${KIVO_DOWNLOAD_HOST}/KivoMixerSetup-${KIVO_PRODUCT_VERSION}.exe)
  file(CONFIGURE OUTPUT ${facts} CONTENT [=[{
  "identifier": "@KIVO_PACKAGE_IDENTIFIER@",
  "version": "@KIVO_PRODUCT_VERSION@",
  "product_name": "@KIVO_PRODUCT_NAME@",
  "product_code": "@KIVO_PRODUCT_CODE@",
  "display_name": "@KIVO_DISPLAY_NAME@",
  "publisher": "@KIVO_PUBLISHER@",
  "publisher_site": "@KIVO_PUBLISHER_SITE@",
  "installer_url": "@installer_url@"
}
]=] @ONLY)
  set(exit_codes ${PROJECT_SOURCE_DIR}/packages/tool/setupv2/installer/setup_types.h)
  add_custom_command(
    OUTPUT ${installer} ${installer}.sha256 ${release}/manifests.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${release}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${release}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${installer}
    COMMAND ${Python3_EXECUTABLE} ${KIVO_MANIFEST_TOOL} --facts ${facts} --exit-codes ${exit_codes}
            --installer ${installer} --out ${release}/manifests
    COMMAND ${CMAKE_COMMAND} -E touch ${release}/manifests.stamp
    DEPENDS ${target} ${KIVO_MANIFEST_TOOL} ${facts} ${exit_codes}
    COMMENT "Release artefacts of ${target} in ${release}"
    VERBATIM)
  add_custom_target(release ALL DEPENDS ${installer} ${release}/manifests.stamp)
endfunction()
