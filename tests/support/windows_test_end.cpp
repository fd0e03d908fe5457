// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every Windows test program in place of the end of its main
// (the linker's --wrap=main): the test's own end runs as usual (its static
// objects, the C runtime's flush of its output), then the process ends with
// the test's status without the libraries' detach. There, the C++ runtime
// runs the main thread's thread-local destructors of the toolkit after the
// toolkit's own library has been torn down, and one of them waits on a
// condition that nothing will signal any more, so that a test that has
// passed would never end.

#include <windows.h>

#include <cstdlib>

extern "C" int __real_main(int argc, char *argv[]);

extern "C" int __wrap_main(int argc, char *argv[])
{
    const int status = __real_main(argc, argv);
    // What exit() does before the libraries' detach: the program's atexit
    // functions and static destructors, then every stream flushed.
    _cexit();
    ::TerminateProcess(::GetCurrentProcess(), UINT(status));
    return status;
}
