#!/usr/bin/env bash
# A throw-away code-signing certificate for the signed test installer,
# made anew by every fresh build: a self-signed certificate for code
# signing (cert.pem, the trusted root its tests verify against) and its
# key (key.pem), the two together as signer.p12 protected by a random
# password in password.txt. Nothing here signs anything that ships.
#
#   make-test-certificate.sh DIR
set -euo pipefail
dir=$1
mkdir -p "$dir"
umask 077
openssl rand -hex 16 > "$dir/password.txt"
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 \
  -subj "/O=Kivo test signer/CN=Kivo throw-away code signing" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout "$dir/key.pem" -out "$dir/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$dir/key.pem" -in "$dir/cert.pem" -out "$dir/signer.p12" \
  -passout "file:$dir/password.txt"
