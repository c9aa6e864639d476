/* A Windows console program for the launcher's tests. It writes the command line it was started
 * with (GetCommandLineW) and then each of its argv, as UTF-8, each followed by a NUL byte, to the
 * file that AVIMOR_PROBE_OUT names; the file appears whole, under its name, once it is complete.
 *
 * When AVIMOR_PROBE_SPAWN names a file of command lines (UTF-8, one a line), the program instead
 * starts each line itself through CreateProcessW and waits for it, with AVIMOR_PROBE_OUT set to
 * the list's name followed by "." and the line's number: so a line reaches the program it names
 * exactly as written, and what that program receives is Windows' own reading of it. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

static char* Utf8(const wchar_t* text) {
  int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
  char* bytes = malloc(size);
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL);
  return bytes;
}

static void WriteText(FILE* out, const wchar_t* text) {
  char* bytes = Utf8(text);
  fwrite(bytes, 1, strlen(bytes) + 1, out);
  free(bytes);
}

static int Record(int argc, wchar_t** argv, const wchar_t* outName) {
  wchar_t partName[MAX_PATH + 8];
  _snwprintf(partName, MAX_PATH + 8, L"%ls.part", outName);
  FILE* out = _wfopen(partName, L"wb");
  if (out == NULL) {
    return 2;
  }
  WriteText(out, GetCommandLineW());
  for (int i = 0; i < argc; ++i) {
    WriteText(out, argv[i]);
  }
  fclose(out);
  return MoveFileExW(partName, outName, MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}

static int SpawnEach(const wchar_t* listName) {
  FILE* list = _wfopen(listName, L"rb");
  if (list == NULL) {
    return 4;
  }
  SetEnvironmentVariableW(L"AVIMOR_PROBE_SPAWN", NULL);
  char line[8192];
  for (int number = 0; fgets(line, sizeof line, list) != NULL; ++number) {
    line[strcspn(line, "\r\n")] = '\0';
    wchar_t commandLine[8192];
    MultiByteToWideChar(CP_UTF8, 0, line, -1, commandLine, 8192);
    wchar_t outName[MAX_PATH + 16];
    _snwprintf(outName, MAX_PATH + 16, L"%ls.%d", listName, number);
    SetEnvironmentVariableW(L"AVIMOR_PROBE_OUT", outName);
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, commandLine, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
      return 5;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  fclose(list);
  return 0;
}

int wmain(int argc, wchar_t** argv) {
  const wchar_t* spawnList = _wgetenv(L"AVIMOR_PROBE_SPAWN");
  if (spawnList != NULL && *spawnList != L'\0') {
    return SpawnEach(spawnList);
  }
  const wchar_t* outName = _wgetenv(L"AVIMOR_PROBE_OUT");
  return outName != NULL && *outName != L'\0' ? Record(argc, argv, outName) : 1;
}
