/* Linked into every program of a sanitizer build.
 *
 * The address sanitizer of this compiler takes over __tls_get_addr to follow the
 * thread-local blocks of libraries loaded at run time (the engine, Qt's plugins). It
 * recognises a block by its offset within a page, a layout of C libraries older than
 * ours; an ordinary block that happens to start at that offset is then read as a
 * header, and the leak checker's walk over the threads at exit follows a wild address
 * and dies ("Tracer caught signal 11") after every test has passed. Not taking over
 * __tls_get_addr ends that; leak checking stays on. A value in ASAN_OPTIONS still wins.
 */
const char* __asan_default_options(void);

const char* __asan_default_options(void)
{
    return "intercept_tls_get_addr=0";
}
