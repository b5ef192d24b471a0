#!/usr/bin/env bash
# The key that signs the update location's version file (update7.ini).
#
#   scripts/make-update-key.sh            makes the key pair once: the secret
#                                         half goes to $QV_UPDATE_KEY (default
#                                         ~/.quorvane-update-key.pem, never in
#                                         the repository), the public half into
#                                         src/online/UpdateKey.h
#   scripts/make-update-key.sh sign FILE  writes FILE.sig: the Ed25519
#                                         signature of FILE (64 bytes, Base64)
#   scripts/make-update-key.sh header     writes src/online/UpdateKey.h again
#                                         from the secret half
#
# Whoever publishes updates keeps the secret half; the program checks the
# signature against the public half compiled into it.
set -euo pipefail

KEY="${QV_UPDATE_KEY:-$HOME/.quorvane-update-key.pem}"
HEADER="$(cd "$(dirname "$0")/.." && pwd)/src/online/UpdateKey.h"

write_header() {
  local hex
  # The raw 32-byte public key is the tail of its DER form.
  hex=$(openssl pkey -in "$KEY" -pubout -outform DER | tail -c 32 | od -An -v -tx1 | tr -s ' \n' ' ')
  local bytes="" n=0
  for b in $hex; do
    if [ $n -gt 0 ] && [ $((n % 8)) -eq 0 ]; then bytes="${bytes% }"$'\n    '; fi
    bytes+="0x$b, "
    n=$((n + 1))
  done
  cat > "$HEADER" <<HEADER_END
// The public half of the key that signs the update location's version file
// (scripts/make-update-key.sh made it; whoever publishes updates keeps the
// secret half). An Ed25519 public key, as libsodium reads it.
#pragma once

#include <array>

namespace qv {

inline constexpr std::array<unsigned char, 32> UpdatePublicKey{
    ${bytes%, }};

} // namespace qv
HEADER_END
  echo "Wrote $HEADER"
}

case "${1:-make}" in
  make)
    if [ -e "$KEY" ]; then
      echo "$KEY exists: the key pair is made once. Use 'header' to write the header again." >&2
      exit 1
    fi
    (umask 077 && openssl genpkey -algorithm ed25519 -out "$KEY")
    echo "Secret half: $KEY (keep it; never commit it)"
    write_header
    ;;
  header)
    write_header
    ;;
  sign)
    file="${2:?usage: $0 sign FILE}"
    openssl pkeyutl -sign -inkey "$KEY" -rawin -in "$file" | base64 -w0 > "$file.sig"
    echo >> "$file.sig"
    echo "Wrote $file.sig"
    ;;
  *)
    echo "usage: $0 [make | header | sign FILE]" >&2
    exit 2
    ;;
esac
