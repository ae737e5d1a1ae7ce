#pragma once
// Plays two picture files as a spot-the-difference board:
//   puzzlebox --spot A B [--autoplay] [--headless] [--screenshot-dir DIR] [--size WxH]
// The pair is played as a server pair of the difference mode (resampled to the shipped pairs'
// size, the differences found by the detector); nothing is stored. --autoplay taps the centre
// of every difference the detector found (its marked point nearest the centre, which a region
// that is not convex may not hold) with injected pointer events; --screenshot-dir saves
// "start.png" and "complete.png". At the end it prints "found F of N differences" and exits 0
// only when F = N (and N > 0); an unreadable file or pictures of different sizes exit 1.
namespace app {

class CommandLine;
// The run of `line`, which holds --spot; returns the process's exit code.
int RunSpotPlay(const CommandLine& line);

}  // namespace app
