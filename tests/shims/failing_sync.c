// Loaded with LD_PRELOAD into a program under test: fsync of the one file or folder that
// AVIMOR_FAILING_SYNC names fails with EIO, as on a disk that can no longer write; every other
// fsync is the system's own.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int fsync(int fd) {
  static int (*system_fsync)(int);
  if (system_fsync == NULL) {
    system_fsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  }
  const char* failing = getenv("AVIMOR_FAILING_SYNC");
  if (failing != NULL && failing[0] != '\0') {
    char link[64];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length > 0) {
      path[length] = '\0';
      if (strcmp(path, failing) == 0) {
        errno = EIO;
        return -1;
      }
    }
  }
  return system_fsync(fd);
}
