// Stand-in for the browser, registered in the test Wine prefix as the handler of http
// addresses. It appends one line per start to the file named by LUNAVELA_ABRIDOR_REGISTRO:
// the address it was given, its working folder and the show command it was started with.
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>

static void Utf8(FILE* f, const wchar_t* t)
{
    char b[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, t, -1, b, int(sizeof b), nullptr, nullptr);
    if (n > 0) fputs(b, f);
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int mostrar)
{
    const wchar_t* registro = _wgetenv(L"LUNAVELA_ABRIDOR_REGISTRO");
    if (!registro) return 2;
    int n = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &n);
    wchar_t carpeta[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, carpeta);
    STARTUPINFOW si;
    GetStartupInfoW(&si);
    FILE* f = _wfopen(registro, L"ab");
    if (!f) return 3;
    Utf8(f, n > 1 ? args[1] : L"");
    fputc('\t', f);
    Utf8(f, carpeta);
    fprintf(f, "\t%d\t%d\n", (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : -1, mostrar);
    fclose(f);
    return 0;
}
