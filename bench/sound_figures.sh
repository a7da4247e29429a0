#!/usr/bin/env bash
# The sound of a whole scripted game, measured: renders it through the real
# mixer on the headless platform (render_game), measures its loudness, true
# peak, onsets and coin rhythm (sound_figures.py, with ffmpeg's ebur128) and
# draws the spectrograms and level plots of the spin and the payout into
# BUILD/sound/; the same for a game with a win of 1,000 coins, with the
# spacing of the sounds' onsets (payout_figures.py). Then the images of
# resampling a 22,050 Hz sound.
#
# Usage: bench/sound_figures.sh BUILD   (a build folder with render_game and resampler_images)
set -euo pipefail
build="${1:?usage: bench/sound_figures.sh BUILD}"
out="$build/sound"
mkdir -p "$out"
echo "### The sound of a scripted game (render_game)"
echo
"$build/bench/render_game" "$out/game.wav" "$out/starts.csv"
echo
/usr/bin/python3 bench/sound_figures.py "$out/game.wav" "$out/starts.csv" --name game --plots "$out" --header
echo
echo "Plots: $out/spin_game.png, $out/payout_game.png, $out/loudness_game.png"
echo
echo "### A win of 1,000 coins on the x50 figure (render_game ... 1000 50)"
echo
limited=$("$build/bench/render_game" "$out/big.wav" "$out/big.csv" 1000 50 | tee /dev/stderr | sed -n 's/^limiter: gain reduced in \([0-9]* of [0-9]*\) .*/\1 blocks/p')
/usr/bin/python3 bench/payout_figures.py "$out/big.wav" "$out/big.csv" assets/step.wav assets/coin.wav --name game \
    --limited "$limited" --plots "$out" --header
echo "Plots: $out/spin_big_game.png, $out/payout_big_game.png, $out/loudness_big_game.png"
"$build/bench/resampler_images"
