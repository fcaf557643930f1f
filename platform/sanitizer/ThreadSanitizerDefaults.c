/* Linked into every program of a thread-sanitizer build: the suppressions file that
 * names Qt's own frames (Qt itself is not built with the sanitizer, so its internal
 * locking is invisible to it). A value in TSAN_OPTIONS still wins.
 */
const char* __tsan_default_options(void);

const char* __tsan_default_options(void)
{
    return "suppressions=" FENNICK_TSAN_SUPPRESSIONS " second_deadlock_stack=1 history_size=4";
}
