#pragma once

#include <string>

// A temporary cockpit bitmap folder holding every panel picture (made on first use).
const std::string& CockpitPictureFolder();
