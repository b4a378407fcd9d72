#include "foundation/IdentGroup.h"

void RegisterIdentGroup(const char* title, std::initializer_list<const char*> idents)
{
    (void)title;
    (void)idents;
}
