#pragma once

// GCC 12 at -O3 reports an overlapping memcpy inside "text" + std::string (GCC bug 105329):
// a false alarm. The lines where it shows are wrapped in these, so the build stays quiet and
// any other warning there still shows.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#define QUILLMERE_FALSE_RESTRICT_OFF _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define QUILLMERE_FALSE_RESTRICT_ON _Pragma("GCC diagnostic pop")
#else
#define QUILLMERE_FALSE_RESTRICT_OFF
#define QUILLMERE_FALSE_RESTRICT_ON
#endif
