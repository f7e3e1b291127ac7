// Linked into every program and test binary of the ThreadSanitizer build (clang or gcc), nowhere
// else.
//
// QProcess starts a child vfork-style: clone() with CLONE_VM | CLONE_VFORK, the child running
// on a stack of its own in the parent's memory until it calls exec. The runtimes of clang 14 and
// gcc 12 intercept clone() and handle it as a fork: the child resets the runtime's books for
// the threads and locks it no longer has, and in shared memory those books are the parent's.
// When the parent resumes, clang's runtime stops it ("CHECK failed ... !thr->slot"); gcc's goes
// on with the books of a child: it stops at the next thread started ("starting new threads
// after multi-threaded fork is not supported") or reports races on state that is only touched
// under a lock, the lock taken as destroyed (a writer's queue after a test ran pdftotext). The
// runtimes turn vfork() into fork() for this reason; this does the same for clone(): without
// CLONE_VM and CLONE_VFORK the child gets a copy of the memory, which the runtime's own clone()
// handles as it handles fork(). The child only execs, so it behaves alike.
#if defined(__SANITIZE_THREAD__) // gcc
#define RW_THREAD_SANITIZER 1
#elif defined(__has_feature) // clang
#if __has_feature(thread_sanitizer)
#define RW_THREAD_SANITIZER 1
#endif
#endif
#ifdef RW_THREAD_SANITIZER

#include <cstdarg>

#include <sched.h>
#include <sys/types.h>

// The runtime's clone(). Ours takes the place of the runtime's under its own name (a weak alias
// in clang's static runtime; under gcc the program's symbols come before libtsan's), so this name
// is the way to it.
extern "C" int __interceptor_clone(int (*fn)(void*), void* stack, int flags, void* arg,
                                   pid_t* parentTid, void* tls, pid_t* childTid);

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    constexpr int VforkStyle = CLONE_VM | CLONE_VFORK;
    if ((flags & VforkStyle) == VforkStyle)
        flags &= ~VforkStyle;
    return __interceptor_clone(fn, stack, flags, arg, parentTid, tls, childTid);
}

#endif
