#!/usr/bin/env bash
# Signs one Windows program in place with an Authenticode signature
# (osslsigncode, SHA-256), as the build's last step for that file.
#
#   sign-file.sh (--pkcs12 FILE | --cert FILE --key FILE) [--password-file FILE]
#                --description TEXT --url URL [--timestamp-url URL] PROGRAM
#
# The key and its password are only ever read from where they lie: the
# password goes to osslsigncode as a file name (-readpass), never as an
# argument that a build log or the process list would show. A failed
# signature removes PROGRAM, so that no unsigned program is left looking
# like the finished one (and the next build links it again).
set -euo pipefail

key_args=()
password_file=
description=
url=
timestamp_url=
while [ $# -gt 1 ]; do
  case $1 in
    --pkcs12) key_args+=(-pkcs12 "$2"); shift 2 ;;
    --cert) key_args+=(-certs "$2"); shift 2 ;;
    --key) key_args+=(-key "$2"); shift 2 ;;
    --password-file) password_file=$2; shift 2 ;;
    --description) description=$2; shift 2 ;;
    --url) url=$2; shift 2 ;;
    --timestamp-url) timestamp_url=$2; shift 2 ;;
    *) echo "sign-file.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[ $# -eq 1 ] && [ ${#key_args[@]} -gt 0 ] || {
  echo "usage: sign-file.sh (--pkcs12 F | --cert F --key F) [--password-file F] --description T --url U [--timestamp-url U] PROGRAM" >&2
  exit 2
}
program=$1
signed="$program.signing"

args=(sign "${key_args[@]}" -h sha256 -n "$description" -i "$url")
[ -n "$password_file" ] && args+=(-readpass "$password_file")
[ -n "$timestamp_url" ] && args+=(-ts "$timestamp_url")

rm -f "$signed"
if ! out=$(osslsigncode "${args[@]}" -in "$program" -out "$signed" 2>&1); then
  rm -f "$signed" "$program"
  echo "sign-file.sh: signing $program failed:" >&2
  echo "$out" >&2
  exit 1
fi
mv -f "$signed" "$program"
echo "signed $(basename "$program")"
