// Which sanitizer this test binary was built with (`make sanitize`), known at compile time: gcc
// names it by a macro, clang by __has_feature.
#pragma once

namespace rw::testing {

#if defined(__SANITIZE_ADDRESS__)
#define RW_TEST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RW_TEST_UNDER_ASAN 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define RW_TEST_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RW_TEST_UNDER_TSAN 1
#endif
#endif

#ifdef RW_TEST_UNDER_ASAN
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

// ThreadSanitizer sees only the code built with it. A test whose threads run in libraries built
// without it (Qt Network, glib) or in outside programs gets reports on memory it cannot follow,
// and is left out under it.
#ifdef RW_TEST_UNDER_TSAN
inline constexpr bool UnderThreadSanitizer = true;
#else
inline constexpr bool UnderThreadSanitizer = false;
#endif

#undef RW_TEST_UNDER_ASAN
#undef RW_TEST_UNDER_TSAN

// Whether either runtime runs in this build: each needs room of its own in the address space for
// every thread and stack it makes, so no limit on the address space can be set under them.
inline constexpr bool UnderSanitizer = UnderAddressSanitizer || UnderThreadSanitizer;

} // namespace rw::testing
