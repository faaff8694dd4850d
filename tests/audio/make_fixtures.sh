#!/usr/bin/env bash
# Generates the audio fixtures: one 440 Hz sine at half amplitude in every format the
# engine reads (sox, oggenc, ffmpeg), the songs (make_songs), and broken files cut or
# patched from the good ones. Usage: make_fixtures.sh FOLDER MAKE_SONGS
set -euo pipefail
out=$1 make_songs=$2
mkdir -p "$out"
cd "$out"
sine() { sox -n -r "$1" -c 1 "${@:3}" "$2" synth "${SECONDS_LONG:-1.0}" sine 440 vol 0.5; }

sine 44100 sine.wav -b 16
SECONDS_LONG=0.25 sine 44100 sine_short.wav -b 16
sine 44100 sine_u8.wav -b 8 -e unsigned-integer
sine 44100 sine_s24.wav -b 24
sine 44100 sine_f32.wav -b 32 -e floating-point
sine 22050 sine_22k.wav -b 16
sine 44100 sine_ima.wav -e ima-adpcm
SECONDS_LONG=0.14 sine 44100 sine_140ms.wav -b 16
# Four seconds of the sine, for streams long enough to outrun the decoder's ring.
SECONDS_LONG=4 sine 44100 tone4.wav -b 16
oggenc -Q -q 6 -o tone4.ogg tone4.wav
sox tone4.wav -C 192 tone4.mp3 && rm tone4.wav
sox -n -r 44100 -b 16 -c 2 sine_left.wav synth 1.0 sine 440 vol 0.5 remix 1 0
sox sine.wav -t raw -e signed -b 16 sine.raw
oggenc -Q -q 6 -o sine.ogg sine.wav
sox sine.wav -C 192 sine.mp3
sox sine.wav -C 192 sine.mp2
ffmpeg -nostdin -loglevel error -y -i sine.wav -c:a wmav2 -b:a 128k sine.wma
cp sine.mp3 SONG.MP3
# Half a minute of stereo sweeps, for the benchmark's stream.
sox -n -r 44100 -b 16 -c 2 long.wav synth 30 sine 220-880 sine 330-990 vol 0.4
oggenc -Q -q 4 -o long.ogg long.wav && rm long.wav
"$make_songs" .

# Broken files: each must fail to load, never crash.
head -c 30 sine.wav > bad_truncated.wav
cp sine.wav bad_lying.wav   # data chunk claims 1 MB more than the file holds
printf '\x88\x58\x10\x00' | dd of=bad_lying.wav bs=1 seek=40 conv=notrunc status=none
cp sine.wav bad_zero_channels.wav
printf '\x00\x00' | dd of=bad_zero_channels.wav bs=1 seek=22 conv=notrunc status=none
cp sine.wav bad_zero_rate.wav
printf '\x00\x00\x00\x00' | dd of=bad_zero_rate.wav bs=1 seek=24 conv=notrunc status=none
: > bad_empty.wav
head -c 100 sine.ogg > bad_truncated.ogg
{ head -c 28 sine.ogg; head -c 3000 /dev/zero | tr '\0' 'x'; } > bad_corrupt.ogg
head -c 200 sine.mp3 > bad_truncated.mp3
head -c 4000 /dev/zero | tr '\0' 'q' > bad_garbage.mp3
head -c 600 tone.mod > bad_truncated.mod
head -c 20 tone.mid > bad_truncated.mid
cp tone.mid bad_corrupt.mid  # the first delta time never ends
printf '\xff\xff\xff\xff\xff' | dd of=bad_corrupt.mid bs=1 seek=22 conv=notrunc status=none
echo "not a sound" > bad_text.txt
