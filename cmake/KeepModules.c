/* Linked into every program of the sanitizer build only. The GL driver unloads its own modules at exit, after
 * which the leak checker can no longer name their allocations, and so cannot be told to pass over them. Keeping
 * every module loaded lets tests/lsan.supp name the system's libraries while the game's own leaks stay fatal. */
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
