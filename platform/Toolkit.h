// Start of the toolkit's application object for the drawing half: fonts and
// pictures need one. The window half, when a program links it, registers its
// own start, so the object made is the full one that can show windows.
#pragma once

namespace plat {

// Creates the toolkit's application object if there is none yet, through the
// registered start when there is one, else one that only draws; afterwards
// LC_NUMERIC is "C" again, so that numbers read and write as "51.4775".
void EnsureToolkit(int argc = 0, char** argv = nullptr);

// True once the toolkit's application object exists.
bool HasToolkit();

// The window half's start of the application object (null: drawing only).
using ToolkitStarter = void (*)(int argc, char** argv);
void SetToolkitStarter(ToolkitStarter starter);

} // namespace plat
