// Loaded with LD_PRELOAD into a program under test: statvfs of a path inside the folder that
// AVIMOR_SMALL_DISK names reports AVIMOR_SMALL_DISK_FREE bytes free, as a nearly full disk would;
// every other path is the system's own answer.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/statvfs.h>

static int Inside(const char* path) {
  const char* folder = getenv("AVIMOR_SMALL_DISK");
  char real[PATH_MAX];
  if (folder == NULL || folder[0] == '\0' || realpath(path, real) == NULL) {
    return 0;
  }
  const size_t length = strlen(folder);
  return strncmp(real, folder, length) == 0 && (real[length] == '\0' || real[length] == '/');
}

static void Shrink(struct statvfs* space) {
  const char* free = getenv("AVIMOR_SMALL_DISK_FREE");
  const unsigned long long bytes = free != NULL ? strtoull(free, NULL, 10) : 0;
  const unsigned long block = space->f_frsize != 0 ? space->f_frsize : 4096;
  space->f_bavail = bytes / block;
  space->f_bfree = bytes / block;
}

int statvfs(const char* path, struct statvfs* space) {
  static int (*system_statvfs)(const char*, struct statvfs*);
  if (system_statvfs == NULL) {
    system_statvfs = (int (*)(const char*, struct statvfs*))dlsym(RTLD_NEXT, "statvfs");
  }
  const int status = system_statvfs(path, space);
  if (status == 0 && Inside(path)) {
    Shrink(space);
  }
  return status;
}
