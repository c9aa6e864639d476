// Loaded with LD_PRELOAD into a program under test, to stop it at one chosen step until the test
// lets it go on, so that a second program can be run at exactly that instant. The first call
// named by AVIMOR_PAUSE_CALL ("lstat", "unlink" or "rename") whose path (either path, for a
// rename) contains AVIMOR_PAUSE_PATH creates the file AVIMOR_PAUSE_GATE and waits until the test
// removes it (at most a minute) before it does its work. Every other call is the system's own.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int paused;

static void PauseAt(const char* call, const char* path, const char* other) {
  const char* wanted = getenv("AVIMOR_PAUSE_CALL");
  const char* part = getenv("AVIMOR_PAUSE_PATH");
  const char* gate = getenv("AVIMOR_PAUSE_GATE");
  if (paused || wanted == NULL || part == NULL || gate == NULL || strcmp(wanted, call) != 0) {
    return;
  }
  if (strstr(path, part) == NULL && (other == NULL || strstr(other, part) == NULL)) {
    return;
  }
  paused = 1;
  const int fd = open(gate, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
  }
  const struct timespec step = {0, 2000000};
  struct stat status;
  for (int waited = 0; waited < 30000 && stat(gate, &status) == 0; ++waited) {
    nanosleep(&step, NULL);
  }
}

// The system's own function of that name, looked up at its first use.
#define SYSTEM(name)                                            \
  static __typeof__(&name) system_##name;                       \
  if (system_##name == NULL) {                                  \
    system_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name); \
  }

int lstat(const char* path, struct stat* status) {
  SYSTEM(lstat);
  PauseAt("lstat", path, NULL);
  return system_lstat(path, status);
}

int lstat64(const char* path, struct stat64* status) {
  SYSTEM(lstat64);
  PauseAt("lstat", path, NULL);
  return system_lstat64(path, status);
}

int unlink(const char* path) {
  SYSTEM(unlink);
  PauseAt("unlink", path, NULL);
  return system_unlink(path);
}

int rename(const char* from, const char* to) {
  SYSTEM(rename);
  PauseAt("rename", from, to);
  return system_rename(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  SYSTEM(renameat);
  PauseAt("rename", from, to);
  return system_renameat(fromFolder, from, toFolder, to);
}

int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
  SYSTEM(renameat2);
  PauseAt("rename", from, to);
  return system_renameat2(fromFolder, from, toFolder, to, flags);
}
