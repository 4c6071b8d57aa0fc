/*
 * Drops one processor from the calling thread's affinity mask, leaving the mask alone when that
 * processor is unknown or already excluded.
 */
#include "runtime/core/StartThread.h"

#include <pthread.h>
#include <sched.h>

namespace qv {

int StartersCpu() { return sched_getcpu(); }

void LeaveStartersCpu(int cpu) {
    if (cpu < 0 || cpu >= CPU_SETSIZE) return;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0) return;
    // Clearing the only allowed processor would leave an empty mask.
    if (!CPU_ISSET(cpu, &allowed) || CPU_COUNT(&allowed) < 2) return;
    CPU_CLR(cpu, &allowed);
    pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

} // namespace qv
