#pragma once

// Lets the C library's heap keep freed memory for reuse. Loading a large workspace builds and drops
// lists of several megabytes at a time, on the database thread and again on the UI thread, and every
// sync pass loads them again. By default each such block is mapped on its own and unmapped when
// freed, and free memory at the heap's top goes back to the system, so each load faults in and
// zeroes every page anew. Called first thing in main. Only the GNU C library has these settings;
// elsewhere it does nothing.
void configureProcessHeap();
