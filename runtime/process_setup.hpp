// Makes the process safe to run before anything else opens a file or allocates.
#pragma once

namespace kalvor {

// Opens /dev/null on each of standard input, output and error that is
// closed, so that no file opened later (the display connection, say) takes
// its number and receives what was meant for that stream.
void openClosedStandardStreams();

// Makes every failed allocation end the game with "kalvor: out of memory: ..."
// on standard error and status 1, as a failed Buffer allocation does.
void endGameOnFailedAllocation();

// The above, and a reader of the trace that goes away does not end the game.
// Called first thing in main.
void prepareProcess();

}  // namespace kalvor
