// The panel pictures of the build's own generator, drawn once per test program.
#pragma once

#include <string>

// A temporary cockpit bitmap folder holding every panel picture under the
// names the panels load. Made on first use, removed when the program ends.
const std::string& PanelPictureFolder();
