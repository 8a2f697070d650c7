// A stand-in for the 95 family's password.cpl. Built with
// KORIMBO_PASSWORD_ENTRY it has the check, which answers with the handle of
// the window it was given, so that a test sees what reached it; built with
// KORIMBO_PASSWORD_SCRIPTED the check appends a line to the file that
// KORIMBO_PASSWORD_RECORD names and answers with the number in the file that
// KORIMBO_PASSWORD_ANSWER names, read at each call; built with neither, it
// has no entry at all.

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#ifdef KORIMBO_PASSWORD_ENTRY
extern "C" __attribute__((dllexport)) BOOL WINAPI VerifyScreenSavePwd(HWND window)
{
    return static_cast<BOOL>(reinterpret_cast<INT_PTR>(window));
}
#endif

#ifdef KORIMBO_PASSWORD_SCRIPTED
extern "C" __attribute__((dllexport)) BOOL WINAPI VerifyScreenSavePwd(HWND window)
{
    if (const char* record = std::getenv("KORIMBO_PASSWORD_RECORD")) {
        if (FILE* file = std::fopen(record, "a")) {
            std::fprintf(file, "checked %s\n", window ? "a window" : "no window");
            std::fclose(file);
        }
    }
    int answer = 0;
    if (const char* answerFile = std::getenv("KORIMBO_PASSWORD_ANSWER")) {
        if (FILE* file = std::fopen(answerFile, "r")) {
            if (std::fscanf(file, "%d", &answer) != 1)
                answer = 0;
            std::fclose(file);
        }
    }
    return answer;
}
#endif
