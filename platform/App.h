// The application object of the toolkit: one per process, created on demand.
#pragma once

namespace plat {

// Creates the toolkit's application object if there is none yet (offscreen when
// QT_QPA_PLATFORM says so) and sets LC_NUMERIC back to "C" afterwards, so that
// data files read and write "51.4775" whatever the user's locale.
void EnsureApplication(int argc = 0, char** argv = nullptr);

// True once EnsureApplication has run.
bool HasApplication();

} // namespace plat
