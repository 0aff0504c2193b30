/*
 * Judges by the file type that stat or lstat reports, so the path is never opened.
 */
#include "files/regularfile.h"

#include <sys/stat.h>

namespace kerumina {

bool IsRegularFile(const std::string& path, Links links) {
    struct stat st {};
    const int result = links == Links::Follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    return result == 0 && S_ISREG(st.st_mode);
}

}  // namespace kerumina
