#!/bin/sh
# Prints the known answers of the cipher tests (security/CipherKnownAnswerTest.cpp). Run once with
# the openssl command line tool; the output was pasted into the test.
set -e
hex() { printf '%s' "$1" | xxd -p -c 64; }

# AES-CBC, zero padding up to whole 16-byte blocks, Base64 of the ciphertext.
aes() { # cipher key iv plaintext
  len=$(printf '%s' "$4" | wc -c); pad=$(( (16 - len % 16) % 16 ))
  { printf '%s' "$4"; head -c $pad /dev/zero; } |
    openssl enc "$1" -K "$(hex "$2")" -iv "$(hex "$3")" -nopad | base64 -w0; echo
}
# DES-CBC, PKCS#7 padding (openssl's own), Base64 of the ciphertext.
des() { # key iv plaintext
  printf '%s' "$3" | openssl enc -des-cbc -provider legacy -provider default -K "$(hex "$1")" -iv "$(hex "$2")" |
    base64 -w0; echo
}

aes -aes-256-cbc 0123456789abcdef0123456789abcdef fedcba9876543210 'abcdefghijklmnop'
aes -aes-256-cbc 0123456789abcdef0123456789abcdef fedcba9876543210 'abcdefghijklmnopq'
aes -aes-256-cbc 0123456789abcdef0123456789abcdef fedcba9876543210 '{"Coin":1200,"Name":"Pilote é"}'
aes -aes-128-cbc 0123456789abcdef fedcba9876543210 'hello'
aes -aes-192-cbc 0123456789abcdef01234567 fedcba9876543210 'hello'
des 12345678 abcdefgh '12345678'
des 12345678 abcdefgh 'hello'
des 12345678 abcdefgh '{"Coin":1200,"Name":"Pilote é"}'
aes -aes-128-cbc 0123456789abcdef fedcba9876543210 '{"Coin":1200,"Name":"Pilote é"}'
printf '' | openssl md5 -r
printf 'abc' | openssl md5 -r
printf 'Pilote é' | openssl md5 -r
