#pragma once

struct Result;
class Bench;

// The child processes the start-up scenario spawns. Each prints "shown" on its standard output
// as soon as its window is up, then closes the window and ends.

// The program's own start-up (connection files from TALISCAR_HOME, connect, main window) up to
// its login window.
int childStartup(int &argc, char **argv);
// A bare Qt program that shows a QDialog: what any Qt program pays to show a window.
int childBare(int &argc, char **argv);

// Spawn-to-window time of the program's start-up against the bare program's (goal: within 1.2x),
// the two taking turns.
Result compareStartup(Bench &bench);
