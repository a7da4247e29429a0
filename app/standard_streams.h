// The three standard descriptors, made safe before anything opens a file.
//
// A launcher may start the program with standard input, output or error
// closed. The next file opened would then take that number: the X
// connection, say, and every message a library writes to standard error
// would go into the X protocol stream and wedge it. So each closed one of
// 0, 1 and 2 is opened on /dev/null first.
#pragma once

void openClosedStandardStreams();
