// Settings for builds with the address sanitizer, which asks for them before main.
//
// The sanitizer follows thread-local blocks that libraries loaded at run time allocate, and when such a block starts
// 16 bytes into a page it takes the 16 bytes before it for the block's bounds. The C library allocates these blocks
// with malloc, so those bytes are the sanitizer's own chunk header: the leak check at exit then scans a range that is
// no memory and crashes, after every test has passed. The graphics driver's shader compiler keeps such a block, and
// where it lands changes with as little as the length of the command line. Not following these blocks loses nothing:
// they stay reachable through the thread's own static area, which the leak check scans.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
