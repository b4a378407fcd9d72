// Registers a class's version idents with the configuration-control report:
// an optional section title (null for none) and the idents, in order.
#pragma once

#include <initializer_list>

void RegisterIdentGroup(const char* title, std::initializer_list<const char*> idents);
