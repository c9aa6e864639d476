/*
 * Supplies the registry text of a prefix in which simulators are registered with differing value
 * types. A lookup run on it has to pick the right key and tell usable paths from values of another
 * type.
 */
#include "tests/support/sim_fixtures.h"

#include "tests/support/fixtures.h"

namespace avimor::test {

std::string InstalledSimsSystemReg() {
  // Backslashes are escaped twice, once for C++ and once for the registry file: four in this
  // source are two in the file and one in the path, so "C:\\\\FS2K\\\\" stands for C:\FS2K\.
  return Win64SystemReg(
      "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000000\n"
      "#time=1da2b3c4d5e6f70\n"
      "\"EXE Path\"=\"C:\\\\Wrong\\\\64-bit\"\n"
      "\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\6.1] 1700000001\n"
      "#time=1da2b3c4d5e6f71\n"
      "\"Path\"=dword:00000001\n"
      "\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0] 1700000002\n"
      "#time=1da2b3c4d5e6f72\n"
      "\"Path\"=\"C:\\\\FS2K\\\\\"\n"
      "\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000003\n"
      "#time=1da2b3c4d5e6f73\n"
      "\"EXE Path\"=\"C:\\\\Games\\\\FS2002\"\n"
      "\"Language\"=dword:00000409\n"
      "\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\1.00] "
      "1700000004\n"
      "#time=1da2b3c4d5e6f74\n"
      "\"Path\"=str(2):\"%ProgramFiles%\\\\Microsoft Games\\\\CFS\"\n"
      "\n"
      "[Software\\\\Wow6432Node\\\\Microsoft\\\\Microsoft Games\\\\Combat Flight Simulator\\\\2.0] "
      "1700000005\n"
      "#time=1da2b3c4d5e6f75\n"
      "\"EXE Path\"=hex:43,00,3a,00,5c,00,00,00\n"
      "\n");
}

}  // namespace avimor::test
