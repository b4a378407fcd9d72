// Prints every registered field of the shared block as a tab-separated table,
// one field a line:
//     registry  name  offset  elementSize  count  stride  role  other
// (role Own, Inside or Alias; other: the field an inside field or alias
// names, "-" for none). Two trees that must keep the block's layout give the
// same table.
//
// With --writers it prints who may write each field instead (the writer
// check, tools/check_sim_writers.py, reads it):
//     registry  name  writers
#include <cstdio>
#include <cstring>

#include "simdata/Registry.h"

namespace {

const char* RoleName(SimFieldRole role)
{
    switch (role) {
    case SimFieldRole::Own: return "Own";
    case SimFieldRole::Inside: return "Inside";
    case SimFieldRole::Alias: return "Alias";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--writers") == 0) {
        std::printf("registry\tname\twriters\n");
        for (const SimFieldRegistry& registry : kSimFieldRegistries)
            for (const SimFieldInfo& f : registry.fields)
                std::printf("%s\t%s\t%s\n", registry.subsystem, f.name, SimFieldWriters(f.name));
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--writers]\n", argv[0]);
        return 2;
    }
    std::printf("registry\tname\toffset\telementSize\tcount\tstride\trole\tother\n");
    for (const SimFieldRegistry& registry : kSimFieldRegistries)
        for (const SimFieldInfo& f : registry.fields)
            std::printf("%s\t%s\t%u\t%u\t%u\t%u\t%s\t%s\n", registry.subsystem, f.name, f.offset, f.elementSize,
                        f.count, f.stride, RoleName(f.role), f.other != nullptr ? f.other : "-");
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
