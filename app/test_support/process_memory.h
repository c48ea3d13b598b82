// The process's memory as the long-run tests measure it (Linux): the heap in use and the resident
// size, read at one moment.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace skyreckon::testsupport {

struct Memory {
    std::size_t heapInUse = 0;  // bytes handed out by malloc and not yet freed
    std::size_t resident = 0;   // bytes of the process in RAM
};

inline Memory measureMemoryNow() {
    Memory m;
    m.heapInUse = mallinfo2().uordblks;
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    m.resident = std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE));
    return m;
}

}  // namespace skyreckon::testsupport
