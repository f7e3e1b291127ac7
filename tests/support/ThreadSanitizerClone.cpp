// Linked into every program and test binary of the ThreadSanitizer build (clang), nowhere else.
//
// QProcess starts a child vfork-style: clone() with CLONE_VM | CLONE_VFORK, the child running
// on a stack of its own in the parent's memory until it calls exec. clang 14's ThreadSanitizer
// intercepts clone() but keeps its books for the child in that shared memory, so the parent
// finds them taken when it resumes and the runtime stops the program ("CHECK failed ...
// !thr->slot"). The runtime turns vfork() into fork() for the same reason; this does the same
// for clone(): without CLONE_VM and CLONE_VFORK the child gets a copy of the memory, which the
// runtime's own clone() handles as it handles fork(). The child only execs, so it behaves alike.
#if defined(__clang__) && defined(__has_feature)
#if __has_feature(thread_sanitizer)

#include <cstdarg>

#include <sched.h>
#include <sys/types.h>

// The runtime's clone(): ours replaces its weak alias, so this name is the way to it.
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
#endif
