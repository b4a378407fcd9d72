// The checks a scenario file passes before anything of it is loaded, so that
// a broken, cut or foreign file is refused with a message naming the key and
// the running flight stays as it was.
#pragma once

#include <string>

// True when the whole file can be loaded; otherwise false with the reason
// (the file, the section and key, the value and what was wrong) in `why`.
bool CheckScenarioFile(const char* path, std::string& why);
