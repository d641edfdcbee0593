#!/bin/sh
# Fails when the app executable loads, before its first window, a library
# only the rest of the app needs: those come with the library it loads
# after the first frame. Of our own libraries it loads only the first
# window's two (brontel_first_core, brontel_first_window).
f=$1
bad=$(ldd "$f" | grep -oE 'lib(Qt6(Network|Svg|Sql|Multimedia|TextToSpeech|Charts|Bluetooth|WebEngine)[A-Za-z]*|sqlite3|qt6keychain|QCoro6Network|qrencode|gssapi_krb5|proxy|ZXing|brontel_[a-z_]+)\.so' |
  grep -vxE 'libbrontel_first_(core|window)\.so' | sort -u | tr '\n' ' ')
if [ -n "$bad" ]; then
  echo "$(basename "$f") loads $bad before its first window"
  exit 1
fi
echo "$(basename "$f") loads $(ldd "$f" | wc -l) libraries, none of the rest of the app's"
