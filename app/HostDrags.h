#pragma once
// Drags of the command line for the host scenes that take them ("--drag X1,Y1,X2,Y2@T"): a
// list dragged to bring rows into view, a knob dragged along its bar.
#include "app/HostOptions.h"

// The option, for a scene's declaration (a function: scenes are declared during static
// initialisation, in any order).
HostOptionSpec hostDragOption();
// Reads the drags given (call when the scene opens).
void parseDrags(const HostOptions& options);
// Call after every frame: gives the drags that are due.
void runDueDrags();
