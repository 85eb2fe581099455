// Holds a file open as another program would (an editor, a backup tool, an antivirus), for
// the journeys under Wine: retenedor.exe FILE SHARING, SHARING being the letters of the
// sharing it allows: l read, e write, b delete ("-" none). It prints "abierto" once the file
// is open and keeps it so until its standard input ends.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 2;
    DWORD compartir = 0;
    if (wcschr(argv[2], L'l')) compartir |= FILE_SHARE_READ;
    if (wcschr(argv[2], L'e')) compartir |= FILE_SHARE_WRITE;
    if (wcschr(argv[2], L'b')) compartir |= FILE_SHARE_DELETE;
    HANDLE h = CreateFileW(argv[1], GENERIC_READ, compartir, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        printf("error %lu\n", GetLastError());
        return 3;
    }
    printf("abierto\n");
    fflush(stdout);
    while (getchar() != EOF) {
    }
    CloseHandle(h);
    return 0;
}
