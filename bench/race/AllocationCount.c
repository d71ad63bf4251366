// Preloaded into the game's executable (LD_PRELOAD) to count each thread's heap allocations: the
// executable finds `vantor_allocation_count` when it is there and reports the race frames' count.
// Every allocation of C++ code reaches malloc; Bullet's and SQLite's do too.
//
// With VANTOR_ALLOCATION_TRACE=FILE set, the call stacks of the allocations made while the
// executable has tracing on (`vantor_allocation_trace`, the race frames after the first few
// hundred) are gathered and written to FILE at exit, the most frequent first.
#define _GNU_SOURCE
#include <execinfo.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <fcntl.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* p, size_t size);

// Initial-exec, so that reading the counter never allocates the thread's TLS block.
static __thread unsigned long count __attribute__((tls_model("initial-exec")));
static __thread int tracing __attribute__((tls_model("initial-exec")));
static __thread int inTrace __attribute__((tls_model("initial-exec")));

enum { kDepth = 12, kStacks = 4096 };
struct Stack {
    void* frames[kDepth];
    int depth;
    unsigned long hits;
};
static struct Stack stacks[kStacks];

static void Note(void) {
    if (!tracing || inTrace) return;
    inTrace = 1;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2) - 2;
    if (n > 0) {
        unsigned long h = 1469598103934665603ul;
        for (int i = 0; i < n; ++i) h = (h ^ (unsigned long)frames[i + 2]) * 1099511628211ul;
        for (unsigned long probe = 0; probe < kStacks; ++probe) {
            struct Stack* s = &stacks[(h + probe) % kStacks];
            if (s->hits == 0) {
                memcpy(s->frames, frames + 2, sizeof(void*) * (size_t)n);
                s->depth = n;
            } else if (s->depth != n || memcmp(s->frames, frames + 2, sizeof(void*) * (size_t)n) != 0) {
                continue;
            }
            s->hits++;
            break;
        }
    }
    inTrace = 0;
}

void* malloc(size_t size) {
    ++count;
    Note();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) {
    ++count;
    Note();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) {
    ++count;
    Note();
    return __libc_realloc(p, size);
}

unsigned long vantor_allocation_count(void) {
    return count;
}

static int ByHits(const void* a, const void* b) {
    const unsigned long x = ((const struct Stack*)a)->hits, y = ((const struct Stack*)b)->hits;
    return x < y ? 1 : x > y ? -1 : 0;
}

static void Dump(void) {
    const char* path = getenv("VANTOR_ALLOCATION_TRACE");
    if (!path) return;
    tracing = 0;
    qsort(stacks, kStacks, sizeof stacks[0], ByHits);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    for (int i = 0; i < kStacks && stacks[i].hits; ++i) {
        dprintf(fd, "%lu allocations:\n", stacks[i].hits);
        backtrace_symbols_fd(stacks[i].frames, stacks[i].depth, fd);
        dprintf(fd, "\n");
    }
    close(fd);
}

// Turns tracing of the calling thread's allocations on or off (only with VANTOR_ALLOCATION_TRACE).
void vantor_allocation_trace(int on) {
    static int registered;
    if (!getenv("VANTOR_ALLOCATION_TRACE")) return;
    if (!registered) {
        registered = 1;
        void* warm[2];
        backtrace(warm, 2);  // loads the unwinder before any allocation is traced
        atexit(Dump);
    }
    tracing = on;
}
