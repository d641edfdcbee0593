#!/bin/sh
# Fails when the core library or a core test loads Qt Gui, Widgets or a
# module that sits on them.
status=0
for f in "$@"; do
  bad=$(ldd "$f" | grep -oE 'lib(Qt6(Gui|Widgets|Svg|Multimedia|TextToSpeech|Charts|Bluetooth|WebEngine)[A-Za-z]*|ZXing|brontel_(first_window|shell|signin|printing|sale|checkout|catalogue|admin|stock|reports))\.so' | sort -u | tr '\n' ' ')
  if [ -n "$bad" ]; then
    echo "$(basename "$f") loads $bad"
    status=1
  fi
done
[ $status = 0 ] && echo "$# programs load no GUI or widget library"
exit $status
