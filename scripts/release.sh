#!/usr/bin/env bash
# Builds a release of one application version: the installer (signed when a
# certificate is given), its checksum and the package manager's manifests,
# and prints where they are.
#
#   scripts/release.sh VERSION APP_DIR [--pkcs12 FILE --password-file FILE
#                                      | --cert FILE --key FILE [--password-file FILE]]
#                                      [--timestamp-url URL]
#
# VERSION is the application's (a.b.c.d); APP_DIR the application folder of
# that version. Without a certificate the build is unsigned and says so.
# Builds into build/windows-release (the windows-release preset).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
  sed -n '5,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}
[ $# -ge 2 ] || usage
version=$1
app_dir=$(cd "$2" && pwd)
shift 2

pkcs12= cert= key= password_file= timestamp_url=
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || usage
  case $1 in
    --pkcs12) pkcs12=$(absolute "$2") ;;
    --cert) cert=$(absolute "$2") ;;
    --key) key=$(absolute "$2") ;;
    --password-file) password_file=$(absolute "$2") ;;
    --timestamp-url) timestamp_url=$2 ;;
    *) usage ;;
  esac
  shift 2
done

cd "$root"
# Every signing setting is given, empty or not: a cache of an earlier
# signed release must not sign this one with what it remembers.
cmake --preset windows-release \
  -DKIVO_PRODUCT_VERSION="$version" -DKIVO_PAYLOAD_APP_DIR="$app_dir" \
  -DKIVO_SIGN_PKCS12="$pkcs12" -DKIVO_SIGN_CERT="$cert" -DKIVO_SIGN_KEY="$key" \
  -DKIVO_SIGN_PASSWORD_FILE="$password_file" -DKIVO_SIGN_TIMESTAMP_URL="$timestamp_url"
cmake --build --preset windows-release --target release

release="$root/build/windows-release/release"
echo
echo "Release artefacts of $version in $release:"
find "$release" -type f ! -name manifests.stamp | sort | sed "s|^$release/|  |"
