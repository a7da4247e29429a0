// The three standard streams, made ready before anything opens a file.
//
// POSIX (standard_streams_posix.cpp): a launcher may start the program with
// standard input, output or error closed. The next file opened would then
// take that number: the X connection, say, and every message a library
// writes to standard error would go into the X protocol stream and wedge
// it. So each closed one of 0, 1 and 2 is opened on /dev/null first.
//
// Windows (standard_streams_windows.cpp): a windowed program has no
// console; started from one, its output and error that lead nowhere are
// led to that console.
#pragma once

void openClosedStandardStreams();
