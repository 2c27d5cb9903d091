# The product's identity: the names under which an installation shows on a
# machine and in a package manager. The programs get them through the
# generated header common/product/product_identity.h, the release manifests
# through the release facts (KivoRelease.cmake): one place for each, so the
# uninstall entry the installer writes and the manifest that promises it
# cannot disagree.
set(KIVO_PRODUCT_NAME "Kivo伴侣")         # version records, the package name
set(KIVO_PRODUCT_CODE "KivoMixer")        # the uninstall entry's key name
set(KIVO_DISPLAY_NAME "KivoMixer")        # the uninstall entry's DisplayName
set(KIVO_PUBLISHER "Tarlan游戏网")         # the uninstall entry's Publisher
set(KIVO_PACKAGE_IDENTIFIER "Tarlan.KivoMixer")  # the package manager's identifier

set(KIVO_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/../packages/tool/setupv2/common/product/product_identity.h.in
               ${KIVO_GENERATED_INCLUDE_DIR}/common/product/product_identity.h @ONLY)
