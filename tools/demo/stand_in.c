/* A stand-in for a simulator or an add-on program of Avimor's demo installation: a small Windows
 * program that says what it stands for and the command line it was started with, then ends. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
  (void)instance;
  (void)previous;
  (void)arguments;
  (void)show;
  wchar_t module[MAX_PATH];
  DWORD length = GetModuleFileNameW(NULL, module, MAX_PATH);
  const wchar_t* name = module;
  for (DWORD i = 0; i < length; ++i) {
    if (module[i] == L'\\' || module[i] == L'/') {
      name = module + i + 1;
    }
  }
  wchar_t text[4096];
  wsprintfW(text,
            L"%s stands in for the real program in Avimor's demo installation.\n\n"
            L"It was started with this command line:\n%s",
            name, GetCommandLineW());
  MessageBoxW(NULL, text, name, MB_OK | MB_ICONINFORMATION);
  return 0;
}
