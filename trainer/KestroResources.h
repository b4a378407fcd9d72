// The trainer's resources: dialog templates 100 (About), 102 (main) and 168
// (start-up layout), string 101, and the resource bitmaps, found in the
// "Bitmaps" folder beside the program (or of the working folder).
#pragma once

// Registers everything once; returns 0 so that it can run in a member
// initialiser before a dialog is built.
int RegisterKestroResources();
// A string of the resources; empty for an unknown number.
const char* KestroString(unsigned id);
// The file of a resource bitmap; empty when there is none.
#include <string>
std::string KestroBitmapFile(unsigned id);
